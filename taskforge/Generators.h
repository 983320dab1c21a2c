#pragma once
// The question generators of a generated exam. Each appends one ticket to the exam, drawing
// its data from `random`; each throws GStringOverflow when a piece does not fit its buffer.

#include "taskforge/GRandom.h"
#include "taskforge/Math1Exam.h"

// Knowledge questions (menu): right and wrong statements drawn from fixed pools.
void GenAlgorithmProperties(Math1Exam& exam, GRandom& random);
void GenCourseAlgorithms(Math1Exam& exam, GRandom& random);
void GenMachineArithmetic(Math1Exam& exam, GRandom& random);
// One of linear systems, integration, Cauchy problem and non-linear equations, by lrand mod 4.
void GenNumericalMethods(Math1Exam& exam, GRandom& random);

// The next row of a sorting trace (input): bubble, selection or insertion sort by lrand mod 3.
void GenSortingTrace(Math1Exam& exam, GRandom& random);

// Which sorting method a code fragment implements (menu); reseeds from the clock.
void GenSortingFragment(Math1Exam& exam, GRandom& random);
// Which integration method a code fragment implements (menu).
void GenIntegrationFragment(Math1Exam& exam, GRandom& random);

// Numerical answers (numinput): explicit Euler steps and bisection halvings.
void GenEulerMethod(Math1Exam& exam, GRandom& random);
void GenBisection(Math1Exam& exam, GRandom& random);

// Possible crossover points of two bit strings (menu).
void GenCrossover(Math1Exam& exam, GRandom& random);

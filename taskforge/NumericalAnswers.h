#pragma once
// The reference answers of the numerical-answer questions, in single precision and truncated
// toward zero to three decimals as the questions ask the student to enter them.

#include <cstdint>

// The equations of the bisection question.
enum class eEquation { Square, Cube, Exponent };  // x^2 - 4, x^3 + 5, e^x - 10

// The equation's function at x.
double EquationValue(eEquation equation, double x);

// Whether [low, high] holds exactly one root of the equation, strictly inside: the function
// changes its sign between the ends.
bool HoldsOneRoot(eEquation equation, std::int32_t low, std::int32_t high);

// y_n of the explicit Euler method for y' = f(x), y(0) = c with step h: f(x) = a x + b for
// variant 0 and a x^(variant + 1) for variants 1 to 3.
float EulerAnswer(std::int32_t variant, double a, double b, double c, float h, std::int32_t n);

// The n-th midpoint of bisecting the equation's function on [low, high].
float BisectionAnswer(eEquation equation, std::int32_t low, std::int32_t high, std::int32_t n);

#pragma once
// One-point crossover of two bit strings, as the crossover question shows it.

#include <string>
#include <utility>

using GChildren = std::pair<std::string, std::string>;

// The children of cutting the parents (of equal length) after `k` characters: the head of
// one with the tail of the other, each way.
GChildren Children(const std::string& p1, const std::string& p2, std::size_t k);

// Whether two cuts give the same two children, in whichever order: the question names the
// children of a crossover, not which parent's head each one took.
bool SameChildren(const GChildren& a, const GChildren& b);

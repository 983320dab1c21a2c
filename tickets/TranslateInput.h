#pragma once
// cTranslateInput: the answer check of the text input tickets. A standard is written in a
// small alternatives language and expands into the list of accepted answers; a student's
// answer is accepted when, without blanks and in small letters, it equals one of them.
//
// The language has six special characters, by slot: "$" the empty alternative, "{" "}" a
// choice, "(" ")" a group, "," the separator. A "key" ... "end" prefix may rebind them.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// What the expansions of one ticket's standards have used together: the forms kept, their
// bytes, and the bytes all their rounds went through. A ticket's standards share one, so
// that many standards, each within the limits, cannot add up past them.
struct sExpansionBudget {
    std::size_t forms = 0;
    std::size_t bytes = 0;
    std::size_t work = 0;
};

class cTranslateInput {
public:
    // The limits of one ticket's expansions together (or of one expansion when no budget is
    // shared); passing one fails with (63). More forms than this:
    static constexpr std::size_t kMaxForms = 1'000'000;
    // Forms totalling more bytes than this:
    static constexpr std::size_t kMaxFormBytes = std::size_t{64} << 20;
    // Rounds going through more bytes than this: deeply nested groups would otherwise take a
    // round per level over the whole text.
    static constexpr std::size_t kMaxExpansionWork = std::size_t{256} << 20;

    // Every Expand of this object counts against `budget` (may be null: each expansion then
    // has the limits to itself); the budget outlives the object.
    explicit cTranslateInput(sExpansionBudget* budget = nullptr) : budget_(budget) {}

    // Whether `student` is accepted by `standard`. An empty answer is wrong without looking
    // at the standard. Throws ETranslateInputException (63) when the standard cannot be
    // expanded.
    bool Compare(const std::string& student, const std::string& standard);

    // Drops every space (byte 32; other white space stays) and lower-cases the rest.
    static std::string Normalise(const std::string& text);

    // The accepted answers of an already normalised standard: duplicates removed, in the
    // order the expansion makes them. Throws ETranslateInputException (63).
    std::vector<std::string> Expand(const std::string& text);

    // Replaces "&lt;", then "&gt;", then "&#x0023;" by "<", ">" and "#".
    static std::string DecodeEntities(const std::string& text);

private:
    // Splits off the key prefix, rebinds the special characters from it and brings the
    // rest to the default characters, without "{}". The result is the expansion's start.
    std::string PrepareRest(std::string text);

    // The current special characters by slot; PrepareRest resets them for every standard.
    std::array<char, 6> special_ = {'$', '{', '}', '(', ')', ','};
    sExpansionBudget* budget_;
};

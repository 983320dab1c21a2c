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

class cTranslateInput {
public:
    // A round of the expansion that would hold more forms than this fails with (63).
    static constexpr std::size_t kMaxForms = 1'000'000;
    // A round of the expansion whose forms would total more bytes than this fails with (63).
    static constexpr std::size_t kMaxFormBytes = std::size_t{64} << 20;
    // An expansion whose rounds together go through more bytes than this fails with (63):
    // deeply nested groups would otherwise take a round per level over the whole text.
    static constexpr std::size_t kMaxExpansionWork = std::size_t{256} << 20;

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
};

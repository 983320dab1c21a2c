#pragma once
// Text helpers whose exact behaviour the exam model depends on. Bytes are Windows-1251;
// positions are byte indices and std::string::npos stands for "none".

#include <cstddef>
#include <cstdint>
#include <string>

// Space, CR, LF and TAB: the blanks the tokenizer and the normaliser skip.
inline bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// Space, CR and LF: what ends a word; TAB does not.
inline bool IsWordBreak(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// A decimal digit, whatever the system locale.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// From `from`, skips space, CR and LF, then runs to the next space, CR or LF (TAB does not
// end a word). The result starts at `from`, so leading blanks are part of it.
std::string FirstWord(const std::string& text, std::size_t from);

// Replaces every occurrence of `from`, left to right; inserted text is not searched again.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);

// The text between the first `open` and the first `close` after it; empty if either is missing.
std::string Between(const std::string& text, const std::string& open, const std::string& close);

// Latin and Cyrillic capitals (with Ё) to small letters; independent of the system locale.
std::string LowerCase(const std::string& text);

// For texts of 2 or more bytes: runs of spaces become one space, leading and trailing
// spaces go. Only byte 32 counts as a space.
std::string SqueezeSpaces(const std::string& text);

// The run of decimal digits starting at `from` (no sign, no blanks) as a number; 0 if none.
// Like TextToInt, a value beyond 32 bits stops at the limit.
std::int32_t LeadingInt(const std::string& text, std::size_t from);

// The earlier of the first positions of `a` and `b` at or after `from`; npos if neither occurs.
std::size_t FindEarliest(const std::string& text, const std::string& a, const std::string& b,
                         std::size_t from);

// Whether `word` stands at position `at`.
bool StartsWithAt(const std::string& text, std::size_t at, const std::string& word);

// How often `what` occurs in `text`, occurrences not overlapping; 0 for an empty `what`.
std::size_t CountOf(const std::string& text, const std::string& what);

// Decimal text by the standard string-to-integer rule: optional leading white space and
// sign, then digits; 0 when there are none. Values beyond 32 bits stop at INT32_MIN or
// INT32_MAX instead of overflowing.
std::int32_t TextToInt(const std::string& text);

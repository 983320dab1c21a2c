#pragma once
// The element builders a generated ticket is composed of. Each is a GString whose content is
// exactly its element in the exam source language; its capacity is the room its longest
// content in a generated exam needs, so an overflow (GStringOverflow) is a fault, never a
// shortened element.

#include "taskforge/GString.h"

#include <string>
#include <string_view>
#include <vector>

// A question text being composed: the longest (sorting trace, code fragments) stays below.
inline constexpr std::int32_t QuestionTextCapacity = 400;

// A number as the printf format "%g" writes it: up to six significant digits, no trailing
// zeros (0.1, 2.062, -3).
std::string GNumber(double value);

// `#Text "` + question + `"` + LF.
class GText : public GString {
public:
    explicit GText(std::string_view question);
};

// "#QuestTabl" + the GText of the question + "#end" + LF.
class GQuestTabl : public GString {
public:
    explicit GQuestTabl(std::string_view question);
};

// "#vars" + variant + "#end" + LF: a right variant.
class GVars : public GString {
public:
    explicit GVars(std::string_view variant);
};

// "#varn" + variant + "#end" + LF: a wrong variant.
class GVarn : public GString {
public:
    explicit GVarn(std::string_view variant);
};

// "#stand (" + answer + ")#end" + LF.
class GStand : public GString {
public:
    explicit GStand(std::string_view answer);
};

// "#Number [" + value + "]", the value written with GNumber.
class GStandNumber : public GString {
public:
    explicit GStandNumber(double value);
};

// "#math " + formula + "#end".
class GMath : public GString {
public:
    explicit GMath(std::string_view formula);
};

// The menu wrapper: LF + "#{#menu #size" + the variant count in two digits + the question
// block + the variant blocks in order + "#}" + LF.
class GMenu : public GString {
public:
    GMenu(const GQuestTabl& question, const std::vector<GString>& variants);
};

// The input wrapper: LF + "#{#input " + the question block + the standard + "#}" + LF.
class GInput : public GString {
public:
    GInput(const GQuestTabl& question, const GStand& standard);
};

// The numinput wrapper: LF + "#{#numinput " + the question block + the number + "#}" + LF.
class GNumInput : public GString {
public:
    GNumInput(const GQuestTabl& question, const GStandNumber& number);
};

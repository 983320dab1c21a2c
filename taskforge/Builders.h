#pragma once
// The element builders a generated ticket is composed of. Each is a GString whose content is
// exactly its element in the exam source language; its capacity is the room its longest
// content in a generated exam needs, so an overflow (GStringOverflow) is a fault, never a
// shortened element.

#include "taskforge/GString.h"

#include <string>
#include <string_view>
#include <vector>

// A question text being composed, but for the code-fragment questions: all of them (the
// crossover, the trace, the numbers) stay below.
inline constexpr std::int32_t QuestionTextCapacity = 400;

// A number as the printf format "%g" writes it in the C locale: up to six significant digits,
// no trailing zeros, a decimal point (0.1, 2.062, -3) whatever the process locale.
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
    // The same followed by " [" + the tolerance + "]": answers within `margin` of `value` are
    // right. The tolerance is relative (margin / |value|); a zero value gets none.
    GStandNumber(double value, double margin);
};

// A program fragment as a preformatted block in a fixed-width face, its line breaks and
// indentation kept on the page: raw "<pre class="code">" + the fragment + raw "</pre>". The
// fragment itself stays text, so its "<" and ">" are shown as they are.
class GCode : public GString {
public:
    explicit GCode(std::string_view code);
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

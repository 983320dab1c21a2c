#include "taskforge/Builders.h"

#include <charconv>
#include <cmath>

namespace {

// Room of each element. Over 200,000 generated exams the longest question text is 726 bytes
// (a code fragment, its indentation written as no-break spaces), the longest variant block
// 134 and the longest ticket 906.
constexpr std::int32_t TextCapacity = 800;
constexpr std::int32_t QuestTablCapacity = 1000;
constexpr std::int32_t VariantCapacity = 180;
constexpr std::int32_t TicketCapacity = 1000;
constexpr std::int32_t CodeBlockCapacity = 700;

}  // namespace

std::string GNumber(double value) {
    // to_chars writes as printf does in the C locale, whatever locale the host program set.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
    return std::string(digits, written.ptr);
}

GText::GText(std::string_view question) : GString(TextCapacity) {
    AppendText("#Text \"").AppendText(question).AppendText("\"\n");
}

GQuestTabl::GQuestTabl(std::string_view question) : GString(QuestTablCapacity) {
    AppendText("#QuestTabl").AppendText(GText(question).text()).AppendText("#end\n");
}

GVars::GVars(std::string_view variant) : GString(VariantCapacity) {
    AppendText("#vars").AppendText(variant).AppendText("#end\n");
}

GVarn::GVarn(std::string_view variant) : GString(VariantCapacity) {
    AppendText("#varn").AppendText(variant).AppendText("#end\n");
}

GStand::GStand(std::string_view answer) { AppendText("#stand (").AppendText(answer).AppendText(")#end\n"); }

GStandNumber::GStandNumber(double value) { AppendText("#Number [").AppendText(GNumber(value)).AppendText("]"); }

GStandNumber::GStandNumber(double value, double margin) : GStandNumber(value) {
    // The ticket takes its tolerance relative to the value; a zero value is checked exactly.
    if (value != 0) AppendText(" [").AppendText(GNumber(margin / std::fabs(value))).AppendText("]");
}

GCode::GCode(std::string_view code) : GString(CodeBlockCapacity) {
    AppendText("#ttstart<pre class=\"code\">#ttstop");
    // The exam loader reduces every run of blanks to one; all but the first of a run are
    // written as no-break spaces, which the preformatted block keeps as blanks.
    for (std::size_t at = 0; at < code.size(); ++at)
        AppendText(code[at] == ' ' && at > 0 && code[at - 1] == ' ' ? "&nbsp;" : code.substr(at, 1));
    AppendText("#ttstart</pre>#ttstop");
}

GMath::GMath(std::string_view formula) { AppendText("#math ").AppendText(formula).AppendText("#end"); }

GMenu::GMenu(const GQuestTabl& question, const std::vector<GString>& variants) : GString(TicketCapacity) {
    AppendText("\n#{#menu #size");
    AppendText(GString(4, 2).AppendInt(static_cast<std::int32_t>(variants.size())).text());
    AppendText(question.text());
    for (const GString& variant : variants) AppendText(variant.text());
    AppendText("#}\n");
}

GInput::GInput(const GQuestTabl& question, const GStand& standard) : GString(TicketCapacity) {
    AppendText("\n#{#input ").AppendText(question.text()).AppendText(standard.text()).AppendText("#}\n");
}

GNumInput::GNumInput(const GQuestTabl& question, const GStandNumber& number) : GString(TicketCapacity) {
    AppendText("\n#{#numinput ").AppendText(question.text()).AppendText(number.text()).AppendText("#}\n");
}

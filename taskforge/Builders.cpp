#include "taskforge/Builders.h"

#include <cstdio>

namespace {

// Room of each element. Over 200,000 generated exams the longest question text is 337 bytes
// (a code fragment, below QuestionTextCapacity), the longest variant block 134 and the
// longest ticket 562.
constexpr std::int32_t TextCapacity = 500;
constexpr std::int32_t QuestTablCapacity = 1000;
constexpr std::int32_t VariantCapacity = 180;
constexpr std::int32_t TicketCapacity = 1000;

}  // namespace

std::string GNumber(double value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%g", value);
    return digits;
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

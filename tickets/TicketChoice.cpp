#include "tickets/TicketChoice.h"

#include "errors/Messages.h"
#include "text/PageText.h"
#include "text/Parser.h"
#include "text/TextHelpers.h"
#include "tickets/TicketMarkup.h"

#include <algorithm>

namespace {

constexpr std::size_t npos = std::string::npos;


// "'s','n',..." for the page script, one entry per variant.
std::string answerArray(const std::vector<std::string>& answers) {
    std::string array;
    for (const std::string& a : answers) array += "'" + a + "',";
    if (!array.empty()) array.pop_back();
    return array;
}

}  // namespace

cTicketChoice::cTicketChoice(sRunState& run, std::string source, std::int32_t themeIndex, std::int32_t ticketIndex,
                             std::int32_t questionType, std::int32_t weight)
    : cTicket(run, std::move(source), themeIndex, ticketIndex, questionType, weight, eTicketKind::Choice) {
    Compose([this](cParser& source) {
        readDisplayHeader(source);
        std::vector<std::string> variants;
        const std::string question = readVariants(ReadQuestion(source), variants);
        SetQuestion(question, "");
        PlainQuestionHtml = ReplaceAll(ReplaceTags(PlainQuestionHtml, "<span", ""), "</span>", "");
        RightAnswers = std::move(variants);
        // One student answer per variant, as CheckMarkedVariants relies on; reading an answer
        // keeps the length.
        StudentAnswers.assign(RightAnswers.size(), "n");
    });
}

void cTicketChoice::readDisplayHeader(cParser& source) {
    static const char* const styles[] = {"#show ColorRect(", "#show NullRect(", "#show DownLine(", "#show UpLine("};
    // The page script knows one marking style, so the header's three numbers are read past.
    std::string ignored;
    for (const char* style : styles)
        if (source.ReadBlock(style, ",", ignored, true)) break;
    source.ReadBlock("", ",", ignored, true);
    source.ReadBlock("", ")", ignored, true);
    source.ReadBlock("", "#", ignored, false);
    DisplayStyle = 0;
}

std::string cTicketChoice::readVariants(const std::string& text, std::vector<std::string>& variants) {
    RightAnswerSource.clear();
    std::string result;
    result.reserve(text.size() * 2);
    std::size_t copied = 0;  // text before this position is in the result
    for (std::size_t p = text.find('#'); p != npos; p = text.find('#', p + 1)) {
        if (p + 3 >= text.size() || !IsDigit(text[p + 1])) continue;
        std::size_t k = 0;
        while (p + 1 + k < text.size() && IsDigit(text[p + 1 + k])) ++k;
        const auto n = static_cast<std::size_t>(LeadingInt(text, p + 1));
        const std::size_t flagAt = p + 1 + k;
        const char flag = flagAt < text.size() ? LowerCase(std::string(1, text[flagAt]))[0] : '\0';
        if (flag != 's' && flag != 'n') Raise(eMessage::VariantFlagMissing);
        if (text.size() - (flagAt + 1) < n) Raise(eMessage::VariantTooShort);
        const std::string variantText = text.substr(flagAt + 1, n);
        variants.push_back(flag + variantText);
        RightAnswerSource += text.substr(p, flagAt + 1 + n - p) + "\r\n";
        const std::string id = "Choice" + std::to_string(variants.size() - 1);
        result.append(text, copied, p - copied);
        result += "<span id='" + id + "' class=link-text style='cursor:hand; color:blue;'" + "onClick=OnChange('" +
                  id + "')" + ">" + ReplaceAll(variantText, "_", " ") + "</span>";
        // The variant's own text is no place for further markers.
        copied = flagAt + 1 + n;
        p = copied - 1;
    }
    result.append(text, copied, npos);
    return result;
}

std::string cTicketChoice::Render(std::string page, bool forProtocol) {
    page = cTicket::Render(std::move(page), forProtocol);
    ReplaceField(page, "#INITCHOICE#", "InitChoice();");
    // The variant spans stand in the page in their order, so each is looked for after the one
    // before. The protocol copy shows the marked variants bold and underlined, without click
    // handlers; a checked ticket's page keeps the spans but cannot be changed.
    std::vector<sSplice> splices;
    std::size_t from = 0;
    for (std::size_t i = 0; i < StudentAnswers.size() && (forProtocol || Checked); ++i) {
        const std::string id = "'Choice" + std::to_string(i) + "'";
        const std::size_t at = page.find("<span id=" + id, from);
        const std::size_t close = at == npos ? npos : page.find('>', at);
        if (close == npos) continue;
        from = close + 1;
        if (forProtocol) {
            const std::string marked = StudentAnswers[i] == "s" ? "font-weight:bold; text-decoration:underline;" : "";
            splices.push_back({at, close + 1 - at, "<span style='" + marked + "color:blue;'>"});
        } else {
            const std::string handler = "onClick=OnChange(" + id + ")";
            const std::size_t handlerAt = page.find(handler, at);
            if (handlerAt < close) splices.push_back({handlerAt, handler.size(), ""});
        }
    }
    page = ApplySplices(page, splices);
    const std::string array = answerArray(StudentAnswers);
    ReplaceField(page, "#ARRAY#", array);
    const std::string marks = ReplaceAll(ReplaceAll(array, "'", ""), ",", "");
    ReplaceField(page, "#CHOICE#", "<INPUT TYPE=HIDDEN NAME='Choice' VALUE='" + marks + "'>");
    std::string ids;
    for (std::size_t j = 0; j < StudentAnswers.size(); ++j) ids += "'Choice" + std::to_string(j) + "',";
    if (!ids.empty()) ids.pop_back();
    ReplaceField(page, "#IDARRAY#", ids);
    for (int i = 0; i < 3; ++i) ReplaceField(page, "#SIZE1#", std::to_string(StudentAnswers.size()));
    ReplaceField(page, "#STYLE#", "style=" + std::to_string(DisplayStyle) + ";");
    return page;
}

bool cTicketChoice::ReadAnswer(const std::string& request, bool check) {
    if (!cTicket::ReadAnswer(request, check)) return false;
    const std::string marks = FieldToEnd(request, "Choice=");
    // A shorter value leaves the later marks as they were; anything but "s" is no mark.
    for (std::size_t i = 0; i < marks.size() && i < StudentAnswers.size(); ++i)
        StudentAnswers[i] = marks[i] == 's' ? "s" : "n";
    return true;
}

double cTicketChoice::Check(bool* partial) { return CheckMarkedVariants(partial, "s"); }

std::string cTicketChoice::StudentAnswer() const { return MarkedVariants("s"); }

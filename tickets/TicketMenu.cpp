#include "tickets/TicketMenu.h"

#include "errors/Messages.h"
#include "text/Parser.h"
#include "tickets/TicketMarkup.h"

#include <algorithm>
#include <numeric>

namespace {

const std::string ticked = "Select";

std::string checkBox(std::size_t i) { return "<INPUT TYPE='CHECKBOX' NAME='bmenu" + std::to_string(i) + "'"; }

}  // namespace

cTicketMenu::cTicketMenu(sRunState& run, std::string source, std::int32_t themeIndex, std::int32_t ticketIndex,
                         std::int32_t questionType, std::int32_t weight)
    : cTicket(run, std::move(source), themeIndex, ticketIndex, questionType, weight, eTicketKind::Menu) {
    Compose([this](cParser& source) {
        const std::int32_t declared = ReadSize(source);
        SetQuestion(ReadQuestion(source), "<LEFT>");
        readVariants(source, declared);
        if (static_cast<std::int64_t>(RightAnswers.size()) != declared)
            Raise(eMessage::VariantCount);
        shuffleVariants();
        // Each box is named by its variant's text.
        for (std::size_t i = 0; i < RightAnswers.size(); ++i) {
            const std::string variant = FloatTables(BuildQuestionBody(VariantText(RightAnswers[i])));
            QuestionHtml += "<BR>" + checkBox(i) + " VALUE=\"Select\"" + AriaLabel(variant) + ">" + variant;
        }
        QuestionHtml += "</LEFT>";
    });
}

void cTicketMenu::readVariants(cParser& source, std::int32_t declared) {
    RightAnswerSource.clear();
    std::int32_t k = 0;
    std::string text, ignored;
    while (!source.AtEnd()) {
        std::string flag;
        bool read = true;
        if (source.ReadBlock("#vars", "#end", text, true)) {
            flag = "s";
            RightAnswerSource += "#vars " + text + " #end\r\n";
        } else if (source.ReadBlock("#varn", "#end", text, true)) {
            flag = "n";
            RightAnswerSource += "#varn " + text + " #end\r\n";
        } else if (source.MatchTag("#}")) {
            break;
        } else {
            read = false;
        }
        // Unreadable text counts as an empty variant. Left where it is, it would be read as
        // one again and again until the declared count is passed, so that is said at once.
        if (k >= declared || (!read && !source.AtEnd()))
            Raise(eMessage::AnswerGeneration);
        RightAnswers.push_back(flag + text);
        ++k;
    }
    // One student answer per variant, as CheckMarkedVariants relies on; reading an answer
    // and shuffling keep both lengths.
    StudentAnswers.assign(RightAnswers.size(), "");
}

void cTicketMenu::shuffleVariants() {
    std::vector<std::int32_t> keys(RightAnswers.size());
    for (std::int32_t& key : keys) key = Run.random.next(2147483647);
    std::vector<std::size_t> order(RightAnswers.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable ascending sort: the order of neighbour exchanges on strictly greater keys.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> shuffled;
    shuffled.reserve(order.size());
    for (std::size_t i : order) shuffled.push_back(std::move(RightAnswers[i]));
    RightAnswers = std::move(shuffled);
}

std::string cTicketMenu::Render(std::string page, bool forProtocol) {
    page = cTicket::Render(std::move(page), forProtocol);
    // The check boxes stand in the page in their order, so each is looked for after the one
    // before, and the page is written once with all its changes.
    std::vector<sSplice> splices;
    std::size_t from = 0;
    for (std::size_t i = 0; i < StudentAnswers.size(); ++i) {
        const std::string box = checkBox(i);
        const std::size_t at = page.find(box, from);
        if (at == std::string::npos) continue;
        from = at + box.size();
        if (Checked) splices.push_back({from, 0, " disabled='disabled'"});
        if (StudentAnswers[i].empty()) continue;
        const std::optional<sField> field = FindFieldValue(page, "bmenu" + std::to_string(i), "Checked", true, false, at);
        if (field) splices.push_back(field->value);
    }
    return ApplySplices(page, splices);
}

bool cTicketMenu::ReadAnswer(const std::string& request, bool check) {
    if (!cTicket::ReadAnswer(request, check)) return false;
    StudentAnswers = NumberedFields(request, "bmenu", "bmenu", StudentAnswers.size());
    return true;
}

double cTicketMenu::Check(bool* partial) { return CheckMarkedVariants(partial, ticked); }

std::string cTicketMenu::StudentAnswer() const { return MarkedVariants(ticked); }

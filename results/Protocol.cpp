/*
 * Scores the tickets of a finished test, assembles the protocol document, decides pass or fail,
 * and saves and publishes the result. FinishProtocol drives it: Scores checks the tickets,
 * ResultBody turns the scores into the result elements and sets proc_, and PassThreshold gives the
 * mark that proc_ must reach. Save then packs the document into a container, and the result page
 * is built last. The run's protocolFinished flag, cleared on construction, lets this happen once.
 */
#include "results/Protocol.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "platform/Files.h"
#include "results/InlineImages.h"
#include "results/ProtocolDocument.h"
#include "results/ResultBlock.h"
#include "results/ResultPage.h"
#include "results/SavedProtocol.h"
#include "storage/Container.h"
#include "text/PageText.h"

#include <cmath>
#include <exception>

cProtocol1::cProtocol1(sRunState& run, const cStudentReg& student, const cExamLogo& titleBlock,
                       const cExamParams& params, const tTickets& tickets)
    : run_(run),
      tickets_(tickets),
      student_(student),
      titleBlock_(titleBlock),
      params_(params),
      timeStart_(ProtocolTimeStamp(run.clock->calendarSeconds())) {
    run_.protocolFinished = false;
}

// Finishes the protocol if nobody has done so yet; otherwise FinishProtocol returns at once. Its
// exceptions are swallowed here because one leaving a destructor would end the process.
cProtocol1::~cProtocol1() {
    CloseResultBlock(run_);
    try {
        FinishProtocol();
    } catch (const EAppException&) {
    } catch (const std::exception&) {
    }
}

namespace {

// Runs `step` for the ticket at 1-based test position `position`; a failure of the ticket
// becomes (65) naming its theme and position.
template <class F>
auto forTicket(const cTicket& ticket, std::size_t position, F step) {
    // Only an EAppException is given the ticket's theme and position; others pass through
    // unchanged. The theme index counts from 0, so index 0 is reported as 1.
    try {
        return step();
    } catch (const EAppException& e) {
        RaiseChained(eMessage::ProtocolTicketCheck, e.message(),
                     {std::to_string(ticket.themeIndex() + 1), std::to_string(position)});
    }
}

}  // namespace

// The scores keep the order of tickets_, and later code pairs the two by index.
std::vector<double> cProtocol1::Scores() const {
    std::vector<double> scores;
    scores.reserve(tickets_.size());
    for (std::size_t i = 0; i < tickets_.size(); ++i)
        scores.push_back(forTicket(*tickets_[i], i + 1, [&] { return tickets_[i]->Check(nullptr); }));
    return scores;
}

std::string cProtocol1::BuildResultBody() { return ResultBody(Scores()); }

// Besides returning the elements, this sets timeEnd_ and proc_, so it must run before the pass is
// decided. `scores` must match tickets_ position by position.
std::string cProtocol1::ResultBody(const std::vector<double>& scores) {
    timeEnd_ = ProtocolTimeStamp(run_.clock->calendarSeconds());
    const std::int32_t count = static_cast<std::int32_t>(scores.size());
    // The sum starts one below zero so that "no points" can be told from a real total, and the 1
    // is added back at the end. Weights 3 and 2 with scores 1 and 0.5 give -1 + 3 + 1 = 3, hence a
    // result of 4. Weights of 0 leave it at -1, and the percentage is used: 2 right of 3 gives 66.
    std::int32_t right = 0, sum = -1;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // Scores and points are figured in single precision, as stored results were.
        float score = static_cast<float>(scores[i]);
        // Points are rounded up, so the clipped score still earns full weight in ordinary cases: 5
        // * 0.9999 rounds up to 5.
        if (score > 1.0f) score = 0.9999f;
        // A score under 0.01 earns neither points nor a place among the right answers; a partial
        // one such as 0.5 counts as right.
        if (score < 0.01f) continue;
        ++right;
        const std::int32_t weight = tickets_[i]->weight();
        if (weight >= 0)
            sum = static_cast<std::int32_t>(std::ceil(static_cast<float>(weight) * score) + static_cast<float>(sum));
    }
    // Without a weighted point the result is the percentage of tickets answered; a test
    // without tickets has 0.
    proc_ = sum < 0 ? (count > 0 ? right * 100 / count : 0) : sum + 1;
    // Entrant mode lifts a result below 100 by one: 59 becomes 60.
    if (run_.entrantMode && proc_ < 100) ++proc_;

    const cStudentReg& s = student_;
    const std::string values[] = {
        params_.numberwork(), titleBlock_.vuz(), titleBlock_.kaf(), titleBlock_.delko(), titleBlock_.ranva(),
        titleBlock_.examName(), titleBlock_.speciality(), s.surname(), s.name(), s.patron(),
        cStudentReg::FormatDate(s.birthDate()), s.state(), s.city(), s.specCode(), s.login(),
        std::to_string(s.baseType()), s.optional() ? "По выбору" : "Обязательно", ProtocolFileName(s.examPath()),
        timeStart_, timeEnd_, std::to_string(count), std::to_string(right), std::to_string(proc_),
        std::to_string(proc_),
    };
    // This compares only the number of entries; their order must be kept in step with
    // kResultElements by hand.
    static_assert(std::size(values) == std::size(kResultElements));
    std::string body;
    for (std::size_t i = 0; i < std::size(values); ++i) body += ProtocolElement(kResultElements[i], values[i]);
    return body;
}

// The order of the tests matters when several modes are set: the launcher's mark comes first, then
// the entrant's 50, then the students' 60.
std::int32_t cProtocol1::PassThreshold() const {
    // The launcher's mark is the exam's own, whatever exam list the installation holds.
    if (run_.launcherMode) return params_.estim() != 0 ? params_.estim() : 50;
    if (run_.entrantMode) return 50;
    if (run_.studentMode || run_.studentListMode) return 60;
    return 50;
}

std::string cProtocol1::FinishProtocol() {
    if (run_.protocolFinished) return {};
    // Set before any work, so that a failure further down is not followed by a second attempt from
    // the destructor.
    run_.protocolFinished = true;

    // The tickets are checked once here, and the same scores serve both the verdicts and the
    // result body.
    const std::vector<double> scores = Scores();
    std::string records, print;
    for (std::size_t i = 0; i < tickets_.size(); ++i) {
        cTicket& ticket = *tickets_[i];
        const std::string verdict = VerdictDigit(scores[i]);
        const std::string number = std::to_string(ticket.ticketIndex());
        records += forTicket(ticket, i + 1, [&] {
            return TicketRecord(ticket.ticketIndex(), ticket.GetSource(),
                                static_cast<std::uint16_t>(ticket.timeSpent() / 1000), ticket.StudentAnswer(), verdict);
        });
        if (params_.printable())
            print += "<div class=\"num" + number + "\"><input type=\"hidden\" class=\"mark\" value=\"" + verdict +
                     "\"/>" + forTicket(ticket, i + 1, [&] { return ticket.ProtocolPage(); }) + "</div>\r\n";
    }
    std::string document = "<REZULT>" + ResultBody(scores) + "</REZULT><EXAM>" + records + "</EXAM>";
    if (params_.printable()) document += "<PRINT>" + InlineImages(std::move(print)) + "</PRINT>";

    // The pass is decided from the number itself, never from text that a value could forge.
    const bool passed = proc_ >= PassThreshold();
    // This has to follow ResultBody, which works out proc_. Reaching the threshold exactly is a
    // pass.
    ReplaceRange(document, "<MARK>", "</MARK>", ProtocolElement("MARK", passed ? kPassedMark : kFailedMark));
    document_ = kProtocolVersionElement + document;

    // Saving comes before the page is built, since savedPath_ is put into the page below.
    if (passed && !run_.launcherMode && !run_.demoMode) Save();
    // The launcher gets the result even when the page cannot be built.
    PublishResult(run_, document_);

    std::string page = BuildResultPage(run_, document_, student_.ExamCaption());
    ReplaceField(page, "#SAVEDPROTOCOL#", savedPath_);
    ReplaceField(page, "#SAVEDPROTOCOL#", savedPath_);
    return page;
}

// A failure to pack or write, when it arrives as one of the two caught types, is kept as text in
// saveFailure_, so the result is still published and shown. The path kept is the one
// SaveNewProtocol returns, not the one given to packContainer.
void cProtocol1::Save() {
    const std::string directory = ProtocolDirectory(run_, student_);
    makeFolders(directory);  // a folder that cannot be made shows as the write's failure
    const std::string base = ProtocolBaseName(student_.examName());
    try {
        const std::string bytes = packContainer(directory + "/" + base + kProtocolExtension, document_, run_.installation->crypt());
        savedPath_ = SaveNewProtocol(directory, base, bytes);
    } catch (const EReadExamException& e) {
        saveFailure_ = Chained(Message(eMessage::ProtocolNotSaved), e.message());
    } catch (const ECryptException& e) {
        saveFailure_ = Chained(Message(eMessage::ProtocolNotSaved), e.message());
    }
}

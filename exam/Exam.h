#pragma once
// cExam: the loaded exam and the state of one exam run: the source's parameters and title
// block, its themes and tickets, the student record, the protocol, the current ticket and
// the clock.

#include "exam/TicketSelector.h"
#include "source/ExamLogo.h"
#include "source/ExamParams.h"
#include "source/TicketTheme.h"
#include "results/Protocol.h"
#include "results/StudentReg.h"
#include "run/RunState.h"
#include "text/Parser.h"
#include "tickets/Ticket.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class cExam {
public:
    // Told (total, index) after each ticket read, so that a long build can show progress.
    using tProgress = std::function<void(std::uint32_t total, std::int32_t index)>;

    // The exam and its tickets keep `run`, which outlives them. `examListPath` becomes the
    // run's exam list that the registration page reads; `restartAllowed` says this run
    // repeats an earlier one.
    cExam(sRunState& run, std::string examListPath, bool restartAllowed);
    // Finishes the protocol (see cProtocol1), then empties the working image folder.
    virtual ~cExam();
    cExam(const cExam&) = delete;
    cExam& operator=(const cExam&) = delete;

    // The registration page, finished for showing; `startExamPath` is the exam of a
    // command-line start, empty otherwise. Throws EExamException (20) with the page's (7).
    std::string RegistrationHtml(const std::string& startExamPath);

    // Takes the submitted registration fields (what follows "BUTTON=1&"): the student record
    // parses them and the exam file is loaded. False, with nothing loaded, when the student
    // has a saved protocol of this exam and this is the program's first run; a repeat run
    // goes on and keeps that protocol until its own passed protocol is saved (ResultHtml). Throws the record's EStudentRegException (21), (22)
    // and the loader's EExamException; an exam or saved protocol that cannot be read in the
    // search is (10).
    bool StartRun(const std::string& request);

    // Reads and prepares a source: plain ".txt" files as they are, every other path through
    // the container reader; normalises it and reads its parameters and title block. `text`,
    // when given, is the file's text read already (the exam checker recodes a UTF-8 source
    // itself); `fileName` still names the file in messages. Failures are EExamException
    // with the loader's numbered message.
    void Load(const std::string& fileName, std::optional<std::string> text = std::nullopt);

    // The text of `fileName` before normalisation: plain ".txt" files as they are, every other
    // path through the container reader. Failures as in Load.
    std::string ReadFile(const std::string& fileName);

    // The source of `fileName` (or `text`) as Load reads it: the file's text, normalised.
    // Failures as in Load.
    std::string ReadSource(const std::string& fileName, std::optional<std::string> text = std::nullopt);

    // The rest of the source normalised (sets hasSolutions).
    std::string NormaliseSource(const std::string& text);

    // Reads the themes and tickets and draws the test.
    void BuildTest(const tProgress& progress = {});

    // Reads the themes and every ticket of the rest of the source, in source order, without
    // drawing the test; BuildTest's first half, which the exam checker runs on its own.
    void ReadTest(const tProgress& progress = {});

    // The first theme (0-based) that asks for more tickets than it has; nothing when every
    // theme has enough. Draw fails on it with (43).
    std::optional<std::size_t> ThemeShortOfTickets() const;

    // Replaces the ticket list by the drawn test: from each theme, in source order, its
    // count of distinct tickets in random order. Throws EExamException (43) for a theme that
    // asks for more tickets than it has.
    void Draw();

    // The title page after a successful registration.
    std::string TitleHtml();

    // Builds and draws the test and starts its clock (the first ticket page asks for it).
    // After the title page it creates the run's protocol, which stamps the start time.
    void StartTest(const tProgress& progress = {});

    // The ticket page of ticket `ticket` (clamped to the test), the first one building and
    // starting the test. Throws EExamException (9) when the template cannot be read and
    // (41) for any other failure of the ticket.
    std::string TicketHtml(std::int32_t ticket, const tProgress& progress = {});

    // Charges the time since the last request to the ticket on screen and hands it the
    // answer part of the request; `check` asks for the answer to be checked.
    void RecordAnswer(const std::string& request, bool check);

    // The result page, finished for showing. With `earlierResult`, the page of the student's
    // saved protocol for this exam; otherwise the run's protocol is finished (scored, saved
    // where the mode allows, published to the launcher) and its page returned: empty when
    // the run has no protocol (the title page was never shown) or it was finished already.
    // A protocol failure M becomes EExamException (66) + M; a passed result that could not
    // be saved still gives its page, and protocol()->saveFailure() holds the (14). A saved
    // protocol replaces the one a repeat run started from, which is deleted then.
    std::string ResultHtml(bool earlierResult);

    // `page` finished for showing (finishPage) with this exam's solution and demo fields.
    std::string FinishPage(std::string page) const;

    const cExamParams* params() const { return params_.get(); }
    const cExamLogo* logo() const { return logo_.get(); }
    const std::vector<cTicketTheme>& themes() const { return themes_; }
    const std::vector<std::unique_ptr<cTicket>>& tickets() const { return tickets_; }
    std::int32_t currentTicket() const { return currentTicket_; }
    void setCurrentTicket(std::int32_t index) { currentTicket_ = index; }
    cStudentReg& student() { return student_; }
    const cStudentReg& student() const { return student_; }
    // The run's protocol; null until the test has started after the title page.
    const cProtocol1* protocol() const { return protocol_.get(); }
    bool hasSolutions() const { return hasSolutions_; }
    bool titleShown() const { return titleShown_; }
    bool restartAllowed() const { return restartAllowed_; }
    std::uint32_t numTagCount() const { return numTagCount_; }
    // Whole seconds left, truncated toward zero.
    std::int32_t timeLimit() const { return static_cast<std::int32_t>(timeLeftMs_ / 1000); }
    std::uint32_t startClock() const { return startClock_; }

private:
    void readThemesAndTickets(const tProgress& progress, std::int32_t& themeCount);

    sRunState& run_;
    std::uint32_t startClock_ = 0;  // milliseconds: time is charged up to here
    // Milliseconds left: each request is charged the time it took, the part of a second
    // included, so that no rounding adds up against the count-down.
    std::int64_t timeLeftMs_ = 0;
    std::unique_ptr<cParser> parser_;
    std::unique_ptr<cExamParams> params_;
    std::unique_ptr<cProtocol1> protocol_;  // refers to params_, logo_, tickets_ and student_
    std::string earlierProtocol_;  // the saved protocol a repeat run replaces; empty when none
    std::uint32_t numTagCount_ = 0;
    bool titleShown_ = false;
    bool hasSolutions_ = false;
    bool restartAllowed_;
    std::unique_ptr<cExamLogo> logo_;
    std::int32_t currentTicket_ = -1;
    std::vector<cTicketTheme> themes_;
    std::vector<std::unique_ptr<cTicket>> tickets_;
    // The ticket page's selector, which depends on the test's length alone: made again only
    // when a page finds that length changed.
    cTicketSelector selector_;
    cStudentReg student_;
};

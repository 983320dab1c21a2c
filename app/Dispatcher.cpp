/*
 * Answers each page request with the next page, as a state machine over run_.examRunState.
 * dispatchRequest wraps the text in a cParser, picks the handler for the state in force and turns
 * run exceptions into pages; the handlers consume the text and move the state on. A repeat run
 * goes through the same path again, with the saved registration request fed back in.
 */
#include "app/Controller.h"
#include "tickets/Formula.h"
#include "tickets/Picture.h"

#include "errors/AppException.h"
#include "errors/MessageBoxes.h"
#include "errors/Messages.h"
#include "guard/HelpRecord.h"
#include "pages/ErrorPage.h"
#include "text/Parser.h"
#include "text/TextHelpers.h"

namespace {

// The button value of a request: from "BUTTON=" to the next "&".
std::string readButton(cParser& reader) {
    std::string button;
    reader.ReadBlock("BUTTON=", "&", button, true);
    return button;
}

}  // namespace

cExam::tProgress cController::progressReporter() {
    return [this](std::uint32_t total, std::int32_t index) { window_.reportProgress(total, index); };
}

std::string cController::dispatchRequest(std::string request) {
    // Refused before anything is parsed or changed, so the state still matches the page that stays
    // on screen.
    if (request.size() > kRequestLimit) {
        showWarningBox(dialogs_,
                       Message(eMessage::RequestTooLong, {std::to_string(request.size()), std::to_string(kRequestLimit)}));
        return {};
    }
    // This substitution happens once per Start, because the state leaves Start here. A repeat run
    // sets Registration itself and so sends its own saved request.
    if ((run_.studentMode || run_.launcherMode) && run_.examRunState == eExamRunState::Start) {
        // The command-line details are submitted as if the student had filled in the form.
        run_.examRunState = eExamRunState::Registration;
        request = launcherRequest_;
    }
    if (const std::size_t end = request.find("&oldrezultat"); end != std::string::npos && end > 0) request.resize(end);
    // Raised outside the try below, so it reaches the caller instead of becoming a page.
    if (!exam_) Raise(eMessage::ProgramFault);

    cParser reader(std::move(request));
    std::string page;
    // The state on entry is kept because handlers change examRunState as they work, while the
    // catch blocks must judge by the page the request came from.
    const eExamRunState acting = run_.examRunState;
    try {
        // Created inside the try so that a refusal becomes an error page. A constructor that
        // throws leaves guard_ null, and the next request tries again.
        if (!guard_) guard_ = std::make_unique<cSecurity>(run_.installation->userPlaces());
        switch (acting) {
            case eExamRunState::Start:
                page = exam_->RegistrationHtml(registrationTestPath_);
                run_.examRunState = eExamRunState::Registration;
                break;
            case eExamRunState::Registration:
                page = registrationRequest(reader);
                break;
            case eExamRunState::Title: {
                std::string skipped;
                // This read stops in front of "BUTTON1", which the second read below consumes. The
                // state becomes Tickets only once the first ticket page has been built.
                reader.ReadBlock("", "BUTTON1", skipped, false);
                window_.fillProgress();
                page = exam_->TicketHtml(0, progressReporter());
                window_.showProgress(false);
                reader.ReadBlock("BUTTON1", "", skipped, true);
                run_.examRunState = eExamRunState::Tickets;
                break;
            }
            case eExamRunState::Tickets:
                page = ticketRequest(reader);
                break;
            case eExamRunState::Result: {
                const std::string button = readButton(reader);
                if (button == "1") window_.quit();
                // Returns at once, since the nested dispatchRequest has already made its own check
                // for unread text.
                if (button == "4") return resultRequest(reader);
                break;
            }
            case eExamRunState::Failed:
                break;
        }
    } catch (const EStudentRegException& e) {
        // The state stays Registration here, so the student can correct the form and send it
        // again.
        if (acting == eExamRunState::Registration) {
            showWarningBox(dialogs_, e.message());
            return registrationAgain();
        }
        run_.examRunState = eExamRunState::Failed;
        window_.showProgress(false);
        return CriticalErrorPage(run_, e.message());
    } catch (const ESecurityException& e) {
        run_.examRunState = eExamRunState::Failed;
        window_.showProgress(false);
        return CriticalErrorPage(run_, e.message());
    } catch (const EExamException& e) {
        if (acting != eExamRunState::Registration) {
            run_.examRunState = eExamRunState::Failed;
            window_.showProgress(false);
        }
        return CriticalErrorPage(run_, e.message());
    }
    // Checked after the handler, so a state change it made stands even when its page is replaced.
    // In the Failed state nothing is read, which is why a non-blank request ends here.
    if (!reader.AtEnd()) page = Message(eMessage::BadRequest);
    return page;
}

std::string cController::registrationAgain() {
    // Needs its own try: dispatchRequest calls this from inside a catch block, and an exception
    // thrown there is not caught by the neighbouring handlers.
    try {
        return exam_->RegistrationHtml(registrationTestPath_);
    } catch (const EExamException& e) {
        return CriticalErrorPage(run_, e.message());
    }
}

std::string cController::registrationRequest(cParser& reader) {
    const std::string button = readButton(reader);
    if (button == "2") {
        window_.requestHelp();
        std::string rest;
        // Reading the rest leaves the parser at its end; otherwise the dispatcher would answer
        // with the bad-request message.
        reader.ReadBlock("", "", rest, true);
        return exam_->RegistrationHtml(registrationTestPath_);
    }
    if (button != "1") return {};
    std::string fields;
    reader.ReadBlock("", "", fields, true);
    // The request was moved into the reader, so its text is taken from there. It is saved before
    // StartRun because a saved result, shown when StartRun returns false, can also lead to a
    // repeat run.
    lastRegistrationRequest_ = reader.Text();
    if (!exam_->StartRun(fields)) return resultPage(true);
    std::string page = exam_->TitleHtml();
    window_.showProgress(true);
    run_.examRunState = eExamRunState::Title;
    return page;
}

std::string cController::ticketRequest(cParser& reader) {
    std::string skipped, ticketText, answer;
    reader.ReadBlock("", "BUTTON=", skipped, false);
    const std::string button = readButton(reader);
    if (button == "5") openHelp();
    reader.ReadBlock("TICKETNUM=", "&", ticketText, true);
    std::int32_t ticket = TextToInt(ticketText);
    reader.ReadBlock("", "", answer, true);

    // The finishing password: the text after the first "Pass=". The field itself is no part
    // of the answer, so it is cut off before the answer is stored.
    const std::size_t passText = answer.find("Pass=");
    const std::string password = passText == std::string::npos ? std::string() : answer.substr(passText + 5);
    // rfind with position 0 tests only the beginning of the text. For "Input=4&Pass=abc" the
    // password is "abc", "&Pass=" is found at 7, and the answer is cut to "Input=4".
    const std::size_t passField = answer.rfind("Pass=", 0) == 0 ? 0 : answer.find("&Pass=");
    if (passField != std::string::npos) answer.resize(passField);
    // Stored before the choice between ticket and result, so an answer sent along with the
    // finishing request still counts.
    exam_->RecordAnswer(answer, button == "11");

    if (ticket < 0) {
        bool finish = false;
        // A typed password decides alone, without a question; button 6 finishes directly, and
        // otherwise the student is asked. If the test is not finished, the ticket on screen is
        // shown again.
        if (!password.empty())
            finish = password == exam_->student().password();
        else if (button == "6")
            finish = true;
        else
            finish = dialogs_.askYesNo("Выбор", "Вы уверены что хотите закончить тестирование и получить результат?");
        if (finish) {
            std::string page = resultPage(false);
            // The run's images are done with: the next run numbers its own from 0.
            ResetFormulas(run_);
            ReleasePictures(run_);
            return page;
        }
        ticket = exam_->currentTicket();
    }
    // The font changes before TicketHtml runs, so the page built next already uses the new size.
    if (button == "7") run_.FontBigger();
    if (button == "8") run_.FontSmaller();
    return exam_->TicketHtml(ticket);
}

void cController::openHelp() {
    try {
        const cInstallation& installation = *run_.installation;
        writeHelpRecord(installation.helpRecordPath(), installation.programDir() + "Varnix.chm", installation.crypt());
    } catch (const ESecurityException& e) {
        showWarningBox(dialogs_, e.message());
    }
    window_.openHelp();
}

std::string cController::resultPage(bool earlierResult) {
    std::string page = exam_->ResultHtml(earlierResult);
    reportSaveFailure();
    // Set last, so an exception from ResultHtml leaves the state for the dispatcher's handlers to
    // settle.
    run_.examRunState = eExamRunState::Result;
    return page;
}

std::string cController::resultRequest(cParser& reader) {
    std::string rest;
    reader.ReadBlock("", "", rest, true);
    // Without this reset the new exam would be constructed while the old one still existed, since
    // an assignment destroys the old object last.
    exam_.reset();
    exam_ = std::make_unique<cExam>(run_, examListPath_, true);
    run_.examRunState = eExamRunState::Registration;
    // The page is dropped; the call only takes the new exam through its registration step before
    // the saved request is submitted. The state set above routes that request to
    // registrationRequest.
    exam_->RegistrationHtml(registrationTestPath_);
    return dispatchRequest(lastRegistrationRequest_);
}

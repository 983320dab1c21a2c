#pragma once
// cController: the exam-run controller behind the program's window. It reads the command
// line, decides the start mode, checks the installation, owns the run state and the current
// exam, turns every request a page sends into the next page (dispatchRequest), and finishes
// the protocol when the window is closed during a test. Message boxes go through the
// dialogs interface, the progress bar, help and quitting through the window interface. Its
// first request creates the instance guard, which it owns until it goes itself.
//
// Requests, by the page on screen (the run state's examRunState):
//   Start         anything: the registration page
//   Registration  "BUTTON=1&<registration fields>": the title page (or the saved result);
//                 "BUTTON=2...": the registration page again, the help after it
//   Title         "...BUTTON1...": the first ticket page
//   Tickets       "...BUTTON=b&TICKETNUM=n&<answer fields>[&Pass=w]": the answer goes to the
//                 ticket on screen, then ticket n; a negative n asks for the result
//   Result        "BUTTON=1": end of the program; "BUTTON=4": the same registration again
//   Failed        nothing: every non-blank request is "Некорректный CGI-запрос"
// A request that leaves text unread is answered by that page too, and "&oldrezultat"
// ends the useful part of any request. A request longer than kRequestLimit is not read.

#include "app/CommandLine.h"
#include "app/ShellWindow.h"
#include "exam/Exam.h"
#include "guard/Security.h"
#include "platform/Dialogs.h"
#include "storage/Installation.h"
#include "run/RunState.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The program's title: the window's caption and the first line of the launcher hint.
inline constexpr const char* kProgramTitle = "Система тестирования знаний KARVO v2.2.1";

class cController {
public:
    // The controller keeps both interfaces and the installation, which outlive it. The
    // installation's user places are where the guard takes the single-instance lock and
    // keeps the desktop settings.
    cController(cDialogs& dialogs, cShellWindow& window, const cInstallation& installation);
    cController(const cController&) = delete;
    cController& operator=(const cController&) = delete;

    // The start-up with the program's arguments (without its name): the mode, the
    // installation check, the exam, then the first page. Nothing when the program ends at
    // once; a box has then said why.
    std::optional<std::string> Start(const std::vector<std::string>& arguments);

    // The longest request taken: a longer one is refused with a warning box of (100) and
    // the page on screen stays, so that its fields can be shortened.
    static constexpr std::size_t kRequestLimit = 16 * 1024 * 1024;

    // The page that answers `request`; empty when the page on screen stays. Numbered
    // failures of the run become the critical-error page (registration failures a warning
    // box and the registration page again); failures of other kinds propagate. The first
    // request creates the guard; when another copy holds the lock, its page is the
    // critical-error page of (69), and so on until the guard can be created.
    std::string dispatchRequest(std::string request);

    // Whether the window may close. During a test (title or ticket pages) the student is
    // asked first; Yes finishes and saves the protocol.
    bool CloseQuery();

    sRunState& run() { return run_; }
    cExam* exam() { return exam_.get(); }

private:
    std::string registrationRequest(cParser& reader);
    std::string ticketRequest(cParser& reader);
    std::string resultRequest(cParser& reader);
    // The result page (of the saved protocol with `earlierResult`); the run is then on it.
    std::string resultPage(bool earlierResult);
    // A passed result that could not be saved is told in an error box; its page still shows.
    void reportSaveFailure();
    // The registration page again after a registration failure.
    std::string registrationAgain();
    cExam::tProgress progressReporter();
    // The ticket page's help: the help-file record written anew, then the help file opened.
    // A record that cannot be written is told in a warning box; the request goes on.
    void openHelp();

    cDialogs& dialogs_;
    cShellWindow& window_;
    sRunState run_;
    std::unique_ptr<cExam> exam_;
    std::string testPath_;              // the exam of the command line, as given
    std::string registrationTestPath_;  // the same, resolved: the exam the registration page names
    std::string launcherRequest_;       // the registration request made from the command line
    std::string examListPath_;          // empty when there is no exam list
    std::string lastRegistrationRequest_;  // kept for a repeat run
    // Declared last, so that it goes first: it puts the desktop back before anything else.
    std::unique_ptr<cSecurity> guard_;
};

/*
 * Covers the two ends of a run: starting it from the command line and closing the window. Start
 * settles the mode flags in the run state, checks the exam file and the installation, creates the
 * exam and hands over to dispatchRequest for the first page. CloseQuery reads the state that the
 * dispatcher has since moved on, and finishes the protocol if a test is under way.
 */
#include "app/Controller.h"

#include "errors/AppException.h"
#include "errors/MessageBoxes.h"
#include "errors/Messages.h"
#include "results/ResultBlock.h"
#include "storage/FileLookup.h"

#include <ctime>

namespace {

// The caption of the plain information boxes: the program's name.
const char* const kProgramName = "Varnix";

}  // namespace

cController::cController(cDialogs& dialogs, cShellWindow& window, const cInstallation& installation)
    : dialogs_(dialogs), window_(window), run_(installation) {}

std::optional<std::string> cController::Start(const std::vector<std::string>& arguments) {
    try {
        run_.random.seed(static_cast<std::uint32_t>(std::time(nullptr)));
        exam_.reset();
        run_.examRunState = eExamRunState::Start;

        const sCommandLine line = readCommandLine(arguments);
        int studentFlags = line.studentFlagCount;
        // The mode flag is set only after OpenResultBlock returns, so an exception from it ends
        // the start with launcherMode untouched. Setting the count to 6 then sends a launcher
        // start through the same preparation as a student start.
        if (line.flagCount == 7) {
            OpenResultBlock(run_, line.sharedMemory);
            run_.launcherMode = true;
            studentFlags = 6;
        }
        if (studentFlags == 6) {
            testPath_ = line.examPath;
            launcherRequest_ = launcherRequest(line);
            // The path is resolved first and then split at its last slash, because findFile takes
            // the folder and the name apart. An empty answer means that no such file was found.
            const std::string exam = run_.installation->programPath(testPath_);
            const std::size_t slash = exam.rfind('/');
            if (findFile(exam.substr(0, slash), exam.substr(slash + 1)).empty()) {
                dialogs_.showMessage(kProgramName, "Файл с тестом " + testPath_ + " не найден!", eBoxIcon::Information);
                return std::nullopt;
            }
            registrationTestPath_ = exam;
            if (!run_.launcherMode) run_.studentMode = true;
        }
        if (run_.installation->imagesDir().empty()) {
            showWarningBox(dialogs_, Message(eMessage::NotInstalled));
            return std::nullopt;
        }
        // A missing exam list stops only a start without command-line details; the launcher and
        // student modes already have their exam from "-tp".
        examListPath_ = findExamList(run_.installation->libraryDir());
        if (examListPath_.empty() && !run_.launcherMode && !run_.studentMode) {
            dialogs_.showMessage(kProgramName, std::string(kProgramTitle) + "\r\nДля запуска теста используйте ZULKA",
                                 eBoxIcon::Information);
            return std::nullopt;
        }
        // The list's name decides first, whatever the start mode. Entrant mode is left for a start
        // that has another list and neither launcher nor student flags.
        if (examListPath_.find("ListExamStud.txt") != std::string::npos)
            run_.studentListMode = true;
        else if (!run_.launcherMode && !run_.studentMode)
            run_.entrantMode = true;
        // The exam receives run_, so it is created after the mode flags are settled. The state is
        // still Start here, so the blank request yields the registration page, or is replaced by
        // launcherRequest_ in launcher and student mode.
        exam_ = std::make_unique<cExam>(run_, examListPath_, false);
        return dispatchRequest("");
    } catch (const EProtocolException1& e) {
        showErrorBox(dialogs_, e.message());  // the launcher's section cannot be used
    } catch (const ESecurityException& e) {
        showErrorBox(dialogs_, e.message());
    } catch (const EExamException& e) {
        showErrorBox(dialogs_, e.message());
    }
    return std::nullopt;
}

bool cController::CloseQuery() {
    // Only the title and ticket states have a test to lose; in the others the window closes
    // without a question.
    if (run_.examRunState != eExamRunState::Title && run_.examRunState != eExamRunState::Tickets) return true;
    if (!dialogs_.askYesNo("Выбор", "Вы уверены что хотите закончить без просмотра результата?")) return false;
    // A failure here is reported but does not keep the window open: after a Yes the method returns
    // true on every path that leaves this block normally.
    try {
        exam_->ResultHtml(false);  // finishes and saves the protocol; the page is not shown
        if (exam_->protocol() && !exam_->protocol()->saveFailure().empty())
            showErrorBox(dialogs_, Chained(Message(eMessage::ResultFailure), exam_->protocol()->saveFailure()));
    } catch (const EAppException&) {
        showErrorBox(dialogs_, Message(eMessage::ResultFailure));
    }
    return true;
}

void cController::reportSaveFailure() {
    if (exam_->protocol() && !exam_->protocol()->saveFailure().empty())
        showErrorBox(dialogs_, exam_->protocol()->saveFailure());
}

#pragma once
// A whole exam run driven through the controller as the program drives it: a fresh program
// tree with an exam of every ticket kind, scripted dialogs, a window that records what it is
// asked, a clock the test moves, and requests built from the pages on screen.

#include "app/Controller.h"
#include "platform/Charset.h"
#include "support/PageInputs.h"
#include "support/ProgramTree.h"
#include "support/Registration.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class cRecordingWindow : public cShellWindow {
public:
    void showProgress(bool visible) override { progressVisible = visible; }
    void reportProgress(std::uint32_t, std::int32_t) override {
        progressVisible = true;
        ++progressReports;
    }
    void fillProgress() override {}
    void requestHelp() override { ++helpRequests; }
    void openHelp() override { ++helpOpened; }
    void quit() override { quitting = true; }

    bool progressVisible = false;
    int progressReports = 0, helpRequests = 0, helpOpened = 0;
    bool quitting = false;
};

// Six tickets, one of each kind, all drawn; the pass marks of every mode lie between the
// results of answering all and none.
inline const std::string kEveryKindExam =
    "#numberwork 7 #end\r\n"
    "#zast #vuz Университет #end #name Зачёт по всему #end #end\r\n#them #nrand [6] #name Все виды #end\r\n"
    "#num 1 #{#input #quest Город? #end #stand ({Москва,Moscow}) #end #}\r\n"
    "#num 2 #{#numinput #quest Число? #end #number [2,5] #end #}\r\n"
    "#num 3 #{#choice #show ColorRect(1,1,1) #quest #5sПариж или #3nРим? #end #}\r\n"
    "#num 4 #{#menu #size 3 #quest Ввод: #end #vars клавиатура #end #varn монитор #end #vars мышь #end #}\r\n"
    "#num 5 #{#varinput #size 2 #quest a = #3___ , b = #3___ #end #stand 1 #end #stand ({2,два}) #end #}\r\n"
    "#num 6 #{#essay #quest Закон? #end #maxlength 200 #end #stand (закон ома) #end #stand ток #end #}\r\n";

// The title page's start button as the page sends it.
inline const std::string kStartButton = "BUTTON1=Начать тестирование";

struct ExamRun : ::testing::Test {
    cProgramTree tree;
    cScriptedDialogs dialogs;
    cRecordingWindow window;
    cManualClock clock;
    std::unique_ptr<cController> controller;
    std::string examPath = tree.path("Lib/kinds.txt");
    std::string page;

    ExamRun() {
        writeBytes(examPath, kEveryKindExam);
        std::filesystem::create_directories(tree.path("Rez"));
    }

    // The six command-line flags of a student start, `extra` in front.
    std::vector<std::string> studentFlags(std::vector<std::string> extra = {}) const {
        for (const char* part : {"-ln", "Петров", "-fn", "Иван", "-pt", "Сергеевич", "-l", "petrov", "-c", "Город", "-tp"})
            extra.push_back(part);
        extra.push_back(examPath);
        return extra;
    }

    // A new start of the program; false when it ends at once.
    bool start(const std::vector<std::string>& arguments) {
        controller = std::make_unique<cController>(dialogs, window, tree.installation());
        controller->run().clock = &clock;
        std::optional<std::string> first = controller->Start(arguments);
        page = first.value_or("");
        return first.has_value();
    }

    const std::string& send(const std::string& request) {
        clock.advance(1500);
        page = controller->dispatchRequest(request);
        return page;
    }

    eExamRunState state() { return controller->run().examRunState; }
    cExam& exam() { return *controller->exam(); }
    bool shows(const std::string& part) const { return page.find(part) != std::string::npos; }

    // The request of the ticket page on screen with button `button` and next ticket `next`,
    // its answer right (or, with `right` false, wrong) for the ticket's kind.
    std::string answerRequest(const std::string& button, std::int32_t next, bool right = true) {
        const cTicket& ticket = *exam().tickets()[static_cast<std::size_t>(exam().currentTicket())];
        std::map<std::string, std::string> typed = {{"BUTTON", button}, {"TICKETNUM", std::to_string(next)}};
        std::set<std::string> ticked;
        switch (ticket.kind()) {
            case eTicketKind::Input: typed["Input"] = right ? " москва " : "Рим"; break;
            case eTicketKind::NumInput: typed["Input"] = right ? "2,5" : "7"; break;
            case eTicketKind::Choice: typed["Choice"] = right ? "sn" : "ns"; break;
            case eTicketKind::Menu:
                for (std::size_t i = 0; i < 3; ++i)
                    if ((ticket.rightAnswers()[i][0] == 's') == right) ticked.insert("bmenu" + std::to_string(i));
                break;
            case eTicketKind::VarInput: typed["Input0"] = right ? "1" : "0"; typed["Input1"] = right ? "два" : "x"; break;
            case eTicketKind::Essay: typed["Essay"] = right ? "Закон Ома: ток ~amp; напряжение" : "не знаю"; break;
        }
        return buildRequest(pageInputs(page, typed, ticked));
    }

    // From the first ticket page on, checks the answer of every ticket in turn, each
    // request moving on to the next ticket; the last ticket stays on screen.
    void answerEveryTicket(bool right = true) {
        const std::int32_t count = static_cast<std::int32_t>(exam().tickets().size());
        for (std::int32_t n = 0; n < count; ++n) send(answerRequest("11", std::min(n + 1, count - 1), right));
    }

    // The saved ".rez" files, as Windows-1251 paths like those the pages show.
    std::vector<std::string> savedProtocols() const {
        std::vector<std::string> found;
        if (!std::filesystem::exists(tree.path("Rez"))) return found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.path("Rez")))
            if (entry.path().extension() == ".rez") found.push_back(utf8ToCp1251(entry.path().string()));
        return found;
    }
};

// varnix-run: the program without its window, for staff who rehearse an exam and for
// scripted tests. It starts as the program does, with the program's own flags, prints the
// first page, then answers one request per line of standard input, each as the browser host
// would hand it to the dispatcher, and prints every page and every message box.

#include "app/Controller.h"
#include "errors/AppException.h"
#include "errors/MessageBoxes.h"
#include "platform/Charset.h"
#include "text/TextHelpers.h"

#include <cstdio>
#include <deque>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    u8"Usage: varnix-run [--yes | --no]... [FLAGS...]\n"
    u8"\n"
    u8"  FLAGS   the program's command line: -sm NAME -ln SURNAME -fn NAME -pt PATRONYMIC\n"
    u8"          -l LOGIN -c CITY -tp EXAM\n"
    u8"  --yes, --no\n"
    u8"          the answers to the question boxes, in order; Yes once they run out\n"
    u8"  --help  show this text\n"
    u8"\n"
    u8"Prints the first page, then reads one request per line of standard input (UTF-8) and\n"
    u8"answers each before reading the next. Every page is printed after a line\n"
    u8"\"=== page N state S\", a request that leaves the page as it is as \"=== no page state S\",\n"
    u8"every message box as \"=== box KIND: TEXT\" (KIND: error, warning, information,\n"
    u8"question). It ends at the end of input (closing the window as the program would) or\n"
    u8"where the program ends. Output is UTF-8. Exit status 0; 2 for wrong arguments.\n";

void print(const std::string& text1251) {
    std::fputs(cp1251ToUtf8(text1251).c_str(), stdout);
    std::fflush(stdout);
}

const char* kindOf(eBoxIcon icon) {
    switch (icon) {
        case eBoxIcon::Stop: return "error";
        case eBoxIcon::Exclamation: return "warning";
        case eBoxIcon::Question: return "question";
        case eBoxIcon::Information: break;
    }
    return "information";
}

// Boxes printed; questions answered from the command line's --yes and --no.
class cPrintedDialogs : public cDialogs {
public:
    explicit cPrintedDialogs(std::deque<bool> answers) : answers_(std::move(answers)) {}
    void showMessage(const std::string&, const std::string& text, eBoxIcon icon) override {
        print("=== box " + std::string(kindOf(icon)) + ": " + ReplaceAll(text, "\r\n", "\n") + "\n");
    }
    bool askYesNo(const std::string& caption, const std::string& text) override {
        showMessage(caption, text, eBoxIcon::Question);
        if (answers_.empty()) return true;
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

private:
    std::deque<bool> answers_;
};

// No progress bar and no help viewer here; quitting ends the input loop.
class cHeadlessWindow : public cShellWindow {
public:
    void showProgress(bool) override {}
    void reportProgress(std::uint32_t, std::int32_t) override {}
    void fillProgress() override {}
    void requestHelp() override {}
    void openHelp() override {}
    void quit() override { quitting = true; }
    bool quitting = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::deque<bool> answers;
    std::vector<std::string> flags;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--yes" || argument == "--no") {
            answers.push_back(argument == "--yes");
        } else if (argument == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (argument.rfind("--", 0) == 0) {
            std::fputs(kUsage, stderr);
            return 2;
        } else {
            flags.push_back(utf8ToCp1251(argument));
        }
    }

    cPrintedDialogs dialogs(std::move(answers));
    cHeadlessWindow window;
    cController controller(dialogs, window);
    int pages = 0;
    const auto show = [&](const std::string& page) {
        const std::string state = std::to_string(static_cast<int>(controller.run().examRunState));
        if (page.empty())
            print("=== no page state " + state + "\n");
        else
            print("=== page " + std::to_string(++pages) + " state " + state + "\n" + page + "\n");
    };

    const std::optional<std::string> first = controller.Start(flags);
    if (!first) return 0;
    show(*first);
    for (std::string line; !window.quitting && std::getline(std::cin, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            show(controller.dispatchRequest(utf8ToCp1251(line)));
        } catch (const EAppException& e) {
            // A failure the dispatcher leaves to the window: reported, the page stays.
            showErrorBox(dialogs, e.message());
        }
    }
    if (!window.quitting) controller.CloseQuery();
    return 0;
}

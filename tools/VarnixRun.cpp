// varnix-run: the program without its window, for staff who rehearse an exam and for
// scripted tests. It starts as the program does, with the program's own flags, prints the
// first page, then answers one request per line of standard input, each as the browser host
// would hand it to the dispatcher, and prints every page and every message box.

#include "app/Controller.h"
#include "app/HeadlessWindow.h"
#include "errors/AppException.h"
#include "errors/MessageBoxes.h"
#include "platform/Charset.h"
#include "text/TextHelpers.h"
#include "tools/CommandLine.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    u8"Использование: varnix-run [--yes | --no]... [ПАРАМЕТРЫ ПРОГРАММЫ...]\n"
    u8"\n"
    u8"  ПАРАМЕТРЫ ПРОГРАММЫ  командная строка программы: -sm ИМЯ -ln ФАМИЛИЯ -fn ИМЯ\n"
    u8"                       -pt ОТЧЕСТВО -l ЛОГИН -c ГОРОД -tp ТЕСТ\n"
    u8"  --yes, --no          ответы на вопросы, по порядку; когда они кончились, ответ «Да»\n"
    u8"  --help, --version\n"
    u8"\n"
    u8"Печатает первую страницу, затем читает по одному запросу в строке стандартного ввода\n"
    u8"(UTF-8) и отвечает на каждый, прежде чем читать следующий. Каждая страница печатается\n"
    u8"после строки \"=== page N state S\", запрос, оставляющий страницу прежней, — как\n"
    u8"\"=== no page state S\", каждое окно сообщения — как \"=== box KIND: TEXT\" (KIND: error,\n"
    u8"warning, information, question). Работа кончается в конце ввода (окно закрывается, как\n"
    u8"в программе) или там, где кончилась бы программа. Вывод в UTF-8. Код выхода 0; 1, если\n"
    u8"работа кончилась страницей критической ошибки (state 5); 2 при неверной командной строке.\n";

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
    cPrintedDialogs(cCommandLine& out, std::deque<bool> answers) : out_(out), answers_(std::move(answers)) {}
    void showMessage(const std::string&, const std::string& text, eBoxIcon icon) override {
        out_.print("=== box " + std::string(kindOf(icon)) + ": " + ReplaceAll(text, "\r\n", "\n") + "\n");
        std::fflush(stdout);
    }
    bool askYesNo(const std::string& caption, const std::string& text) override {
        showMessage(caption, text, eBoxIcon::Question);
        if (answers_.empty()) return true;
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

private:
    cCommandLine& out_;
    std::deque<bool> answers_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> programFlags = {"-sm", "-ln", "-fn", "-pt", "-l", "-c", "-tp"};
    cCommandLine line("varnix-run", kUsage, {"--yes", "--no"}, programFlags);
    if (!line.parse(argc, argv)) return line.exitStatus();
    if (!line.operands().empty()) return line.usageError(u8"лишний аргумент " + line.operands().front());

    // The answers in the order given; the program's flags as the program reads them.
    std::deque<bool> answers;
    std::vector<std::string> flags;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--yes" || argument == "--no") {
            answers.push_back(argument == "--yes");
        } else if (argument != "--") {
            const std::optional<std::string> text = utf8ToCp1251Exact(argument);
            if (!text) return line.usageError(u8"аргумент нельзя записать в Windows-1251: " + argument);
            flags.push_back(*text);
        }
    }

    // An exam named relative to where the tool runs, as a file argument reads; the program
    // itself takes a relative exam path as one of its own directory.
    for (std::size_t i = 0; i + 1 < flags.size(); ++i)
        if (flags[i] == "-tp" && !flags[i + 1].empty() && flags[i + 1].front() != '/')
            if (const std::optional<std::string> here = utf8ToCp1251Exact(std::filesystem::current_path().string()))
                flags[i + 1] = *here + "/" + flags[i + 1];

    cPrintedDialogs dialogs(line, std::move(answers));
    cHeadlessWindow window;
    const cInstallation* installation = line.installation();
    if (!installation) return kExitFailed;
    cController controller(dialogs, window, *installation);
    int pages = 0;
    const auto show = [&](const std::string& page) {
        const std::string state = std::to_string(static_cast<int>(controller.run().examRunState));
        if (page.empty())
            line.print("=== no page state " + state + "\n");
        else
            line.print("=== page " + std::to_string(++pages) + " state " + state + "\n" + page + "\n");
        std::fflush(stdout);
    };

    // A run that ended on the critical-error page failed.
    const auto ended = [&] {
        return line.finish(controller.run().examRunState == eExamRunState::Failed ? kExitFailed : kExitOk);
    };
    const std::optional<std::string> first = controller.Start(flags);
    if (!first) return ended();
    show(*first);
    for (std::string request; !window.quitting && std::getline(std::cin, request);) {
        if (!request.empty() && request.back() == '\r') request.pop_back();
        try {
            show(controller.dispatchRequest(utf8ToCp1251(request)));
        } catch (const EAppException& e) {
            // A failure the dispatcher leaves to the window: reported, the page stays.
            showErrorBox(dialogs, e.message());
        }
    }
    if (!window.quitting) controller.CloseQuery();
    return ended();
}

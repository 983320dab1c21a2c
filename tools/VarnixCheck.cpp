// varnix-check: the exam checker of exam authors. It loads an exam file as a run does,
// builds every ticket of every theme, draws a test and builds the page of each drawn ticket,
// so that a broken ticket shows here, with its numbered message, before a student meets it.
// Two options show what the program makes of the source: the normalised text the loader
// reads and each ticket's right answers.

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "exam/Exam.h"
#include "platform/Charset.h"
#include "text/TextHelpers.h"
#include "tickets/TicketFactory.h"
#include "tickets/TicketNumInput.h"
#include "tickets/TranslateInput.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace {

const char* const kUsage =
    u8"Usage: varnix-check [--normalised | --answers] FILE\n"
    u8"\n"
    u8"  FILE          an exam the program reads: .txt, a container (.vxt .avt .bst ...) or a\n"
    u8"                generator plug-in (.so)\n"
    u8"                without an option: load it, build every ticket, draw a test and build the\n"
    u8"                page of each drawn ticket; prints OK with the counts or the numbered message\n"
    u8"  --normalised  print the source as the loader reads it after normalisation\n"
    u8"  --answers     print each ticket's right answers, in source order:\n"
    u8"                \"ticket N KIND\", then \"  s TEXT\" / \"  n TEXT\" per variant (choice, menu),\n"
    u8"                \"  value V tolerance T\" (numinput), or per standard \"  standard K:\" and\n"
    u8"                its accepted forms indented by four spaces (input, varinput, essay)\n"
    u8"  --help        show this text\n"
    u8"\n"
    u8"Output is UTF-8. Exit status: 0 when the exam is sound, 1 when it fails (the numbered\n"
    u8"message goes to standard error), 2 for wrong arguments.\n";

enum class eMode { Check, Normalised, Answers };

void print(const std::string& text1251) { std::fputs(cp1251ToUtf8(text1251).c_str(), stdout); }

std::string number(double value) {
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}


// The accepted forms of every standard of a ticket that has standards; (64) when one cannot
// be expanded, as marking would report it.
std::vector<std::vector<std::string>> acceptedForms(const cTicket& ticket) {
    std::vector<std::vector<std::string>> forms;
    cTranslateInput translate;
    for (const std::string& standard : ticket.rightAnswers()) {
        try {
            forms.push_back(translate.Expand(cTranslateInput::Normalise(standard)));
        } catch (const ETranslateInputException& e) {
            throw ETicketException(ticket.AnswerListFailure(e.message()));
        }
    }
    return forms;
}

bool hasStandards(eTicketKind kind) {
    return kind == eTicketKind::Input || kind == eTicketKind::VarInput || kind == eTicketKind::Essay;
}

void printAnswers(const cExam& exam) {
    std::size_t n = 0;
    for (const auto& ticket : exam.tickets()) {
        std::printf("ticket %zu %s\n", ++n, kindWord(ticket->kind()));
        const eTicketKind kind = ticket->kind();
        if (kind == eTicketKind::Choice || kind == eTicketKind::Menu) {
            for (const std::string& variant : ticket->rightAnswers())
                print("  " + variant.substr(0, 1) + " " + cTicket::VariantText(variant) + "\n");
        } else if (kind == eTicketKind::NumInput) {
            const sNumberAnswer right = ReadNumberBlock(ticket->rightAnswers()[0]);
            std::printf("  value %s tolerance %s\n", number(right.value).c_str(), number(right.tolerance).c_str());
        } else {
            std::size_t k = 0;
            for (const std::vector<std::string>& standard : acceptedForms(*ticket)) {
                std::printf("  standard %zu:\n", ++k);
                for (const std::string& form : standard) print("    " + form + "\n");
            }
        }
    }
}

void check(cExam& exam) {
    exam.ReadTest();
    std::map<eTicketKind, std::size_t> kinds;
    std::size_t formulas = 0, pictures = 0;
    for (const auto& ticket : exam.tickets()) {
        ++kinds[ticket->kind()];
        formulas += CountOf(ticket->questionHtml(), "id=\"frml");
        pictures += CountOf(ticket->questionHtml(), "id=\"pic");
        if (hasStandards(ticket->kind())) acceptedForms(*ticket);
    }
    const std::size_t all = exam.tickets().size();
    exam.Draw();
    for (std::size_t i = 0; i < exam.tickets().size(); ++i) exam.TicketHtml(static_cast<std::int32_t>(i));

    std::printf("OK: themes %zu, tickets %zu (", exam.themes().size(), all);
    const char* separator = "";
    for (eTicketKind kind : {eTicketKind::Input, eTicketKind::Menu, eTicketKind::NumInput, eTicketKind::Choice,
                             eTicketKind::VarInput, eTicketKind::Essay}) {
        std::printf("%s%s %zu", separator, kindWord(kind), kinds[kind]);
        separator = ", ";
    }
    std::printf("), formulas %zu, pictures %zu, test of %zu tickets\n", formulas, pictures, exam.tickets().size());
}

// The numbered message as lines of text: a chain has one message a line.
std::string messageText(const std::string& message) { return ReplaceAll(message, kMessageBreak, "\n"); }

int fail(const std::string& message1251) {
    std::fprintf(stderr, "varnix-check: %s\n", cp1251ToUtf8(messageText(message1251)).c_str());
    return 1;
}

int usageError(const char* what) {
    std::fprintf(stderr, u8"varnix-check: %s\n%s", what, kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    eMode mode = eMode::Check;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--normalised")
            mode = eMode::Normalised;
        else if (arg == "--answers")
            mode = eMode::Answers;
        else if (!arg.empty() && arg[0] == '-')
            return usageError(u8"unknown option");
        else if (!file.empty())
            return usageError(u8"more than one file given");
        else
            file = utf8ToCp1251(arg);
    }
    if (file.empty()) return usageError(u8"no file given");

    sRunState run;
    run.random.seed(static_cast<std::uint32_t>(std::time(nullptr)));
    try {
        cExam exam(run, "", false);
        exam.student().setExamPath(file);
        if (mode == eMode::Normalised) {
            print(exam.ReadSource(file));
            return 0;
        }
        exam.Load(file);
        if (mode == eMode::Answers) {
            exam.ReadTest();
            printAnswers(exam);
        } else {
            check(exam);
        }
        return 0;
    } catch (const EAppException& e) {
        return fail(e.message());
    }
}

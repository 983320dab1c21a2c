// varnix-check: the exam checker of exam authors. It loads an exam file as a run does,
// builds every ticket of every theme, draws a test and builds the page of each drawn ticket,
// so that a broken ticket shows here, with its numbered message, before a student meets it.
// Two options show what the program makes of the source: the normalised text the loader
// reads and each ticket's right answers.

#include "errors/AppException.h"
#include "exam/Exam.h"
#include "platform/ProgramDir.h"
#include "storage/Container.h"
#include "text/TextHelpers.h"
#include "tickets/TicketFactory.h"
#include "tickets/TicketNumInput.h"
#include "tickets/TranslateInput.h"
#include "tools/CommandLine.h"

#include <charconv>
#include <ctime>
#include <map>
#include <string>

namespace {

const char* const kUsage =
    u8"Использование: varnix-check [--normalised | --answers] [--utf8] [--seed N] ФАЙЛ\n"
    u8"\n"
    u8"  ФАЙЛ          экзамен в любом виде, который читает программа: .txt, контейнер\n"
    u8"                (.vxt .avt .bst ...) или модуль-генератор (.so)\n"
    u8"                без параметров: загрузить его, построить каждый билет, вытянуть тест и\n"
    u8"                построить страницу каждого вытянутого билета; вывести OK с числами или\n"
    u8"                номер и текст ошибки\n"
    u8"  --normalised  вывести текст экзамена так, как его читает загрузчик после нормализации\n"
    u8"  --answers     вывести верные ответы каждого билета в порядке исходного текста:\n"
    u8"                \"ticket N ВИД\", затем \"  s ТЕКСТ\" / \"  n ТЕКСТ\" для каждого варианта\n"
    u8"                (choice, menu), \"  value V tolerance T\" (numinput) или для каждого эталона\n"
    u8"                \"  standard K:\" и его допустимые формы с отступом в четыре пробела\n"
    u8"                (input, varinput, essay)\n"
    u8"  --utf8        ФАЙЛ - текст экзамена в UTF-8 (без него - в Windows-1251)\n"
    u8"  --seed N      вытягивать тест и перемешивать меню с начальным числом N, чтобы два\n"
    u8"                запуска можно было сравнить (без него - от текущего времени)\n"
    u8"  --help, --version   эта справка, версия; -- заканчивает параметры\n"
    u8"\n"
    u8"Вывод в UTF-8. Код завершения: 0, если экзамен исправен; 1, если нет (номер и текст ошибки\n"
    u8"выводятся в стандартный поток ошибок); 2 при неверной командной строке.\n";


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

void printAnswers(cCommandLine& out, const cExam& exam) {
    std::size_t n = 0;
    for (const auto& ticket : exam.tickets()) {
        out.print("ticket " + std::to_string(++n) + " " + kindWord(ticket->kind()) + "\n");
        const eTicketKind kind = ticket->kind();
        if (kind == eTicketKind::Choice || kind == eTicketKind::Menu) {
            for (const std::string& variant : ticket->rightAnswers())
                out.print("  " + variant.substr(0, 1) + " " + cTicket::VariantText(variant) + "\n");
        } else if (kind == eTicketKind::NumInput) {
            const sNumberAnswer right = ReadNumberBlock(ticket->rightAnswers()[0]);
            out.print("  value " + number(right.value) + " tolerance " + number(right.tolerance) + "\n");
        } else {
            std::size_t k = 0;
            for (const std::vector<std::string>& standard : acceptedForms(*ticket)) {
                out.print("  standard " + std::to_string(++k) + ":\n");
                for (const std::string& form : standard) out.print("    " + form + "\n");
            }
        }
    }
}

void check(cCommandLine& out, cExam& exam) {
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

    std::string report = "OK: themes " + std::to_string(exam.themes().size()) + ", tickets " + std::to_string(all) + " (";
    const char* separator = "";
    for (eTicketKind kind : {eTicketKind::Input, eTicketKind::Menu, eTicketKind::NumInput, eTicketKind::Choice,
                             eTicketKind::VarInput, eTicketKind::Essay}) {
        report += separator + std::string(kindWord(kind)) + " " + std::to_string(kinds[kind]);
        separator = ", ";
    }
    out.print(report + "), formulas " + std::to_string(formulas) + ", pictures " + std::to_string(pictures) +
              ", test of " + std::to_string(exam.tickets().size()) + " tickets\n");
}

}  // namespace

int main(int argc, char** argv) {
    cCommandLine line("varnix-check", kUsage, {"--normalised", "--answers", "--utf8"}, {"--seed"});
    if (!line.parse(argc, argv)) return line.exitStatus();
    if (line.has("--normalised") && line.has("--answers"))
        return line.usageError(u8"--normalised и --answers нельзя задать вместе");
    if (line.operands().empty()) return line.usageError(u8"не задан файл");
    if (line.operands().size() > 1) return line.usageError(u8"задано больше одного файла");
    std::uint32_t seed = static_cast<std::uint32_t>(std::time(nullptr));
    if (const std::optional<std::string> text = line.value("--seed")) {
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seed);
        if (error != std::errc() || end != text->data() + text->size())
            return line.usageError(u8"--seed ждёт целое число от 0 до 4294967295");
    }
    if (!programDirUsable())
        return line.fail("имя папки программы нельзя использовать: в нём есть знаки, которых нет в Windows-1251");
    const std::optional<std::string> file = line.path(0);
    if (!file) return kExitFailed;

    sRunState run;
    run.random.seed(seed);
    try {
        std::optional<std::string> text;
        if (line.has("--utf8")) {
            std::string where;
            text = sourceTo1251(readPlainFile(*file), where);
            if (!text) return line.fail(*file + ": " + where + ": знак, которого нет в Windows-1251");
        }
        cExam exam(run, "", false);
        exam.student().setExamPath(*file);
        if (line.has("--normalised")) {
            line.print(exam.ReadSource(*file, std::move(text)));
            return line.finish(kExitOk);
        }
        exam.Load(*file, std::move(text));
        if (line.has("--answers")) {
            exam.ReadTest();
            printAnswers(line, exam);
        } else {
            check(line, exam);
        }
        return line.finish(kExitOk);
    } catch (const EAppException& e) {
        line.finish(kExitOk);
        return line.fail(e.message());
    }
}

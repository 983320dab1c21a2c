// varnix-check: the exam checker of exam authors. It loads an exam file as a run does,
// builds every ticket of every theme, draws a test and builds the page of each drawn ticket,
// so that a broken ticket shows here, with its numbered message, before a student meets it.
// Two options show what the program makes of the source: the normalised text the loader
// reads and each ticket's right answers.

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "exam/Exam.h"
#include "platform/Charset.h"
#include "platform/ProgramDir.h"
#include "storage/Container.h"
#include "text/TextHelpers.h"
#include "tickets/TicketFactory.h"
#include "tickets/TicketNumInput.h"
#include "tickets/TranslateInput.h"
#include "tools/CommandLine.h"
#include "tools/FormulaWarnings.h"
#include "tools/SourceMap.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace {

// Takes one exam's text from file bytes to a verdict and turns each problem on the way into a
// Finding, a source line with a text. main converts the text if asked and builds a cSourceMap over
// it before loading, so that later failures can be traced to lines. loadAndRead fills the exam,
// warnings looks it over, and then either printAnswers or check runs. Errors travel as thrown
// Findings to main's single catch, while warnings are printed and the run goes on. Whatever needs
// tickets in source order must run before exam.Draw(), which replaces the ticket list with the
// drawn test.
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


// Without a precision, to_chars gives the shortest digits that read back as the same double,
// whatever the locale: 0.1 gives "0.1" and 100000 gives "1e+05". It writes no terminating zero, so
// the string ends at result.ptr.
std::string number(double value) {
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}


// A failure or warning and the line of the source it concerns (0: the file as a whole).
struct Finding {
    int line;
    std::string text;  // Windows-1251; a numbered message with its chain
};

// Runs `step`; a failure becomes a Finding at the line `where` gives once it has happened.
template <class Step, class Where>
void located(Step step, Where where) {
    try {
        step();
    } catch (const EAppException& e) {
        // `where` is called only now, after the failure, so it can look at how far the step got;
        // loadAndRead relies on this to count the tickets read. Other exception types pass through
        // unchanged.
        throw Finding{where(e.message()), e.message()};
    }
}

// The accepted forms of every standard of a ticket that has standards; (64) when one cannot
// be expanded, as marking would report it.
std::vector<std::vector<std::string>> acceptedForms(const cTicket& ticket) {
    std::vector<std::vector<std::string>> forms;
    sExpansionBudget budget;  // the ticket's standards together, as marking counts them
    cTranslateInput translate(&budget);
    for (const std::string& standard : ticket.rightAnswers()) {
        try {
            // One entry is added per standard, so forms[k] belongs to rightAnswers()[k]. A
            // standard that cannot be expanded discards the entries gathered before it, because
            // the exception leaves the function.
            forms.push_back(translate.Expand(cTranslateInput::Normalise(standard)));
        } catch (const ETranslateInputException& e) {
            throw ETicketException(ticket.AnswerListFailure(e.message()));
        }
    }
    return forms;
}

// For these kinds rightAnswers() holds standards that must be expanded. Choice and Menu keep
// marked variants there, and NumInput a number block, so neither may go to acceptedForms.
bool hasStandards(eTicketKind kind) {
    return kind == eTicketKind::Input || kind == eTicketKind::VarInput || kind == eTicketKind::Essay;
}

// The line a failure of loading concerns: the parameter part (which the source starts with),
// the picture library line, the title block, the first tag left unclosed, or the file as a
// whole.
int loadFailureLine(const cSourceMap& map, const std::string& message) {
    // The number is searched for anywhere in the message, because it may stand inside a chain. The
    // first match decides, so the order of these tests matters.
    if (message.find("(96) ") != std::string::npos) return 1;
    if (message.find("(24) ") != std::string::npos) return map.tagLine("#bmplib");
    if (message.find("(86) ") != std::string::npos) return map.tagLine("#zast");
    if (message.find(Message(eMessage::RawTextUnbalanced)) != std::string::npos) {
        // The message does not tell which pair is unbalanced, so both are looked up and the
        // earlier line wins, 0 meaning that nothing is unclosed. With raw 12 and formula 7 the
        // result is 7; with raw 12 and formula 0 it is 12; with raw 0 it is whatever formula
        // holds.
        const int raw = map.unclosedLine("#ttstart", "#ttstop"), formula = map.unclosedLine("#math", "#end");
        return raw == 0 || (formula != 0 && formula < raw) ? formula : raw;
    }
    if (message.find("(90) ") != std::string::npos) {
        // Here the message names the open tag itself: the word from '#' on is taken, and its
        // closing tag is chosen to match.
        const std::size_t tag = message.find('#');
        const std::string open = tag == std::string::npos ? "" : FirstWord(message, tag);
        return map.unclosedLine(open, open == "#ttstart" ? "#ttstop" : "#end");
    }
    return 0;
}

// Loads the exam and reads every ticket, in source order, each failure at its line.
void loadAndRead(cExam& exam, const std::string& file, std::string text, const cSourceMap& map) {
    located([&] { exam.Load(file, std::move(text)); }, [&](const std::string& m) { return loadFailureLine(map, m); });
    located([&] { exam.ReadTest(); },
            [&](const std::string& message) {
                // The number of tickets already read serves as the zero-based index of the one
                // that failed: after three good tickets, ticketLine(3) is the line of the fourth.
                // A message that starts with (87) is placed after the last ticket read instead;
                // the same number deeper in a chain does not count.
                const std::size_t read = exam.tickets().size();
                return message.find("(87) ") == 0 ? map.lineAfterTickets(read) : map.ticketLine(read);
            });
}

// What loads but cannot work as its author means.
std::vector<Finding> warnings(const cExam& exam, const cSourceMap& map, const std::string& text, bool utf8) {
    std::vector<Finding> found;
    // Windows-1251 text with letters beyond ASCII is practically never valid UTF-8.
    const bool highBytes = std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Pure ASCII reads the same in both encodings, so the warning needs at least one high byte as
    // well as a clean conversion from UTF-8.
    if (!utf8 && highBytes && utf8ToCp1251Exact(text))
        found.push_back({0, "файл похож на текст в UTF-8, прочитанный как Windows-1251: проверьте его с --utf8"});
    std::int64_t drawn = 0;
    for (std::size_t j = 0; j < exam.themes().size(); ++j) {
        const cTicketTheme& theme = exam.themes()[j];
        // A negative count adds nothing, so it cannot cancel another theme: counts of -2 and 2
        // give 2, not 0. The sum is 64-bit so that many large counts do not overflow it.
        drawn += std::max(theme.count(), 0);
        if (theme.count() <= 0)
            found.push_back({map.themeLine(j), "тема" + theme.name() + " не даёт тесту ни одного билета: #nrand " +
                                                   std::to_string(theme.count())});
    }
    if (drawn == 0) found.push_back({0, "тест не содержит ни одного билета"});
    if (exam.params() && exam.params()->estim() > 100)
        found.push_back({map.tagLine("#estim"), "проходной балл " + std::to_string(exam.params()->estim()) +
                                                    " вне пределов 0..100"});
    for (std::size_t i = 0; i < exam.tickets().size(); ++i) {
        const cTicket& ticket = *exam.tickets()[i];
        const int line = map.ticketLine(i);
        const std::vector<std::string>& right = ticket.rightAnswers();
        switch (ticket.kind()) {
            case eTicketKind::Choice:
            case eTicketKind::Menu:
                // A variant whose first character is 's' is a right one. A ticket with no variants
                // gets the warning too, since none_of is true for an empty list.
                if (std::none_of(right.begin(), right.end(), [](const std::string& v) { return !v.empty() && v[0] == 's'; }))
                    found.push_back({line, "у билета нет ни одного верного варианта"});
                break;
            case eTicketKind::NumInput: {
                const std::string value = Between(right[0], "[", "]");
                // One digit is enough to pass: "[abc]" is reported, "[1x]" is not.
                if (value.find_first_of("0123456789") == std::string::npos)
                    found.push_back({line, "значение ответа - не число: [" + value + "]"});
                break;
            }
            case eTicketKind::Input: {
                std::vector<std::string> forms;
                try {
                    forms = acceptedForms(ticket).at(0);
                } catch (const EAppException&) {
                    // This break leaves the switch case, not just the handler, so the ticket gets
                    // no warning here. printAnswers and check expand the standards again and raise
                    // the failure with its line.
                    break;  // the check reports a standard that cannot be expanded, at its line
                }
                // One form that is not empty keeps the ticket quiet; only when each accepted form
                // is an empty string is it reported.
                if (std::all_of(forms.begin(), forms.end(), [](const std::string& f) { return f.empty(); }))
                    found.push_back({line, "единственный принимаемый ответ пустой: верно ответить на билет нельзя"});
                break;
            }
            case eTicketKind::VarInput:
                // Fields are numbered from 1 for the author, so an empty right[0] is reported as
                // field 1.
                for (std::size_t k = 0; k < right.size(); ++k)
                    if (right[k].empty()) found.push_back({line, "у поля " + std::to_string(k + 1) + " нет эталона"});
                break;
            case eTicketKind::Essay: break;
        }
    }
    for (const sSourceFormula& formula : map.formulas())
        for (std::string& warning : FormulaWarnings(formula.text)) found.push_back({formula.line, std::move(warning)});
    return found;
}

// Ticket numbers and map lines both come from the position n, so this must run on the undrawn
// list. main keeps to that by calling either this or check, not both.
void printAnswers(cCommandLine& out, const cExam& exam, const cSourceMap& map) {
    for (std::size_t n = 0; n < exam.tickets().size(); ++n) {
        const cTicket& ticket = *exam.tickets()[n];
        out.print("ticket " + std::to_string(n + 1) + " " + kindWord(ticket.kind()) + "\n");
        const eTicketKind kind = ticket.kind();
        if (kind == eTicketKind::Choice || kind == eTicketKind::Menu) {
            // The first character of a variant is its mark, printed as a column of its own;
            // VariantText supplies the rest.
            for (const std::string& variant : ticket.rightAnswers())
                out.print("  " + variant.substr(0, 1) + " " + cTicket::VariantText(variant) + "\n");
        } else if (kind == eTicketKind::NumInput) {
            const sNumberAnswer right = ReadNumberBlock(ticket.rightAnswers()[0]);
            out.print("  value " + number(right.value) + " tolerance " + number(right.tolerance) + "\n");
        } else {
            std::vector<std::vector<std::string>> forms;
            located([&] { forms = acceptedForms(ticket); }, [&](const std::string&) { return map.ticketLine(n); });
            for (std::size_t k = 0; k < forms.size(); ++k) {
                out.print("  standard " + std::to_string(k + 1) + ":\n");
                for (const std::string& form : forms[k]) out.print("    " + form + "\n");
            }
        }
    }
}

// Works in three stages: count and expand the tickets in source order, draw the test, then build
// the page of each drawn ticket. The first failure ends it by a thrown Finding, so the OK line
// appears only when every stage has passed.
void check(cCommandLine& out, cExam& exam, const cSourceMap& map) {
    std::map<eTicketKind, std::size_t> kinds;
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> sourceIndex;  // (theme, ticket) -> source order
    std::size_t formulas = 0, pictures = 0;
    for (std::size_t i = 0; i < exam.tickets().size(); ++i) {
        const cTicket& ticket = *exam.tickets()[i];
        ++kinds[ticket.kind()];
        // After the draw, a position in exam.tickets() no longer tells the source line. The pair
        // of indexes identifies the ticket on both sides: if the fifth source ticket is drawn
        // first, position 0 leads back to index 4.
        sourceIndex[{ticket.themeIndex(), ticket.ticketIndex()}] = i;
        formulas += CountOf(ticket.questionHtml(), "id=\"frml");
        pictures += CountOf(ticket.questionHtml(), "id=\"pic");
        if (hasStandards(ticket.kind()))
            located([&] { acceptedForms(ticket); }, [&](const std::string&) { return map.ticketLine(i); });
    }
    // Taken before Draw, since the report gives both this full count and the size of the drawn
    // test. The short theme is asked for here for the same reason, and is used only if the draw
    // fails.
    const std::size_t all = exam.tickets().size();
    const std::optional<std::size_t> shortTheme = exam.ThemeShortOfTickets();
    located([&] { exam.Draw(); }, [&](const std::string&) { return shortTheme ? map.themeLine(*shortTheme) : 0; });
    for (std::size_t i = 0; i < exam.tickets().size(); ++i) {
        const cTicket& drawn = *exam.tickets()[i];
        const std::size_t source = sourceIndex[{drawn.themeIndex(), drawn.ticketIndex()}];
        // The page itself is thrown away; what counts is whether it can be built.
        located([&] { exam.TicketHtml(static_cast<std::int32_t>(i)); }, [&](const std::string&) { return map.ticketLine(source); });
    }

    std::string report = "OK: themes " + std::to_string(exam.themes().size()) + ", tickets " + std::to_string(all) + " (";
    const char* separator = "";
    // The list fixes the order of the report. A kind the exam does not use still appears, with 0,
    // because kinds[kind] creates a missing entry as zero.
    for (eTicketKind kind : {eTicketKind::Input, eTicketKind::Menu, eTicketKind::NumInput, eTicketKind::Choice,
                             eTicketKind::VarInput, eTicketKind::Essay}) {
        report += separator + std::string(kindWord(kind)) + " " + std::to_string(kinds[kind]);
        separator = ", ";
    }
    out.print(report + "), formulas " + std::to_string(formulas) + ", pictures " + std::to_string(pictures) +
              ", test of " + std::to_string(exam.tickets().size()) + " tickets\n");
}

}  // namespace

// Findings longer than this are cut: a whole source line in a message would hide the others.
constexpr std::size_t kLongestLine = 200;

// "FILE:LINE: KIND: TEXT", or "FILE: KIND: TEXT" for the file as a whole: the form editors
// and build tools read.
void report(const std::string& file, const char* kind, const Finding& finding) {
    const std::string place = file + (finding.line > 0 ? ":" + std::to_string(finding.line) : "");
    std::fprintf(stderr, "%s: %s: %s\n", place.c_str(), kind, cp1251ToUtf8(forTerminal(finding.text, kLongestLine)).c_str());
}

int main(int argc, char** argv) {
    cCommandLine line("varnix-check", kUsage, {"--normalised", "--answers", "--utf8"}, {"--seed"});
    if (!line.parse(argc, argv)) return line.exitStatus();
    if (line.has("--normalised") && line.has("--answers"))
        return line.usageError(u8"--normalised и --answers нельзя задать вместе");
    if (line.operands().empty()) return line.usageError(u8"не задан файл");
    if (line.operands().size() > 1) return line.usageError(u8"задано больше одного файла");
    std::uint32_t seed = static_cast<std::uint32_t>(std::time(nullptr));
    if (const std::optional<std::string> text = line.value("--seed")) {
        // The end pointer must reach the end of the text, so "12x" is refused. An empty value,
        // "-1" and 4294967296 fail through the error code, as the target is an unsigned 32-bit
        // number.
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seed);
        if (error != std::errc() || end != text->data() + text->size())
            return line.usageError(u8"--seed ждёт целое число от 0 до 4294967295");
    }
    const cInstallation* installation = line.installation();
    if (!installation) return kExitFailed;
    const std::optional<std::string> file = line.path(0);
    if (!file) return kExitFailed;

    sRunState run(*installation);
    run.random.seed(seed);
    // The name as typed is kept for messages, because report prints it without conversion; *file
    // is the form the exam works with.
    const std::string& shownName = line.operands()[0];
    try {
        cExam exam(run, "", false);
        exam.student().setExamPath(*file);
        std::string text;
        // No map exists yet, so a failure to read concerns the file as a whole.
        located([&] { text = exam.ReadFile(*file); }, [](const std::string&) { return 0; });
        if (line.has("--utf8")) {
            std::string where;
            std::optional<std::string> converted = sourceTo1251(text, where);
            if (!converted) throw Finding{0, where + ": знак, которого нет в Windows-1251"};
            text = std::move(*converted);
        }
        // Built after the conversion, so the map, the loader and the warnings work from the same
        // bytes.
        const cSourceMap map(text);
        if (line.has("--normalised")) {
            located([&] { line.print(exam.ReadSource(*file, text)); }, [&](const std::string& m) { return loadFailureLine(map, m); });
            return line.finish(kExitOk);
        }
        // The text is passed as a copy, because the warnings still need it. They must come before
        // check, whose draw would break the source order they rely on, and they leave the exit
        // status alone.
        loadAndRead(exam, *file, text, map);
        for (const Finding& warning : warnings(exam, map, text, line.has("--utf8"))) report(shownName, u8"предупреждение", warning);
        if (line.has("--answers"))
            printAnswers(line, exam, map);
        else
            check(line, exam, map);
        return line.finish(kExitOk);
    } catch (const Finding& failure) {
        // Finishes what was printed before the failure, then reports it. The status finish returns
        // is ignored, as the run has failed anyway.
        line.finish(kExitOk);
        report(shownName, u8"ошибка", failure);
        return kExitFailed;
    }
}

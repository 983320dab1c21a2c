// varnix-protocol: reads saved result protocols for the centre's staff. It prints one ".rez"
// protocol readably (exam, student, times, result, mark, every ticket's verdict and answer),
// or with --csv one row per protocol found under a "Rez" folder, for a spreadsheet.

#include "errors/AppException.h"
#include "platform/Charset.h"
#include "platform/Files.h"
#include "results/ProtocolDocument.h"
#include "storage/Container.h"
#include "text/TextHelpers.h"
#include "tools/CommandLine.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    u8"Использование: varnix-protocol ФАЙЛ.rez\n"
    u8"               varnix-protocol --csv ПАПКА\n"
    u8"\n"
    u8"  ФАЙЛ.rez       вывести сохранённый протокол: экзамен, студент, время, результат и оценка,\n"
    u8"                 затем ответ, время и итог каждого билета\n"
    u8"  --csv ПАПКА    по строке на каждый протокол в папках студентов ПАПКИ (папки \"Rez\"):\n"
    u8"                 student,exam,date,percentage,mark\n"
    u8"  --help, --version   эта справка, версия; -- заканчивает параметры\n"
    u8"\n"
    u8"Вывод в UTF-8. Код завершения: 0 при успехе, 1, если протокол не читается (номер и текст\n"
    u8"ошибки выводятся в стандартный поток ошибок), 2 при неверной командной строке.\n";

sProtocolContents readProtocolFile(const cInstallation& installation, const std::string& path) {
    sContainerCodec codec{&installation.crypt()};
    return ReadProtocol(readContainer(path, codec));
}

// A value with its surrounding blanks gone and runs of blanks as one.
std::string shown(const sProtocolContents& protocol, const char* name) { return SqueezeSpaces(protocol.value(name)); }

const char* verdictWord(const std::string& digit) {
    if (digit == "1") return "Правильно";
    if (digit == "2") return "Частично правильно";
    if (digit == "0") return "Не правильно";
    return "?";
}

void printProtocol(cCommandLine& line, const sProtocolContents& p) {
    const auto v = [&](const char* name) { return shown(p, name); };
    std::string out;
    out += "Экзамен: " + v("NAME") + " (" + v("SPEC") + "), работа " + v("NUMBERWORK") + ", файл " + v("FILE") + "\n";
    out += "Студент: " + v("STUDENTSURNAME") + " " + v("STUDENTNAME") + " " + v("STUDENTPATRON") + ", " +
           v("STUDENTBIRTHDAY") + ", " + v("STUDENTSTATE") + ", " + v("STUDENTCITY") + ", логин " + v("STUDENTLOGIN") +
           ", специальность " + v("SPECCODE") + "\n";
    out += "Начало: " + v("TIMESTART") + "\n";
    out += "Окончание: " + v("TIMEEND") + "\n";
    out += "Результат: " + v("PROC") + " (верно " + v("RIGHTANSWER") + " из " + v("TICKETCOUNT") + "), " + v("MARK") + "\n";
    for (std::size_t i = 0; i < p.tickets.size(); ++i) {
        const sTicketRecord& t = p.tickets[i];
        out += "Билет " + std::to_string(i + 1) + " (№" + t.number + "): " + verdictWord(t.verdict) + ", " + t.seconds +
               " с\n";
        out += "  ответ: " + ReplaceAll(t.answer, "\n", "\n         ") + "\n";
    }
    line.print(out);
}

// A spreadsheet cell: quoted, quotes doubled; a leading = + - @ is kept from being read as
// a formula, because surnames and names are what students typed.
std::string cell(const std::string& value) {
    std::string text = value;
    if (!text.empty() && std::string("=+-@").find(text[0]) != std::string::npos) text = "'" + text;
    return "\"" + ReplaceAll(text, "\"", "\"\"") + "\"";
}

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Student folders are the entries of `dir` that hold protocols; their order is the names'.
int printCsv(cCommandLine& line, std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    line.print("student,exam,date,percentage,mark\n");
    int status = 0;
    std::vector<std::string> folders = {""};
    for (const std::string& name : sorted(subfoldersIn(dir))) folders.push_back(name + "/");
    for (const std::string& folder : folders) {
        for (const std::string& name : sorted(regularFilesIn(dir + folder))) {
            if (name.size() < 4 || name.compare(name.size() - 4, 4, kProtocolExtension) != 0) continue;
            try {
                const sProtocolContents p = readProtocolFile(*line.installation(), dir + folder + name);
                line.print(cell(shown(p, "STUDENTSURNAME") + " " + shown(p, "STUDENTNAME") + " " + shown(p, "STUDENTPATRON")) +
                      "," + cell(shown(p, "NAME")) + "," + cell(shown(p, "TIMESTART")) + "," + cell(shown(p, "PROC")) +
                      "," + cell(shown(p, "MARK")) + "\n");
            } catch (const EAppException& e) {
                status = line.fail(e.message());
            }
        }
    }
    return line.finish(status);
}

}  // namespace

int main(int argc, char** argv) {
    cCommandLine line("varnix-protocol", kUsage, {}, {"--csv"});
    if (!line.parse(argc, argv)) return line.exitStatus();
    if (!line.installation()) return kExitFailed;
    if (const std::optional<std::string> dir = line.value("--csv")) {
        if (!line.operands().empty()) return line.usageError(u8"--csv не сочетается с файлом протокола");
        const std::optional<std::string> folder = utf8ToCp1251Exact(*dir);
        if (!folder) return line.fail("имя папки нельзя использовать: в нём есть знаки, которых нет в Windows-1251");
        return printCsv(line, *folder);
    }
    if (line.operands().size() != 1) return line.usageError(u8"нужен один файл протокола или --csv ПАПКА");
    const std::optional<std::string> file = line.path(0);
    if (!file) return kExitFailed;
    try {
        printProtocol(line, readProtocolFile(*line.installation(), *file));
        return line.finish(kExitOk);
    } catch (const EAppException& e) {
        return line.fail(e.message());
    }
}

// varnix-protocol: reads saved result protocols for the centre's staff. It prints one ".rez"
// protocol readably (exam, student, times, result, mark, every ticket's verdict and answer),
// or with --csv one row per protocol found under a "Rez" folder, for a spreadsheet.

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "platform/Charset.h"
#include "platform/Files.h"
#include "results/ProtocolDocument.h"
#include "storage/Container.h"
#include "text/TextHelpers.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    u8"Usage: varnix-protocol FILE.rez\n"
    u8"       varnix-protocol --csv DIR\n"
    u8"\n"
    u8"  FILE.rez    print a saved protocol: exam, student, times, result and mark, then each\n"
    u8"              ticket's verdict, time spent and answer\n"
    u8"  --csv DIR   one row per protocol in the student folders of DIR (a \"Rez\" folder):\n"
    u8"              student,exam,date,percentage,mark\n"
    u8"  --help      show this text\n"
    u8"\n"
    u8"Output is UTF-8. Exit status: 0 on success, 1 when a protocol cannot be read (the\n"
    u8"numbered message goes to standard error), 2 for wrong arguments.\n";

void print(const std::string& text1251) { std::fputs(cp1251ToUtf8(text1251).c_str(), stdout); }

int usageError(const char* what) {
    std::fprintf(stderr, u8"varnix-protocol: %s\n%s", what, kUsage);
    return 2;
}

void reportFailure(const std::string& message1251) {
    std::fprintf(stderr, "varnix-protocol: %s\n", cp1251ToUtf8(ReplaceAll(message1251, kMessageBreak, "\n")).c_str());
}

sProtocolContents readProtocolFile(const std::string& path) {
    eBstStream stream = eBstStream::None;
    return ReadProtocol(readContainer(path, stream));
}

// A value with its surrounding blanks gone and runs of blanks as one.
std::string shown(const sProtocolContents& protocol, const char* name) { return SqueezeSpaces(protocol.value(name)); }

const char* verdictWord(const std::string& digit) {
    if (digit == "1") return "Правильно";
    if (digit == "2") return "Частично правильно";
    if (digit == "0") return "Не правильно";
    return "?";
}

void printProtocol(const sProtocolContents& p) {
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
    print(out);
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
int printCsv(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    print("student,exam,date,percentage,mark\n");
    int status = 0;
    std::vector<std::string> folders = {""};
    for (const std::string& name : sorted(subfoldersIn(dir))) folders.push_back(name + "/");
    for (const std::string& folder : folders) {
        for (const std::string& name : sorted(regularFilesIn(dir + folder))) {
            if (name.size() < 4 || name.compare(name.size() - 4, 4, kProtocolExtension) != 0) continue;
            try {
                const sProtocolContents p = readProtocolFile(dir + folder + name);
                print(cell(shown(p, "STUDENTSURNAME") + " " + shown(p, "STUDENTNAME") + " " + shown(p, "STUDENTPATRON")) +
                      "," + cell(shown(p, "NAME")) + "," + cell(shown(p, "TIMESTART")) + "," + cell(shown(p, "PROC")) +
                      "," + cell(shown(p, "MARK")) + "\n");
            } catch (const EAppException& e) {
                reportFailure(e.message());
                status = 1;
            }
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 2 && args[0] == "--csv") return printCsv(utf8ToCp1251(args[1]));
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return usageError(u8"one protocol file or --csv DIR");
    try {
        printProtocol(readProtocolFile(utf8ToCp1251(args[0])));
        return 0;
    } catch (const EAppException& e) {
        reportFailure(e.message());
        return 1;
    }
}

// varnix-protocol: reads saved result protocols for the centre's staff. It prints one ".rez"
// protocol readably (exam, student, times, result, mark, every ticket's verdict and answer),
// or with --csv one row per protocol found under a "Rez" folder, for a spreadsheet. A file that
// is not a protocol of this version, laid out as the result page reads it, is refused.

#include "errors/AppException.h"
#include "platform/Charset.h"
#include "platform/Files.h"
#include "results/ProtocolDocument.h"
#include "storage/Container.h"
#include "text/TextHelpers.h"
#include "tools/CommandLine.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kUsage =
    u8"Использование: varnix-protocol ФАЙЛ.rez\n"
    u8"               varnix-protocol --csv [ПАПКА]\n"
    u8"\n"
    u8"  ФАЙЛ.rez       вывести сохранённый протокол: экзамен, студент, время, результат и оценка,\n"
    u8"                 затем ответ, время и итог каждого билета\n"
    u8"  --csv ПАПКА    по строке на каждый протокол в ПАПКЕ (папке \"Rez\") и во всех её папках,\n"
    u8"                 символические ссылки на файлы и папки прослеживаются; без ПАПКИ - папка\n"
    u8"                 сохранённых результатов этой установки (как её находит программа):\n"
    u8"                 student,exam,date,percentage,mark\n"
    u8"  --help, --version   эта справка, версия; -- заканчивает параметры\n"
    u8"\n"
    u8"Вывод в UTF-8, управляющие символы значений - как \\t, \\r, \\n, \\xNN. Файл, который не\n"
    u8"является протоколом этой версии с элементами в порядке формата, не читается. Код\n"
    u8"завершения: 0 при успехе; 1, если протокол не читается (номер и текст ошибки выводятся в\n"
    u8"стандартный поток ошибок) или, с --csv, если какой-то файл или папку прочитать не удалось\n"
    u8"(каждая названа с причиной, остальные протоколы выводятся); 2 при неверной командной строке.\n";

// The protocol in the file; (4) or (98) when the file is not a protocol of this version, laid
// out as the result page reads it, as well as the container's own failures.
sProtocolContents readProtocolFile(const cInstallation& installation, const std::string& path) {
    sContainerCodec codec{&installation.crypt()};
    const std::string document = readContainer(path, codec);
    CheckProtocolLayout(document, path);
    return ReadProtocol(document);
}

// A value with its surrounding spaces gone, runs of spaces as one and control characters
// escaped.
std::string shown(const std::string& value) { return escapeControls(SqueezeSpaces(value)); }
std::string shown(const sProtocolContents& protocol, const char* name) { return shown(protocol.value(name)); }

// An answer: several answers, and an essay's lines, are joined by line breaks; each goes on a
// line of its own, under the first.
std::string answerLines(const std::string& answer) {
    std::string lines;
    for (std::size_t start = 0; start <= answer.size();) {
        const std::size_t end = std::min(answer.find('\n', start), answer.size());
        lines += (start == 0 ? "" : "\n         ") + escapeControls(answer.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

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
        out += "Билет " + std::to_string(i + 1) + " (№" + shown(t.number) + "): " + verdictWord(t.verdict) + ", " +
               shown(t.seconds) + " с\n";
        out += "  ответ: " + answerLines(t.answer) + "\n";
    }
    line.print(out);
}

// A spreadsheet cell: quoted, quotes doubled; a leading = + - @ TAB or CR is kept from being
// read as a formula, because surnames and names are what students typed. Control characters
// are escaped after that, so the guard stays visible in front of them.
std::string cell(const std::string& value) {
    std::string text = value;
    if (!text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos) text = "'" + text;
    return "\"" + ReplaceAll(escapeControls(text), "\"", "\"\"") + "\"";
}

void printRow(cCommandLine& line, const sProtocolContents& p) {
    const auto v = [&](const char* name) { return SqueezeSpaces(p.value(name)); };
    line.print(cell(v("STUDENTSURNAME") + " " + v("STUDENTNAME") + " " + v("STUDENTPATRON")) + "," + cell(v("NAME")) +
               "," + cell(v("TIMESTART")) + "," + cell(v("PROC")) + "," + cell(v("MARK")) + "\n");
}

// The protocols under a folder, found as staff expect of a folder tree: every ".rez" file in
// it and in all its folders, depth first (a folder's files in name order, then its folders in
// name order), links to files and folders followed. A folder is read once however many links
// lead to it, known by its device and inode, so a link loop ends. Paths are the file system's
// (UTF-8); every entry that cannot be read is named with the system's reason.
class cProtocolWalk {
public:
    explicit cProtocolWalk(cCommandLine& line) : line_(line) {}

    // Prints the row of every protocol under `root`; false when anything could not be read.
    bool printRows(const std::string& root) {
        struct stat st;
        if (stat(root.c_str(), &st) != 0) return unreadable(root, errno);
        if (!S_ISDIR(st.st_mode)) return unreadable(root, ENOTDIR);
        visited_.insert({st.st_dev, st.st_ino});
        // Folders still to read, the next one last.
        std::vector<std::string> folders = {root.back() == '/' ? root : root + "/"};
        while (!folders.empty()) {
            const std::string folder = std::move(folders.back());
            folders.pop_back();
            std::vector<std::string> found = readFolder(folder);
            folders.insert(folders.end(), found.rbegin(), found.rend());
        }
        return complete_;
    }

private:
    // Prints the rows of the folder's protocols; gives its sub-folders not read before, in
    // name order.
    std::vector<std::string> readFolder(const std::string& folder) {
        std::vector<std::string> subfolders;
        for (const std::string& name : namesIn(folder)) {
            const std::string path = folder + name;
            struct stat st;
            if (stat(path.c_str(), &st) != 0) {
                unreadable(path, errno);
            } else if (S_ISDIR(st.st_mode)) {
                if (visited_.insert({st.st_dev, st.st_ino}).second) subfolders.push_back(path + "/");
            } else if (name.size() >= 4 && name.compare(name.size() - 4, 4, kProtocolExtension) == 0) {
                printProtocol(path);
            }
        }
        return subfolders;
    }

    // The entries of `folder` but "." and "..", in the order of their Windows-1251 names, as
    // the program sorts them.
    std::vector<std::string> namesIn(const std::string& folder) {
        DIR* dir = opendir(folder.c_str());
        if (!dir) {
            unreadable(folder, errno);
            return {};
        }
        std::vector<std::pair<std::string, std::string>> names;  // (Windows-1251, as stored)
        errno = 0;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.emplace_back(utf8ToCp1251(name), name);
        }
        if (errno != 0) unreadable(folder, errno);
        closedir(dir);
        std::sort(names.begin(), names.end());
        std::vector<std::string> stored;
        for (auto& [sortKey, name] : names) stored.push_back(std::move(name));
        return stored;
    }

    void printProtocol(const std::string& path) {
        const std::optional<std::string> name = utf8ToCp1251Exact(path);
        if (!name) return failed(utf8ToCp1251(path) + ": имя файла нельзя использовать: в нём есть знаки, которых нет в Windows-1251");
        try {
            printRow(line_, readProtocolFile(*line_.installation(), *name));
        } catch (const EAppException& e) {
            failed(e.message());
        }
    }

    // Names the entry and the system's reason; ENOENT for a listed entry is a link that leads
    // nowhere.
    bool unreadable(const std::string& path, int error) {
        const std::string reason = error == ENOENT ? "нет такого файла или папки" : systemReason(error);
        failed(utf8ToCp1251(path) + ": " + reason);
        return false;
    }

    void failed(const std::string& message1251) {
        line_.fail(message1251);
        complete_ = false;
    }

    cCommandLine& line_;
    std::set<std::pair<dev_t, ino_t>> visited_;
    bool complete_ = true;
};

// The header, then the rows; every protocol that can be read is printed even when others
// cannot.
int printCsv(cCommandLine& line, const std::string& folder) {
    line.print("student,exam,date,percentage,mark\n");
    cProtocolWalk walk(line);
    return line.finish(walk.printRows(folder) ? kExitOk : kExitFailed);
}

}  // namespace

int main(int argc, char** argv) {
    cCommandLine line("varnix-protocol", kUsage, {"--csv"});
    if (!line.parse(argc, argv)) return line.exitStatus();
    if (!line.installation()) return kExitFailed;
    if (line.has("--csv")) {
        if (line.operands().size() > 1) return line.usageError(u8"для --csv задано больше одной папки");
        // Without a folder: the results folder of this installation, as the program saves there.
        const std::string dir =
            line.operands().empty() ? cp1251ToUtf8(line.installation()->resultsDir()) : line.operands()[0];
        if (dir.empty()) return line.usageError(u8"пустое имя папки для --csv");
        if (!utf8ToCp1251Exact(dir))
            return line.fail("имя папки нельзя использовать: в нём есть знаки, которых нет в Windows-1251");
        return printCsv(line, dir);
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

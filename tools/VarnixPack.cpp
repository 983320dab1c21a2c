// varnix-pack: the container tool of exam authors and of the build. It packs a file into
// a container of the kind its extension names, writes a container's text out, checks
// containers, with the program's own reader and writer, and builds picture libraries.

#include "errors/AppException.h"
#include "platform/Charset.h"
#include "platform/Files.h"
#include "storage/Container.h"
#include "platform/ProgramDir.h"
#include "storage/FileKind.h"
#include "text/TextHelpers.h"
#include "tickets/PictureLibrary.h"
#include "tools/CommandLine.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs one of four commands that main looks up by name in a table, which also fixes how many files
// each may take. main makes sure of an installation, the file count and usable names first, so the
// commands index their paths and use the installation without checking again. Failures end either
// in line.fail, whose result becomes the exit status, or in an EAppException that main catches and
// reports the same way. Commands that print a result return through line.finish, which can turn a
// success into a failure.
const char* const kUsage =
    u8"Использование: varnix-pack [--utf8] КОМАНДА ФАЙЛЫ\n"
    u8"\n"
    u8"  pack ВХОД ВЫХОД     упаковать файл ВХОД в контейнер ВЫХОД; вид контейнера задаёт\n"
    u8"                      расширение ВЫХОДА (.vxt .ida .vxs .rez .ntf .dtf .stt .stp .avt .bst)\n"
    u8"  unpack ВХОД [ВЫХОД] записать текст контейнера ВХОД в файл ВЫХОД или на стандартный вывод\n"
    u8"  verify ВХОД         проверить контейнер ВХОД; при ошибке вывести её номер и текст\n"
    u8"  pictures ПАПКА ВЫХОД  собрать библиотеку рисунков ВЫХОД (.jrs или .brs) из файлов\n"
    u8"                      .jpg, .jpeg и .bmp папки ПАПКА; рисунки в ней названы, как файлы\n"
    u8"\n"
    u8"  --utf8              ВХОД команды pack в UTF-8, unpack выводит UTF-8; без него тексты\n"
    u8"                      в Windows-1251, как их хранит программа\n"
    u8"  --help, --version   эта справка, версия; -- заканчивает параметры\n"
    u8"\n"
    u8"ВЫХОД не может быть тем же файлом, что ВХОД. Код завершения: 0 при успехе, 1 при ошибке,\n"
    u8"2 при неверной командной строке. Сообщения выводятся в стандартный поток ошибок в UTF-8.\n";

// The command's file names, Windows-1251; nothing when one cannot be used.
std::optional<std::vector<std::string>> pathsOf(const cCommandLine& line) {
    std::vector<std::string> paths;
    // Operand 0 is the command's name, so paths[0] is operand 1. One unusable name gives up the
    // whole list.
    for (std::size_t i = 1; i < line.operands().size(); ++i) {
        std::optional<std::string> path = line.path(i);
        if (!path) return std::nullopt;
        paths.push_back(std::move(*path));
    }
    return paths;
}

// Writing OUT must never destroy IN, whatever names they are given by.
bool sameAsInput(const cCommandLine& line, const std::string& in, const std::string& out) {
    // Reports the clash itself, so callers only have to return the failure. It must be asked
    // before anything is written.
    if (!sameFile(in, out)) return false;
    line.fail("ВЫХОД " + out + " - тот же файл, что ВХОД: ничего не записано");
    return true;
}

int pack(cCommandLine& line, const std::vector<std::string>& paths) {
    const std::string& in = paths[0];
    const std::string& out = paths[1];
    // The kind comes from the output's extension alone. One that names no container, or names a
    // generator, is refused before the input is read.
    const eScrambling kind = fileKindOf(out).scrambling;
    if (kind == eScrambling::None || kind == eScrambling::Generator)
        return line.fail("расширение не задаёт вид контейнера: " + out);
    if (sameAsInput(line, in, out)) return kExitFailed;
    std::string text = readPlainFile(in);
    if (line.has("--utf8")) {
        std::string where;
        // On failure `where` holds the place of the character, which the message puts after the
        // file name.
        std::optional<std::string> converted = sourceTo1251(text, where);
        if (!converted) return line.fail(in + ": " + where + ": знак, которого нет в Windows-1251");
        text = std::move(*converted);
    }
    writeContainer(out, text, line.installation()->crypt());
    return kExitOk;
}

int unpack(cCommandLine& line, const std::vector<std::string>& paths) {
    if (paths.size() == 2 && sameAsInput(line, paths[0], paths[1])) return kExitFailed;
    sContainerCodec codec{&line.installation()->crypt()};
    std::string text = readContainer(paths[0], codec);
    // Done before the output is chosen, so the option acts alike on a file and on the standard
    // output. With a single path only the text is written there, with no message mixed in.
    if (line.has("--utf8")) text = cp1251ToUtf8(text);
    if (paths.size() == 1) {
        line.write(text);
        return line.finish(kExitOk);
    }
    writePlainFile(paths[1], text);
    return kExitOk;
}

int verify(cCommandLine& line, const std::vector<std::string>& paths) {
    sContainerCodec codec{&line.installation()->crypt()};
    // Reading is the whole check: a bad container throws, and main prints the message. The size
    // printed is that of the text taken out, not of the container file.
    const std::string text = readContainer(paths[0], codec);
    line.print(paths[0] + ": верно, байт: " + std::to_string(text.size()) + "\n");
    return line.finish(kExitOk);
}

// The names of the picture files directly in `folder` (UTF-8, as given), Windows-1251 and in
// byte order; nothing when one cannot be named in Windows-1251 or the folder cannot be read.
std::optional<std::vector<std::string>> pictureNames(const cCommandLine& line, const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // If the folder cannot be opened, the iterator equals the end, the loop does nothing and the
    // test of `error` below reports it.
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (!item.is_regular_file()) continue;
        const std::string utf8 = item.path().filename().string();
        // The name is tested before the extension, so even a file that would be skipped stops the
        // command when its name does not fit Windows-1251.
        const std::optional<std::string> name = utf8ToCp1251Exact(utf8);
        if (!name) {
            line.fail("в имени файла " + utf8ToCp1251(utf8) + " есть знаки, которых нет в Windows-1251");
            return std::nullopt;
        }
        const std::string extension = fileExtension(*name);
        if (extension == ".jpg" || extension == ".jpeg" || extension == ".bmp")
            names.push_back(*name);
        else
            line.warn("пропущен файл " + *name + ": не JPEG и не BMP");
    }
    if (error) {
        line.fail("папку " + utf8ToCp1251(folder) + " нельзя прочитать");
        return std::nullopt;
    }
    // A directory is listed in no set order; sorting makes the same folder give the same order of
    // pictures.
    std::sort(names.begin(), names.end());
    return names;
}

// The picture library of every JPEG and BMP file of a folder. Each picture is checked as the
// program will read it, so that a broken or oversized one is found before a student meets it.
int pictures(cCommandLine& line, const std::vector<std::string>& paths) {
    // File names are appended directly, so "pics" becomes "pics/". An empty path stays empty,
    // because a slash would turn it into the root folder.
    const std::string folder = paths[0].empty() || paths[0].back() == '/' ? paths[0] : paths[0] + "/";
    const std::string& out = paths[1];
    const std::string extension = fileExtension(out);
    if (extension != ".jrs" && extension != ".brs")
        return line.fail("библиотека рисунков называется .jrs или .brs: " + out);
    // The folder is listed by its name as typed, in UTF-8, while `folder` holds the Windows-1251
    // form used for reading files and for messages.
    const std::optional<std::vector<std::string>> names = pictureNames(line, line.operands()[1]);
    if (!names) return kExitFailed;
    if (names->empty()) return line.fail("в папке " + folder + " нет файлов .jpg, .jpeg или .bmp");
    std::vector<sLibraryPicture> library;
    std::set<std::string> seen;  // the program finds a picture by its name in any case
    // Starts with the header and one entry per picture, then grows by each picture's bytes. It is
    // 64-bit so that it can pass INT32_MAX and be compared, where a 32-bit sum would overflow.
    std::uint64_t total = cPictureLibrary::kHeaderBytes + names->size() * cPictureLibrary::kEntryBytes;
    for (const std::string& name : *names) {
        if (!fitsPictureName(name)) return line.fail("имя рисунка длиннее 51 байта: " + name);
        // A.jpg and a.JPG are two files here but both become "a.jpg" in the set; the second insert
        // fails and the command stops.
        if (!seen.insert(LowerCase(name)).second)
            return line.fail("два рисунка с именем " + name + " (без учёта регистра): программа найдёт только первый");
        std::string bytes, reason;
        if (readWholeFile(folder + name, bytes, &reason) != eFileRead::Ok)
            return line.fail("файл " + folder + name + " нельзя прочитать" + (reason.empty() ? "" : ": " + reason));
        try {
            // The decoded picture is not kept; only a refusal matters, and the library stores the
            // original bytes.
            DecodePicture(name, bytes);
        } catch (const ETicketElementException& e) {
            return line.fail("рисунок " + folder + name + " не принят: " + e.message());
        }
        // The size must be added before the bytes are moved into the library below, which leaves
        // `bytes` without its contents.
        total += bytes.size();
        if (total > INT32_MAX) return line.fail("библиотека рисунков вышла бы больше 2 ГиБ");
        library.push_back({name, std::move(bytes)});
    }
    // Reached only when every picture has passed, so a refused one leaves an existing output file
    // as it was.
    writePlainFile(out, PictureLibraryFile(library));
    line.print(out + ": рисунков " + std::to_string(library.size()) + ", байт " + std::to_string(total) + "\n");
    return line.finish(kExitOk);
}

}  // namespace

int main(int argc, char** argv) {
    cCommandLine line("varnix-pack", kUsage, {"--utf8"});
    if (!line.parse(argc, argv)) return line.exitStatus();
    if (!line.installation()) return kExitFailed;
    struct Command {
        const char* name;
        // The limits do not count the command's own name, hence the minus one where they are
        // compared: "unpack a b" has three operands and two files.
        std::size_t minFiles, maxFiles;
        int (*run)(cCommandLine&, const std::vector<std::string>&);
    };
    static const Command commands[] = {{"pack", 2, 2, pack}, {"unpack", 1, 2, unpack}, {"verify", 1, 1, verify},
                                     {"pictures", 2, 2, pictures}};
    if (line.operands().empty()) return line.usageError(u8"не задана команда");
    const std::string& name = line.operands()[0];
    for (const Command& c : commands) {
        if (name != c.name) continue;
        const std::size_t files = line.operands().size() - 1;
        if (files < c.minFiles || files > c.maxFiles) return line.usageError(u8"неверное число файлов для " + name);
        // Comes after the count check, which is what lets the commands read paths[0], and paths[1]
        // where two files are required, directly.
        const std::optional<std::vector<std::string>> paths = pathsOf(line);
        if (!paths) return kExitFailed;
        try {
            return c.run(line, *paths);
        } catch (const EAppException& e) {
            return line.fail(e.message());
        }
    }
    // Reached only when no table entry matches, since a matching one returns from inside the loop.
    return line.usageError(u8"неизвестная команда " + name);
}

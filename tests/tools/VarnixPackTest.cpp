// The container tool as authors run it: the real executable of the program tree.

#include "platform/Charset.h"
#include "support/Pictures.h"
#include "support/ProgramTree.h"
#include "tickets/PictureLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

sToolRun pack(const cProgramTree& tree, const std::string& args) { return runTool(tree, "varnix-pack", args); }

}  // namespace

// Takes one text through pack, verify and unpack for each extension, since the extension of the
// output chooses the kind of container.
TEST(VarnixPack, PacksUnpacksAndVerifiesEveryKind) {
    cProgramTree tree;
    const std::string source = u8"#zast #name Экзамен №1 #end\r\n#them #nrand [1] #name Тема #end\r\n";
    writeBytes(tree.path("source.txt"), source);
    for (const char* ext : {".vxt", ".ida", ".vxs", ".rez", ".ntf", ".dtf", ".stt", ".stp", ".avt", ".bst"}) {
        const std::string container = tree.path(std::string("exam") + ext);
        // ASSERT, because the later steps of the round read this container.
        ASSERT_EQ(pack(tree, "--utf8 pack " + tree.path("source.txt") + " " + container).status, 0) << ext;
        const sToolRun verified = pack(tree, "verify " + container);
        EXPECT_EQ(verified.status, 0) << ext << verified.err;
        EXPECT_NE(verified.out.find(u8": верно, байт: "), std::string::npos);
        ASSERT_EQ(pack(tree, "--utf8 unpack " + container + " " + tree.path("back.txt")).status, 0);
        // Both sides pass through withoutPadding, so padding at most may differ between the text
        // packed and the text read back.
        EXPECT_EQ(withoutPadding(fileBytes(tree.path("back.txt"))), withoutPadding(source)) << ext;
        // Without an output name the text goes to standard output, and without --utf8 it stays in
        // Windows-1251, so the source is converted before comparing.
        const sToolRun raw = pack(tree, "unpack " + container);
        EXPECT_EQ(withoutPadding(raw.out), withoutPadding(utf8ToCp1251(source))) << ext;
    }
}

TEST(VarnixPack, FailuresExitWithOneAndAUtf8MessageAndWrongCommandLinesWithTwo) {
    cProgramTree tree;
    writeBytes(tree.path("source.txt"), "0123456789 text long enough");
    ASSERT_EQ(pack(tree, "pack " + tree.path("source.txt") + " " + tree.path("t.vxt")).status, 0);
    std::string bytes = fileBytes(tree.path("t.vxt"));
    // Flips a single bit of the last byte: the length stays the same and the byte is sure to
    // differ, which leaves the checksum to reveal the damage.
    bytes.back() ^= 0x20;
    writeBytes(tree.path("t.vxt"), bytes);

    const sToolRun damaged = pack(tree, "verify " + tree.path("t.vxt"));
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find(u8"(5) Контрольная сумма файла: " + tree.path("t.vxt") + u8" не совпадает"),
              std::string::npos) << damaged.err;

    const sToolRun missing = pack(tree, "pack " + tree.path("none.txt") + " " + tree.path("n.vxt"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find(u8"(1) Файл: "), std::string::npos);

    // The input is good here; the output name alone is at fault, as .txt stands for no kind of
    // container.
    const sToolRun notAContainer = pack(tree, "pack " + tree.path("source.txt") + " " + tree.path("copy.txt"));
    EXPECT_EQ(notAContainer.status, 1);
    EXPECT_NE(notAContainer.err.find(u8"расширение не задаёт вид контейнера"), std::string::npos);

    // Too short to be read back: said so, not that the output cannot be written.
    writeBytes(tree.path("short.txt"), "#end");
    // "#end" has 4 bytes, below the 10 named in the message.
    const sToolRun tooShort = pack(tree, "pack " + tree.path("short.txt") + " " + tree.path("short.vxt"));
    EXPECT_EQ(tooShort.status, 1);
    EXPECT_NE(tooShort.err.find(u8"\nТекст короче 10 байт"), std::string::npos) << tooShort.err;

    EXPECT_EQ(pack(tree, "unpack").status, 2);
    const sToolRun unknownCommand = pack(tree, "shuffle x");
    EXPECT_EQ(unknownCommand.status, 2);
    EXPECT_NE(unknownCommand.err.find(u8"неизвестная команда shuffle"), std::string::npos);
    // The command after the option is a known one, so the complaint has to be about the option.
    const sToolRun unknownOption = pack(tree, "--fast verify x");
    EXPECT_EQ(unknownOption.status, 2);
    EXPECT_NE(unknownOption.err.find(u8"неизвестный параметр --fast"), std::string::npos);
    // Help that was asked for is a success and goes to standard output, unlike the usage errors
    // above.
    const sToolRun help = pack(tree, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find(u8"verify ВХОД"), std::string::npos);
    EXPECT_EQ(pack(tree, "--version").out, "varnix-pack " VARNIX_VERSION "\n");
    // "--" ends the options: a file may start with a dash.
    writeBytes(tree.path("-dash.txt"), "0123456789 text long enough");
    EXPECT_EQ(pack(tree, "pack -- " + tree.path("-dash.txt") + " " + tree.path("dash.vxt")).status, 0);
}

// First the output is the input itself, directly or through a link; then come names and text that
// Windows-1251 cannot express. In each case the tool must refuse and leave the files as they were.
TEST(VarnixPack, NeverWritesOverItsInputOrUnderAnotherName) {
    cProgramTree tree;
    writeBytes(tree.path("exam.txt"), "0123456789 text long enough");
    ASSERT_EQ(pack(tree, "pack " + tree.path("exam.txt") + " " + tree.path("exam.vxt")).status, 0);
    // Kept to show after each refusal that the container is still whole, since opening it for
    // writing could already have emptied it.
    const std::string packed = fileBytes(tree.path("exam.vxt"));
    // The link has another path but leads to the same file, so comparing the names alone would not
    // find the clash.
    std::filesystem::create_symlink(tree.path("exam.vxt"), tree.path("alias.vxt"));
    for (const std::string& args : {"unpack " + tree.path("exam.vxt") + " " + tree.path("exam.vxt"),
                                    "unpack " + tree.path("exam.vxt") + " " + tree.path("alias.vxt"),
                                    "pack " + tree.path("exam.vxt") + " " + tree.path("alias.vxt")}) {
        const sToolRun same = pack(tree, args);
        EXPECT_EQ(same.status, 1) << args;
        EXPECT_NE(same.err.find(u8"тот же файл"), std::string::npos) << same.err;
        EXPECT_EQ(fileBytes(tree.path("exam.vxt")), packed) << args;
    }
    // A name Windows-1251 cannot hold is refused; no file with "?" in its place appears.
    const sToolRun emoji = pack(tree, "unpack " + tree.path("exam.vxt") + " " + tree.path("\xF0\x9F\x98\x80.txt"));
    EXPECT_EQ(emoji.status, 1);
    EXPECT_NE(emoji.err.find(u8"имя файла нельзя использовать"), std::string::npos);
    // Neither the replaced name nor the original one may appear.
    EXPECT_FALSE(std::filesystem::exists(tree.path("?.txt")));
    EXPECT_FALSE(std::filesystem::exists(tree.path("\xF0\x9F\x98\x80.txt")));
    // A UTF-8 source with a character Windows-1251 lacks: where it is, and nothing written.
    writeBytes(tree.path("utf8.txt"), u8"#zast #name Тест #end\r\n#them #name Знак \u2603 #end\r\n");
    // Columns count characters, not bytes: "#them #name " takes 12, "Знак " five more, so the
    // snowman is at 18. Counted in UTF-8 bytes it would be at 22.
    const sToolRun snowman = pack(tree, "--utf8 pack " + tree.path("utf8.txt") + " " + tree.path("utf8.vxt"));
    EXPECT_EQ(snowman.status, 1);
    EXPECT_NE(snowman.err.find(u8"строка 2, столбец 18: знак, которого нет в Windows-1251"), std::string::npos)
        << snowman.err;
    EXPECT_FALSE(std::filesystem::exists(tree.path("utf8.vxt")));
}

// The input is a shared library, not a container. The text it yields goes to standard output,
// compared whole, with its CR LF line ends.
TEST(VarnixPack, UnpackingAGeneratorPluginGivesItsExam) {
    cProgramTree tree;
    const sToolRun run = pack(tree, "unpack " VARNIX_TEST_PLUGINS "GeneratorLINES.so");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "#them #nrand [1] #name LF\r\n#end\r\n#num 1\r\n");
}

// Builds a library from a folder and opens it with cPictureLibrary, so the writer is tested
// against the reader and not against bytes fixed here.
TEST(VarnixPack, BuildsAPictureLibraryTheProgramReads) {
    cProgramTree tree;
    const std::string folder = tree.path("pictures/");
    std::filesystem::create_directories(folder);
    // As wide as a picture may be.
    const std::string jpeg = jpegFile(4096, 20, 0, 90, 0), bitmap = bitmapFile(30, 10, 0, 0, 255);
    writeBytes(folder + "graph.jpg", jpeg);
    writeBytes(folder + u8"Схема.BMP", bitmap);  // a Cyrillic name, Windows-1251 in the library
    writeBytes(folder + "notes.txt", "not a picture");
    const sToolRun built = pack(tree, "pictures " + folder + " " + tree.path("pics.jrs"));
    ASSERT_EQ(built.status, 0) << built.err;
    // The text file is passed over with a notice on standard error, and the build still succeeds
    // with the two pictures.
    EXPECT_NE(built.out.find(u8"рисунков 2"), std::string::npos) << built.out;
    EXPECT_NE(built.err.find(u8"пропущен файл notes.txt"), std::string::npos) << built.err;
    const cPictureLibrary library(tree.path("pics.jrs"));
    const sPictureEntry* graph = library.Find("graph.jpg");
    // The file was called Схема.BMP and is found in lower case, by a name in Windows-1251.
    const sPictureEntry* scheme = library.Find(utf8ToCp1251(u8"схема.bmp"));
    // Both pointers are checked by ASSERT before they are dereferenced below.
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(scheme, nullptr);
    // The pictures are stored byte for byte, not encoded again.
    EXPECT_EQ(library.Data(*graph), jpeg);
    EXPECT_EQ(library.Data(*scheme), bitmap);
}

// The folder is changed step by step so that each call has one reason to fail, which is removed
// again where it would hide the next.
TEST(VarnixPack, RefusesAPictureLibraryItCannotBuildSoundly) {
    cProgramTree tree;
    const std::string folder = tree.path("pictures/");
    std::filesystem::create_directories(folder);
    const std::string out = tree.path("pics.jrs");
    // The library must be absent after each refusal. This holds as evidence because no call in
    // this test builds one successfully.
    const auto refused = [&](const std::string& args, const std::string& message) {
        const sToolRun run = pack(tree, args);
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    };
    refused("pictures " + folder + " " + out, u8"нет файлов .jpg, .jpeg или .bmp");
    writeBytes(folder + "a.jpg", jpegFile(4, 4, 0, 0, 0));
    // The folder now has a valid picture, so the refusal is about the name of the output.
    refused("pictures " + folder + " " + tree.path("pics.txt"), u8"называется .jrs или .brs");
    // Two files on a file system that tells case apart, but one name in a library, where names are
    // compared without case.
    writeBytes(folder + "A.JPG", jpegFile(4, 4, 0, 0, 0));
    refused("pictures " + folder + " " + out, u8"два рисунка с именем a.jpg");
    // a.jpg stays and is valid; were A.JPG left too, the clash of names could be reported instead
    // of the next fault.
    std::filesystem::remove(folder + "A.JPG");
    // Each picture is refused by name with its numbered message and, where its header reads,
    // the size it declares.
    const std::string whole = jpegFile(64, 64, 0, 0, 0);
    // The first two have a readable header and damaged data, the last two a side over 4096. The
    // JPEG is cut 20 bytes after the start of FF DA, the marker that opens the scan, so its size
    // of 64 x 64 can still be read.
    const std::pair<const char*, std::string> pictures[] = {
        {"broken.bmp", bitmapFile(8, 8, 0, 0, 0).substr(0, 80)},
        {"cut.jpg", whole.substr(0, whole.find("\xFF\xDA") + 20)},  // inside its data
        {"huge.jpg", jpegClaiming(65500, 65500)},
        {"wide.jpg", jpegFile(4097, 16, 0, 0, 0)},
    };
    // Matched to pictures by index: both lists must keep the same order and length.
    const std::string messages[] = {
        u8"(-1) Ошибка конвертирования изображения\nДанные рисунка broken.bmp размером 8 x 8 точек повреждены",
        u8"(-1) Ошибка конвертирования изображения\nДанные рисунка cut.jpg размером 64 x 64 точек повреждены",
        u8"(99) Рисунок huge.jpg размером 65500 x 65500 точек больше допустимого: не более 4096 точек по стороне",
        u8"(99) Рисунок wide.jpg размером 4097 x 16 точек больше допустимого",
    };
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        writeBytes(folder + pictures[i].first, pictures[i].second);
        refused("pictures " + folder + " " + out, u8"рисунок " + folder + pictures[i].first + u8" не принят: " + messages[i]);
        // Removed so that the next round meets its own picture and not this one.
        std::filesystem::remove(folder + pictures[i].first);
    }
    // 52 letters and ".jpg" make 56 bytes, and the letters alone are already over 51.
    writeBytes(folder + std::string(52, 'n') + ".jpg", jpegFile(4, 4, 0, 0, 0));
    refused("pictures " + folder + " " + out, u8"имя рисунка длиннее 51 байта");
    std::filesystem::remove(folder + std::string(52, 'n') + ".jpg");
    writeBytes(folder + "\xFF.jpg", jpegFile(4, 4, 0, 0, 0));  // not UTF-8: no Windows-1251 name for it
    refused("pictures " + folder + " " + out, u8"есть знаки, которых нет в Windows-1251");
}

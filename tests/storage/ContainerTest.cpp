/*
 * Checks the container format from writing to reading back, with the numbered message for each
 * kind of damage, and the neighbouring file work: plain files, folder cleaning and exams produced
 * by a plugin library. Most tests write into a temporary program tree, change or cut the bytes at
 * known offsets and read the result. A container holds a header, the checksum count, block size
 * and sums, a signature, the text length and the stored text. The codec passed to each read
 * carries the memory for bst streams.
 */
#include "errors/AppException.h"
#include "random/Random.h"
#include "platform/Charset.h"
#include "platform/Files.h"
#include "storage/Container.h"
#include "storage/LittleEndian.h"
#include "support/ContainerFrame.h"
#include "support/ProgramTree.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

namespace {

// Line breaks, Cyrillic and the byte 0x98, which has no character in Windows-1251, show that a
// text must come through as plain bytes.
const std::string kExam =
    "#zast\r\n#name Проверка ёмкости #end\r\n#end\r\n#them #nrand [1] #name Тема #end\r\n#num 1\r\n"
    "#{#input #quest Вопрос\xFF\x98\x80?\r\n#end\r\n#stand (4)#end\r\n#}\r\n";

// Overwrites four bytes in place, lowest first, as the container stores its words. The caller must
// keep at + 3 inside the string.
void setWord(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

}  // namespace

namespace {

// The bst memory the reader keeps and a generator to compare sequences with, fresh for each test.
struct StorageTest : ::testing::Test {
    // Must stay ahead of bst: members are built in this order and destroyed in reverse, so the
    // codec's pointer stays valid for its whole life.
    cProgramTree tree;
    sContainerCodec bst{&tree.installation().crypt()};
    cRandomGenerator generator;
};
// The empty types only give the tests their suite names; all of them share the members above.
struct CleanFolder : StorageTest {};
struct Container : StorageTest {};
struct GeneratorBinding : StorageTest {};
struct PlainFile : StorageTest {};

}  // namespace

TEST_F(Container, EveryKindReadsBackWhatWasWritten) {
    // The last three repeat earlier kinds in other letter case, which must not change how a file
    // is treated.
    for (const char* ext : {".vxt", ".ida", ".vxs", ".rez", ".ntf", ".dtf", ".stt", ".stp", ".avt", ".bst", ".VXT",
                            ".Avt", ".BST"}) {
        const std::string path = tree.path(std::string("exam") + ext);
        writeContainer(path, kExam, tree.installation().crypt());
        // A cipher may fill the text up to whole blocks, so padding is taken off both sides before
        // comparing.
        EXPECT_EQ(withoutPadding(readContainer(path, bst)), withoutPadding(kExam)) << ext;
        EXPECT_EQ(fileBytes(path).find("Вопрос"), std::string::npos) << ext << " stores the text in the clear";
    }
}

TEST_F(Container, LayoutOfAWrittenFile) {
    // 200 bytes are a multiple of 8 and need no padding, which makes the file size exact. The
    // block size is 200 / 10 = 20, giving n = 10 sums.
    const std::string text(200, 'q');
    writeContainer(tree.path("t.vxt"), text, tree.installation().crypt());
    const std::string bytes = fileBytes(tree.path("t.vxt"));
    const std::uint32_t n = wordAt(bytes, 88);
    EXPECT_EQ(n, 10u);
    EXPECT_EQ(wordAt(bytes, 92), 20u);
    // With n = 10 the sums fill bytes 96 to 135, the signature length stands at 136, the signature
    // at 140, the text length at 170 and the text from 174, which makes 374 bytes.
    EXPECT_EQ(wordAt(bytes, 96 + 4 * n), 22u);
    EXPECT_EQ(bytes.substr(100 + 4 * n, 22), "KARVO-DELKO-RANVA-2002");
    EXPECT_EQ(wordAt(bytes, 130 + 4 * n), 200u);
    EXPECT_EQ(bytes.size(), 134 + 4 * n + 200);
    // The filler is the generator's sequence seeded with header word 2.
    generator.seed(wordAt(bytes, 4));
    // The 20 words fill bytes 8 to 87, right up to the checksum count at 88. They must be compared
    // in order, as each call moves the generator on.
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(wordAt(bytes, 8 + 4 * i), static_cast<std::uint32_t>(generator.next(2147483647)));
}

TEST_F(Container, MalformedFilesGiveTheirNumberedMessage) {
    writeContainer(tree.path("good.vxt"), kExam, tree.installation().crypt());
    const std::string good = fileBytes(tree.path("good.vxt"));
    const std::uint32_t n = wordAt(good, 88);
    const std::string path = tree.path("bad.vxt");
    const std::string crc = "(84) Ошибка CRC файла: " + path;

    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        std::string message;
    };
    // Each case overwrites one word of a good file. The counts are chosen around the bounds: size
    // / 4 is smaller than the file, yet that many 4-byte sums starting at byte 96 run past its
    // end. The last text length is just 4 more than the bytes that follow it. A wrong signature
    // length is reported as an unsupported version, a wrong signature of the right length as a CRC
    // error.
    const Case cases[] = {
        {"negative checksum count", 88, 0xFFFFFFFF, crc},
        {"checksum count beyond the file", 88, static_cast<std::uint32_t>(good.size() + 1), crc},
        {"checksum words passing the end", 88, static_cast<std::uint32_t>(good.size() / 4), crc},
        {"signature length 21", 96 + 4 * n, 21, "(4) Версия файла: " + path + " не поддерживается"},
        {"signature byte", 100 + 4 * n, 0x4F52414B, crc},  // "KARO" instead of "KARV"
        {"negative text length", 130 + 4 * n, 0x80000000, crc},
        {"text length beyond the file", 130 + 4 * n, static_cast<std::uint32_t>(good.size() + 1), crc},
        {"text length passing the end", 130 + 4 * n, static_cast<std::uint32_t>(good.size() - 130 - 4 * n), crc},
        {"checksum word", 96, wordAt(good, 96) + 1, "(5) Контрольная сумма файла: " + path + " не совпадает"},
    };
    for (const Case& c : cases) {
        // Starts from the good bytes again, so that no case inherits the damage of the one before.
        std::string bytes = good;
        setWord(bytes, c.at, c.value);
        writeBytes(path, bytes);
        EXPECT_EQ(failureOf<EReadExamException>([&] { readContainer(path, bst); }), c.message) << c.what;
    }

    std::string flipped = good;
    // Flipping the lowest bit changes one stored byte by exactly 1, so the sum of its block cannot
    // stay the same.
    flipped[134 + 4 * n + 7] ^= 0x01;
    writeBytes(path, flipped);
    EXPECT_EQ(failureOf<EReadExamException>([&] { readContainer(path, bst); }), "(5) Контрольная сумма файла: " + path + " не совпадает");

    // Cut off anywhere, a file is refused with a numbered message, never read past its end.
    for (std::size_t size = 0; size < good.size(); ++size) {
        const std::string message = failureOf<EReadExamException>([&] { unpackContainer(good.substr(0, size), path, bst); });
        // rfind from position 0 can match only at the start, so this tests the prefix. Both
        // numbers are allowed because the cut may fall into the frame or leave too little to match
        // the sums.
        EXPECT_TRUE(message.rfind("(84) ", 0) == 0 || message.rfind("(5) ", 0) == 0) << size << ": " << message;
    }
}

TEST_F(Container, StoredTextsTooShortForAChecksum) {
    const std::string path = tree.path("short.bst");
    // Four bytes give no checksum, and a file without one never matches on reading. The writer
    // therefore refuses the text before a file appears.
    EXPECT_EQ(failureOf<EReadExamException>([&] { writeContainer(path, "#end", tree.installation().crypt()); }),
              "(13) Невозможно отредактировать файл:" + path + "<br>Текст короче 10 байт: файл с ним нельзя было бы прочитать");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(failureOf<EReadExamException>([&] { unpackContainer(containerBytes("#end"), path, bst); }),
              "(5) Контрольная сумма файла: " + path + " не совпадает");
    // A 5-byte text padded to 8 bytes by the cipher is still too short; 10 bytes are enough.
    EXPECT_NE(failureOf<EReadExamException>([&] { writeContainer(tree.path("five.vxt"), "12345", tree.installation().crypt()); }), "");
    writeContainer(tree.path("ten.vxt"), "1234567890", tree.installation().crypt());
    EXPECT_EQ(withoutPadding(readContainer(tree.path("ten.vxt"), bst)), "1234567890");
}

TEST_F(Container, PathsOfNoKnownKindAndMissingFiles) {
    // The frame is intact, but the kind is taken from the path: an extension that is not known
    // gives the fixed text "temp" and no exception.
    writeBytes(tree.path("exam.txt"), containerBytes("#zast #end #them #end"));
    EXPECT_EQ(readContainer(tree.path("exam.txt"), bst), "temp");
    EXPECT_EQ(failureOf<EReadExamException>([&] { readContainer(tree.path("none.vxt"), bst); }),
              "(3) Файл: " + tree.path("none.vxt") + " отсутствует");
    // What is there but is no file says so after the numbered message.
    EXPECT_EQ(failureOf<EReadExamException>([&] { readContainer(tree.dir(), bst); }),
              "(3) Файл: " + tree.dir() + " отсутствует<br>Это каталог");
    ASSERT_EQ(mkfifo(tree.path("pipe.vxt").c_str(), 0600), 0);  // no writer: opening must not wait for one
    EXPECT_EQ(failureOf<EReadExamException>([&] { readContainer(tree.path("pipe.vxt"), bst); }),
              "(3) Файл: " + tree.path("pipe.vxt") + " отсутствует<br>Это не обычный файл");
}

TEST_F(Container, WritingReplacesTheFileWhole) {
    const std::string path = tree.path("list.vxt");
    writeContainer(path, "first version of the list", tree.installation().crypt());
    // Shorter than the first text, so a remainder of the old contents would show up in the
    // comparison.
    writeContainer(path, "second version", tree.installation().crypt());
    EXPECT_EQ(withoutPadding(readContainer(path, bst)), "second version");

    // A write that fails half-way (the file size limit) leaves the old file as it was and
    // no temporary file behind.
    const std::string before = fileBytes(path);
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit limit = old;
    // Only the soft limit goes down, which lets a process without privileges raise it again
    // afterwards. 4096 bytes is far below the 100000 to be written.
    limit.rlim_cur = 4096;
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error that the writer can report.
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string message = failureOf<EReadExamException>([&] { writeContainer(path, std::string(100000, 'x'), tree.installation().crypt()); });
    // Limit and handler apply to the whole process, so both are put back before any check can
    // write output or fail.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(message, "(13) Невозможно отредактировать файл:" + path + "<br>Файл слишком велик");
    EXPECT_EQ(fileBytes(path), before);
    std::size_t files = 0;
    // Adds 1 for each regular file; a leftover temporary file would make it 3.
    for (const auto& entry : std::filesystem::directory_iterator(tree.dir())) files += entry.is_regular_file();
    EXPECT_EQ(files, 2u);  // Varnix.ini and list.vxt

    EXPECT_EQ(failureOf<EReadExamException>([&] { writeContainer(tree.path("no/such/folder.vxt"), "0123456789", tree.installation().crypt()); }),
              "(13) Невозможно отредактировать файл:" + tree.path("no/such/folder.vxt"));  // missing: no reason
}

TEST_F(PlainFile, ReadsBytesUncheckedAndNamesWhatIsMissing) {
    writeBytes(tree.path("exam.TXT"), kExam);
    EXPECT_EQ(readPlainFile(tree.path("exam.TXT")), kExam);
    EXPECT_EQ(failureOf<EReadExamException>([&] { readPlainFile(tree.path("none.txt")); }),
              "(1) Файл: " + tree.path("none.txt") + " отсутствует");
    // A folder gets number 3 here, while a file that is missing or may not be opened gets number
    // 1.
    EXPECT_EQ(failureOf<EReadExamException>([&] { readPlainFile(tree.dir()); }),
              "(3) Файл: " + tree.dir() + " отсутствует<br>Это каталог");
    writeBytes(tree.path("locked.txt"), kExam);
    std::filesystem::permissions(tree.path("locked.txt"), std::filesystem::perms::none);
    if (geteuid() != 0) {  // root reads every file
        EXPECT_EQ(failureOf<EReadExamException>([&] { readPlainFile(tree.path("locked.txt")); }),
                  "(1) Файл: " + tree.path("locked.txt") + " отсутствует<br>Отказано в доступе");
    }
}

TEST_F(CleanFolder, DeletesTheFilesDirectlyInTheFolderOnly) {
    writeBytes(tree.image("a.jpg"), "a");
    const std::string cyrillic = cp1251ToUtf8(tree.image("формула 1.jpg"));  // as the file system names it
    writeBytes(cyrillic, "b");
    writeBytes(tree.image("sub/keep.jpg"), "c");
    cleanFolder(tree.image(""));
    EXPECT_FALSE(std::filesystem::exists(tree.image("a.jpg")));
    EXPECT_FALSE(std::filesystem::exists(cyrillic));
    EXPECT_TRUE(std::filesystem::exists(tree.image("sub/keep.jpg")));
    cleanFolder(tree.path("Missing/"));  // nothing to do, no failure
}

TEST_F(GeneratorBinding, GeneratedExamsComeWithCrLfLineEnds) {
    // The macro has to expand to a string literal, since it is joined with the file name at
    // compile time.
    const std::string path = VARNIX_TEST_PLUGINS "GeneratorLINES.so";
    EXPECT_EQ(readContainer(path, bst), "#them #nrand [1] #name LF\r\n#end\r\n#num 1\r\n");
    // RTLD_NOLOAD returns a handle only if the library is already in memory, so a non-null result
    // shows that reading left it loaded. The counter below thus comes from the very instance that
    // served the read.
    void* plugin = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(*static_cast<int*>(dlsym(plugin, "DeleteCount")), 1);
    // Gives back the extra reference that dlopen took, even with RTLD_NOLOAD.
    dlclose(plugin);
}

TEST_F(GeneratorBinding, MissingLibraryOrGeneratorGives3AndAFailingOneGives92) {
    const std::string missing = VARNIX_TEST_PLUGINS "GeneratorMISSING.so";
    const std::string throwing = VARNIX_TEST_PLUGINS "GeneratorTHROWING.so";
    const std::string absent = VARNIX_TEST_PLUGINS "Absent.dll";
    // A library without a generator and an absent one get the same message; only a generator that
    // runs and throws leads to 92.
    EXPECT_EQ(failureOf<EReadExamException>([&] { readContainer(missing, bst); }), "(3) Файл: " + missing + " отсутствует");
    EXPECT_EQ(failureOf<EReadExamException>([&] { readContainer(absent, bst); }), "(3) Файл: " + absent + " отсутствует");
    EXPECT_EQ(failureOf<EReadExamException>([&] { readContainer(throwing, bst); }), "(92) Файл: " + throwing + " генерирует ошибку");
}

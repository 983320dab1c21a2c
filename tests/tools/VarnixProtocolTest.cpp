// The protocol reader as the centre's staff run it: the real executable of the program tree
// over protocols that a run has saved.

#include "results/ProtocolDocument.h"
#include "storage/Container.h"
#include "support/ProtocolRun.h"
#include "text/TextHelpers.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace {

// The status is -1 when the command did not end by exiting; both streams are held in full.
struct ToolRun {
    int status;
    std::string out, err;
};

// Joins a simulated exam run with the real tool: savedRun() leaves a protocol on disk, document()
// gives its text for altering, and tool() runs the executable.
struct VarnixProtocol : ProtocolRun {
    // `args` goes into the shell line as it stands, so blanks split it into several arguments.
    // Each call overwrites the same two files, which is why their contents are copied into the
    // result before returning.
    ToolRun tool(const std::string& args) {
        const std::string out = tree.path("stdout"), err = tree.path("stderr");
        const int raw = std::system((VARNIX_TREE_DIR "varnix-protocol " + args + " >" + out + " 2>" + err).c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileBytes(out), fileBytes(err)};
    }
    // Plays a whole run of two tickets, whose right answers are "a" and "b", and returns the path
    // of the saved protocol. The first answer comes with 3000, the second with no time, which the
    // report shows as 3 s and 0 s. Tests set run.studentMode before calling it.
    std::string savedRun(const std::string& surname, const std::string& answer, const std::string& params = "") {
        start(params + "#numberwork 7 #end\r\n", input("(a)") + input("(b)"));
        exam->student().setName(surname, "Anna", "Bella");
        this->answer(0, "Input=" + answer, 3000);
        this->answer(1, "Input=b");
        exam->ResultHtml(false);
        return exam->protocol()->savedPath();
    }
    // The document of the protocol file `path`.
    std::string document(const std::string& path) const {
        // The codec takes the crypt of this tree's installation, the same one the tests pass to
        // writeContainer, so a document can be read, altered and written back.
        sContainerCodec codec{&tree.installation().crypt()};
        return readContainer(path, codec);
    }
};

// The two halves of a document around its first element `name`, and that element.
struct sCut {
    std::string before, element, after;
};
sCut cutOut(const std::string& document, const std::string& name) {
    const std::size_t start = document.find("<" + name + ">");
    // The cut ends behind the closing tag: "</", the name and ">" make name.size() + 3 bytes, 7
    // for "</MARK>". The three parts therefore join up to the whole document again.
    const std::size_t end = document.find("</" + name + ">") + name.size() + 3;
    return {document.substr(0, start), document.substr(start, end - start), document.substr(end)};
}

TEST_F(VarnixProtocol, PrintsASavedProtocolReadably) {
    run.studentMode = true;
    const std::string path = savedRun("Sample", "a");
    ASSERT_FALSE(path.empty());
    const ToolRun result = tool(path);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              u8"Экзамен: Paper (Inf), работа 7, файл alg.txt\n"
              u8"Студент: Sample Anna Bella, 05.03.1985, Region, Town, логин iv, специальность 0000\n"
              u8"Начало: 05.03.2009/14:07:09\n"
              u8"Окончание: 05.03.2009/14:07:09\n"
              u8"Результат: 100 (верно 2 из 2), зачтено\n"
              u8"Билет 1 (№0): Правильно, 3 с\n"
              u8"  ответ: a\n"
              u8"Билет 2 (№1): Правильно, 0 с\n"
              u8"  ответ: b\n");
}

TEST_F(VarnixProtocol, CsvHasOneRowPerSavedProtocol) {
    run.studentMode = true;
    savedRun("Sample", "a");
    // A surname that a spreadsheet could take for a formula, with a quote in it: the cell must
    // come out with an apostrophe in front and the quote doubled.
    savedRun("=cmd\"x", "a");
    savedRun("Sample", "a");
    // One unreadable file makes the status 1 and is named on stderr, but costs none of the three
    // good rows.
    writeBytes(tree.path("Rez/broken/bad.rez"), "not a container");
    const ToolRun result = tool("--csv " + tree.path("Rez"));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              u8"student,exam,date,percentage,mark\n"  // folders in name order: "=cmd_x_AB", "Sample_AB"
              u8"\"'=cmd\"\"x Anna Bella\",\"Paper\",\"05.03.2009/14:07:09\",\"100\",\"зачтено\"\n"
              u8"\"Sample Anna Bella\",\"Paper\",\"05.03.2009/14:07:09\",\"100\",\"зачтено\"\n"
              u8"\"Sample Anna Bella\",\"Paper\",\"05.03.2009/14:07:09\",\"100\",\"зачтено\"\n");
    EXPECT_NE(result.err.find("bad.rez"), std::string::npos) << result.err;
}

TEST_F(VarnixProtocol, WrongArgumentsAndUnreadableFiles) {
    EXPECT_EQ(tool("").status, 2);
    EXPECT_EQ(tool("--bogus").status, 2);
    EXPECT_EQ(tool(tree.path("missing.rez")).status, 1);
}

}  // namespace

TEST_F(VarnixProtocol, RefusesWhatIsNotAProtocolOfThisVersionInTheFormatsOrder) {
    run.studentMode = true;
    // One valid document is the base: each case but "junk" changes it in one respect, which alone
    // must cause the expected error.
    const std::string saved = document(savedRun("Sample", "a"));
    const std::string file = tree.path("Rez/other.rez");
    const std::string notProtocol = u8"(98) Файл: " + file + u8" не является протоколом результатов: ожидался тег ";
    struct sCase {
        const char* what;
        std::function<std::string()> document;
        std::string error;
    } cases[] = {
        {"junk", [] { return std::string("hello world"); }, notProtocol + "<PROTOCOLVER>"},
        {"another version", [&] { return ReplaceAll(saved, "65543", "65544"); },
         u8"(4) Версия файла: " + file + u8" не поддерживается"},
        {"no MARK", [&] { return WithoutElement(saved, "MARK"); }, notProtocol + "<MARK>"},
        {"MARK after PROC",
         [&] {
             // Moves MARK to just before "</REZULT>". The element is still there, yet the error is
             // the same as without it, since the order of elements counts.
             const sCut mark = cutOut(saved, "MARK");
             const std::string rest = mark.before + mark.after;
             const std::size_t end = rest.find("</REZULT>");
             return rest.substr(0, end) + mark.element + rest.substr(end);
         },
         notProtocol + "<MARK>"},
        {"a ticket record without its time", [&] { return WithoutElement(saved, "TIMESPENT"); }, notProtocol + "<TIMESPENT>"},
        {"a result element never closed", [&] { return saved.substr(0, saved.find("</PROC>")); }, notProtocol + "</PROC>"},
        {"text after the ticket list", [&] { return saved + "<EXAM></EXAM>"; }, notProtocol + "<PRINT>"},
    };
    for (const sCase& c : cases) {
        // The container itself is well formed each time, so the tool gets as far as the document's
        // text.
        writeContainer(file, c.document(), tree.installation().crypt());
        const ToolRun result = tool(file);
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_EQ(result.out, "") << c.what;
        EXPECT_EQ(result.err, "varnix-protocol: " + c.error + "\n") << c.what;
    }

    // What a run saves, printable or not, and blanks between elements are read.
    writeContainer(file, ReplaceAll(saved, "<REZULT>", "\r\n<REZULT>\t"), tree.installation().crypt());
    EXPECT_EQ(tool(file).status, 0) << tool(file).err;
    const ToolRun printable = tool(savedRun("Printed", "a", "#printable"));
    EXPECT_EQ(printable.status, 0) << printable.err;
    EXPECT_NE(printable.out.find("Printed Anna Bella"), std::string::npos);
}

TEST_F(VarnixProtocol, ControlCharactersOfValuesAreEscapedAndCsvGuardsTabAndCr) {
    run.studentMode = true;
    const std::string file = tree.path("Rez/typed.rez");
    // The values are altered in the saved document, not typed in the run. "<STANSWER>a<" matches
    // the first ticket only, as the second was answered "b". The escape "\x07" ends at "y", which
    // is no hex digit.
    writeContainer(file, ReplaceAll(ReplaceAll(document(savedRun("Sample", "a")), "<STUDENTSURNAME>Sample<",
                                               "<STUDENTSURNAME>Evil\x1B[2J<"),
                                    "<STANSWER>a<", "<STANSWER>x\x07y\nz\tw<"), tree.installation().crypt());
    const ToolRun report = tool(file);
    EXPECT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find(u8"Студент: Evil\\x1B[2J Anna Bella,"), std::string::npos) << report.out;
    // The line break between answers stays one, indented.
    EXPECT_NE(report.out.find(u8"  ответ: x\\x07y\n         z\\tw\n"), std::string::npos) << report.out;
    EXPECT_EQ(report.out.find_first_of("\x1B\x07\t"), std::string::npos);

    savedRun("\tTab", "a");
    savedRun("\rCr", "a");
    const ToolRun csv = tool("--csv " + tree.path("Rez"));
    EXPECT_EQ(csv.status, 0) << csv.err;
    // `row` begins with the quote that closes the student cell. The Sample run that typed.rez was
    // made from is still in its folder, hence four rows.
    const std::string row = u8"\",\"Paper\",\"05.03.2009/14:07:09\",\"100\",\"зачтено\"\n";
    EXPECT_EQ(csv.out, "student,exam,date,percentage,mark\n"
                       "\"Evil\\x1B[2J Anna Bella" + row +  // Rez's own file first, then the folders
                       "\"'\\tTab Anna Bella" + row + "\"'\\rCr Anna Bella" + row + "\"Sample Anna Bella" + row);
}

TEST_F(VarnixProtocol, CsvFollowsLinksReadsEachFolderOnceAndNamesWhatItCannotRead) {
    run.studentMode = true;
    namespace fs = std::filesystem;
    const std::string sample = savedRun("Sample", "a");
    fs::create_directories(tree.path("Elsewhere"));
    // The Other protocol leaves Rez, so its row can come only through the link `linked`. The
    // removal below also needs the folder to be empty by then, as fs::remove throws otherwise.
    fs::rename(savedRun("Other", "a"), tree.path("Elsewhere/other.rez"));
    fs::remove(tree.path("Rez/Other_AB"));
    const std::string rez = tree.path("Rez/");
    // A link to a file counts as a file of its own, so Sample gets a second row; only folders are
    // read once.
    fs::create_symlink(sample, rez + "link-to-file.rez");
    fs::create_symlink(tree.path("Elsewhere"), rez + "linked");
    fs::create_symlink(".", rez + "loop");
    // A relative target is resolved from the folder that holds the link, so ".." in Sample_AB is
    // Rez, and "." above is Rez as well.
    fs::create_symlink("..", rez + "Sample_AB/back");
    fs::create_symlink(rez + "gone.rez", rez + "dangling.rez");
    fs::create_symlink("self", rez + "self");
    // The link's name holds an ESC, so this also checks that paths are escaped on stderr.
    fs::create_symlink("nowhere", rez + "typed\x1B[2J.rez");
    // Opening a FIFO for reading normally waits for a writer, and none comes here; the tool has to
    // report it without hanging.
    ASSERT_EQ(mkfifo((rez + "fifo.rez").c_str(), 0600), 0);
    fs::create_directories(rez + "locked");
    writeBytes(rez + "locked/hidden.rez", "");
    fs::permissions(rez + "locked", fs::perms::none);

    const ToolRun result = tool("--csv " + tree.path("Rez"));
    // Given back before the checks, so that the folder can be listed and deleted again whatever
    // they find.
    fs::permissions(rez + "locked", fs::perms::owner_all);
    EXPECT_EQ(result.status, 1);
    // The files of Rez, then its folders: Sample_AB, linked (Elsewhere); loop and back lead
    // back to Rez, read already.
    const std::string row = u8"\"Paper\",\"05.03.2009/14:07:09\",\"100\",\"зачтено\"\n";
    // "S" sorts before "l" by byte value, so Sample_AB comes before linked. The first Sample row
    // is that of link-to-file.rez, which lies in Rez itself.
    EXPECT_EQ(result.out, "student,exam,date,percentage,mark\n\"Sample Anna Bella\"," + row +
                              "\"Sample Anna Bella\"," + row + "\"Other Anna Bella\"," + row);
    EXPECT_NE(result.err.find(rez + u8"dangling.rez: нет такого файла или папки\n"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(rez + u8"self: Слишком много символических ссылок\n"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(rez + u8"typed\\x1B[2J.rez: нет такого файла или папки\n"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(u8"(3) Файл: " + rez + u8"fifo.rez отсутствует\nЭто не обычный файл\n"), std::string::npos)
        << result.err;
    if (geteuid() != 0) {  // the superuser reads the folder all the same
        EXPECT_NE(result.err.find(rez + u8"locked/: Отказано в доступе\n"), std::string::npos) << result.err;
    }

    // A folder that is not there is named too, and the header still printed.
    const ToolRun missing = tool("--csv " + tree.path("none"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "student,exam,date,percentage,mark\n");
    EXPECT_EQ(missing.err, "varnix-protocol: " + tree.path("none") + u8": нет такого файла или папки\n");
}

TEST_F(VarnixProtocol, WithoutAFolderTheCsvReadsTheResultsOfItsInstallation) {
    run.studentMode = true;
    savedRun("Sample", "a");
    // The tool in this tree, so that its installation's results are the tree's "Rez".
    for (const auto& entry : std::filesystem::directory_iterator(VARNIX_TREE_DIR))
        if (entry.path().extension() == ".so" || entry.path().filename() == "varnix-protocol")
            std::filesystem::copy_file(entry.path(), tree.path(entry.path().filename().string()));
    const std::string out = tree.path("stdout");
    // Run directly, since tool() would start the executable in VARNIX_TREE_DIR, not the copy that
    // belongs to this tree.
    const int raw = std::system((tree.path("varnix-protocol") + " --csv >" + out + " 2>/dev/null").c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0);
    EXPECT_EQ(fileBytes(out), tool("--csv " + tree.path("Rez")).out);
    EXPECT_NE(fileBytes(out).find("Sample Anna Bella"), std::string::npos);
    EXPECT_EQ(tool("--csv a b").status, 2);
}

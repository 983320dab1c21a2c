// The exam checker as authors run it: the real executable of the program tree over the
// committed exam sources and a source of every kind.

#include "platform/Charset.h"
#include "support/BrokenFixtures.h"
#include "support/Pictures.h"
#include "support/ProgramTree.h"
#include "text/TextHelpers.h"
#include "tickets/PictureLibrary.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

namespace {

// Runs varnix-check on exam sources and compares its exit status, standard output and standard
// error with expected text. Each test makes its own cProgramTree, names committed fixtures or
// writes sources into the tree, and sends a command line through check(), which hands back the
// three results together. Status 0 goes with an exam that loads, even with warnings, 1 with a
// refused exam or lost output, and 2 with a wrong command line. Text is UTF-8 in the expectations,
// while sources are Windows-1251 unless --utf8 is given. VARNIX_SOURCE_DIR must end in a slash,
// since the fixture path is appended directly.
const std::string kFixtures = std::string(VARNIX_SOURCE_DIR) + "tests/fixtures/exams/";

sToolRun check(const cProgramTree& tree, const std::string& args) { return runTool(tree, "varnix-check", args); }

// Goes through three groups: sources that load and give an exact report, sources the loader
// refuses, and one that fails when its accepted answers are expanded.
TEST(VarnixCheck, ReportsEveryFixtureAsTheLoaderDoes) {
    cProgramTree tree;
    // The six counts by kind add up to the number of tickets: weighted.txt has 3+1+1+1+1+1 = 8.
    // The last number is the size of one test, which can be smaller: 4 for weighted.txt.
    const std::pair<const char*, const char*> sound[] = {
        {"demo.txt", u8"OK: themes 1, tickets 1 (input 1, menu 0, numinput 0, choice 0, varinput 0, essay 0), "
                     u8"formulas 0, pictures 0, test of 1 tickets\n"},
        {"minimal.txt", u8"OK: themes 1, tickets 1 (input 1, menu 0, numinput 0, choice 0, varinput 0, essay 0), "
                        u8"formulas 0, pictures 0, test of 1 tickets\n"},
        {"weighted.txt", u8"OK: themes 3, tickets 8 (input 3, menu 1, numinput 1, choice 1, varinput 1, essay 1), "
                         u8"formulas 0, pictures 0, test of 4 tickets\n"},
        {"informatics.txt", u8"OK: themes 3, tickets 11 (input 3, menu 2, numinput 2, choice 2, varinput 1, essay 1), "
                            u8"formulas 4, pictures 0, test of 5 tickets\n"},
        {"pictures.txt", u8"OK: themes 1, tickets 3 (input 1, menu 1, numinput 1, choice 0, varinput 0, essay 0), "
                         u8"formulas 3, pictures 3, test of 3 tickets\n"},
        {"zachet_at_29.txt", u8"OK: themes 1, tickets 2 (input 1, menu 0, numinput 1, choice 0, varinput 0, essay 0), "
                             u8"formulas 0, pictures 0, test of 1 tickets\n"},
    };
    for (const auto& [file, report] : sound) {
        const sToolRun run = check(tree, kFixtures + file);
        EXPECT_EQ(run.status, 0) << file << run.err;
        EXPECT_EQ(run.out, report) << file;
    }
    // Each broken source gives its whole numbered message, one line a part, at the line of the
    // ticket, theme or tag it concerns, in the form editors read; exit status 1.
    for (const sBrokenFixture& broken : brokenFixtures()) {
        const sToolRun run = check(tree, broken.path);
        EXPECT_EQ(run.status, 1) << broken.path;
        // A refused source leaves standard output empty, so a script cannot take a partial report
        // for a good one.
        EXPECT_EQ(run.out, "") << broken.path;
        const std::string place = broken.path + (broken.line > 0 ? ":" + std::to_string(broken.line) : "");
        // The expected message is held in Windows-1251 with <br> between its parts, while the
        // checker prints UTF-8 with line feeds, so both are converted here. The comparison is for
        // equality, so an additional warning would fail it too.
        EXPECT_EQ(run.err, place + u8": ошибка: " + cp1251ToUtf8(ReplaceAll(broken.message, "<br>", "\n")) + "\n");
    }
    // A failure that only the checker's extra step meets: expanding every standard.
    const std::pair<const char*, const char*> checked[] = {
        {"broken_standard_explodes.txt", u8"(64) Невозможно сформировать список правильных ответов Тема #1 Билет #2\n(63) Ошибка при обработке ответа\n"},
    };
    for (const auto& [file, message] : checked) {
        const sToolRun run = check(tree, kFixtures + file);
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_EQ(run.out, "") << file;
        // A search, not equality: the expected text leaves out the file and line that stand before
        // the message.
        EXPECT_NE(run.err.find(message), std::string::npos) << file << "\n" << run.err;
    }
}

// One exam is read in two forms: --answers takes the container made by varnix-pack, --normalised
// the plain text. The command lines that must fail come last.
TEST(VarnixCheck, ShowsTheNormalisedSourceAndTheAcceptedAnswers) {
    cProgramTree tree;
    // One ticket of each of the six kinds, with tags in mixed case and little spacing, so that
    // normalising has something to change.
    const std::string source = utf8ToCp1251(
        u8"#ZAST #name Проба #end #end\r\n#them #nrand [1] #name Т #end\r\n"
        u8"#num 1 #{#Input #quest Город? #end #stand ({Москва,Moscow}) #end #}\r\n"
        u8"#num 2 #{#choice #show ColorRect(1,2,3) #quest #5sParis #6nLondon #end #}\r\n"
        u8"#num 3 #{#numinput #quest n #end #number [2,5] [0.1] #end #}\r\n"
        u8"#num 4 #{#varinput #size 2 #quest #3___ и #3___ #end #stand (a{b,c}) #end #stand x #end #}\r\n"
        u8"#num 5 #{#menu #size 1 #quest m #end #vars да #end #}\r\n"
        u8"#num 6 #{#essay #quest e #end #maxlength 100 #end #stand (Закон {Ома,Кирхгофа}) #end #}\r\n");
    writeBytes(tree.path("exam.txt"), source);
    // The packer is run straight from the build's tree. ASSERT, because the --answers check below
    // reads the container it makes.
    ASSERT_EQ(std::system((VARNIX_TREE_DIR "varnix-pack pack " + tree.path("exam.txt") + " " + tree.path("exam.vxt")).c_str()), 0);

    const sToolRun answers = check(tree, "--answers " + tree.path("exam.vxt"));
    EXPECT_EQ(answers.status, 0) << answers.err;
    // Standards are shown as they are compared, expanded, in lower case and without spaces:
    // (a{b,c}) gives ab and ac, and (Закон {Ома,Кирхгофа}) gives законома and законкирхгофа. The
    // number [2,5] written with a comma comes out as 2.5. Variants keep their case, marked s when
    // right and n when wrong.
    EXPECT_EQ(answers.out,
              u8"ticket 1 input\n  standard 1:\n    москва\n    moscow\n"
              u8"ticket 2 choice\n  s Paris\n  n London\n"
              u8"ticket 3 numinput\n  value 2.5 tolerance 0.1\n"
              u8"ticket 4 varinput\n  standard 1:\n    ab\n    ac\n  standard 2:\n    x\n"
              u8"ticket 5 menu\n  s  да\n"
              u8"ticket 6 essay\n  standard 1:\n    законома\n    законкирхгофа\n");

    const sToolRun normalised = check(tree, "--normalised " + tree.path("exam.txt"));
    EXPECT_EQ(normalised.status, 0);
    // Position 0 means the output starts with this text. #ZAST has become lower case, and the
    // #name inside it has become #examname.
    EXPECT_EQ(normalised.out.find(u8" #zast #examname Проба #end #end"), 0u) << normalised.out;
    // Tags are lowered and set apart by spaces, "#{#Input" becoming "#{ #input", while the
    // question keeps its capital letter.
    EXPECT_NE(normalised.out.find(u8"#{ #input #quest Город? #end"), std::string::npos);

    // An option without its file and an unknown option are usage errors, status 2. The missing
    // file below is status 1, because that command line is well formed.
    EXPECT_EQ(check(tree, "--answers").status, 2);
    EXPECT_EQ(check(tree, "--bogus " + tree.path("exam.txt")).status, 2);
    const sToolRun missing = check(tree, tree.path("none.txt"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find(u8"(10) Ошибка при чтении теста, файл:"), std::string::npos) << missing.err;
}

// Covers the options that change how a source is read and drawn, then two failures of the
// surroundings: an output that cannot be written and a folder given as the exam.
TEST(VarnixCheck, ReadsUtf8SourcesDrawsReproduciblyAndFailsWhenItsOutputIsLost) {
    cProgramTree tree;
    std::string source = u8"#zast #name Проба #end #end\r\n#them #nrand [3] #name Т #end\r\n";
    // Six menus of three variants each, with three tickets to a test, give the seed enough to
    // change for two seeds to be told apart.
    for (int k = 1; k <= 6; ++k)
        source += "#num " + std::to_string(k) + " #{#menu #size 3 #quest q" + std::to_string(k) +
                  " #end #vars a #end #varn b #end #varn c #end #}\r\n";
    writeBytes(tree.path("utf8.txt"), source);
    const sToolRun utf8 = check(tree, "--utf8 --answers --seed 7 " + tree.path("utf8.txt"));
    EXPECT_EQ(utf8.status, 0) << utf8.err;
    // The same seed must repeat the whole output byte for byte. Seed 8 below must differ from it;
    // with both seeds fixed, the outcome does not hang on chance.
    EXPECT_EQ(check(tree, "--utf8 --answers --seed 7 " + tree.path("utf8.txt")).out, utf8.out);
    EXPECT_NE(check(tree, "--utf8 --answers --seed 8 " + tree.path("utf8.txt")).out, utf8.out);
    // Read as Windows-1251, the UTF-8 bytes of the name are not the name.
    EXPECT_EQ(check(tree, "--normalised " + tree.path("utf8.txt")).out.find(u8"Проба"), std::string::npos);
    EXPECT_EQ(check(tree, "--seed x " + tree.path("utf8.txt")).status, 2);

    // On Linux each write to /dev/full fails for lack of space. Output is usually buffered, so
    // such an error may show only when it is flushed, and the checker must still notice it before
    // it exits. The shell is used here for the redirection.
    const int full = std::system((VARNIX_TREE_DIR "varnix-check " + tree.path("utf8.txt") + " --utf8 >/dev/full 2>" +
                                  tree.path("err")).c_str());
    // std::system returns a wait status, not an exit code. A checker killed by a signal becomes -1
    // and cannot pass for the expected 1.
    EXPECT_EQ(WIFEXITED(full) ? WEXITSTATUS(full) : -1, 1);
    EXPECT_NE(fileBytes(tree.path("err")).find(u8"не удалось записать в стандартный вывод"), std::string::npos);

    // A folder where an exam is expected: the numbered message and what is really there.
    std::filesystem::create_directories(tree.path("Images"));
    const sToolRun folder = check(tree, tree.path("Images"));
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find(u8"(3) Файл: " + tree.path("Images") + u8" отсутствует\nЭто каталог\n"), std::string::npos)
        << folder.err;
}

TEST(VarnixCheck, WarnsOfWhatLoadsButCannotWorkAtItsLine) {
    cProgramTree tree;
    writeBytes(tree.path("exam.txt"), utf8ToCp1251(
        u8"#estim 150 #end\r\n#zast #name W #end #end\r\n#them #nrand [0] #name A #end\r\n"
        u8"#num 1 #{#choice #show ColorRect(1,1,1) #quest q #3nabc #end #}\r\n"
        u8"#them #nrand [x] #name B #end\r\n"
        u8"#num 1 #{#input #quest q #end #stand ($) #end #}\r\n"
        u8"#num 2 #{#numinput #quest q #end #number [abc] #end #}\r\n"
        u8"#num 3 #{#varinput #size 2 #quest #2__ #2__ #end #stand a #end #}\r\n"));
    const sToolRun run = check(tree, tree.path("exam.txt"));
    EXPECT_EQ(run.status, 0) << run.err;  // warnings only
    const std::string at = tree.path("exam.txt");
    // Each warning is searched for separately, so their order is free. The count [x] is reported
    // as 0, just like [0]; with both themes giving nothing the whole test is empty, and that
    // warning has no line number.
    for (const std::string& warning : {at + u8":1: предупреждение: проходной балл 150 вне пределов 0..100",
                                       at + u8":3: предупреждение: тема A не даёт тесту ни одного билета: #nrand 0",
                                       at + u8":5: предупреждение: тема B не даёт тесту ни одного билета: #nrand 0",
                                       at + u8": предупреждение: тест не содержит ни одного билета",
                                       at + u8":4: предупреждение: у билета нет ни одного верного варианта",
                                       at + u8":6: предупреждение: единственный принимаемый ответ пустой",
                                       at + u8":7: предупреждение: значение ответа - не число: [abc]",
                                       at + u8":8: предупреждение: у поля 2 нет эталона"})
        EXPECT_NE(run.err.find(warning), std::string::npos) << warning << "\n" << run.err;

    // UTF-8 bytes read as Windows-1251 are almost never what the author meant.
    writeBytes(tree.path("utf8.txt"), u8"#zast #name Проба #end #end\r\n#them #nrand [1] #name T #end\r\n"
                                      u8"#num 1 #{#input #quest q #end #stand a #end #}\r\n");
    EXPECT_NE(check(tree, tree.path("utf8.txt")).err.find(u8"файл похож на текст в UTF-8"), std::string::npos);
    // The same file read with the right option gives no warning at all, so the hint above comes
    // from the encoding alone.
    EXPECT_EQ(check(tree, "--utf8 " + tree.path("utf8.txt")).err, "");
}

TEST(VarnixCheck, WarnsAtItsLineOfFormulaTextThatIsNotDrawnAsWritten) {
    // Each trap with the start of its warning; its right form, drawn whole, warns of nothing.
    const struct {
        const char* trap;
        // Not the whole line: it is looked for from the place where the warning of this formula
        // begins.
        const char* warning;
        // A close neighbour of the trap rather than always its rewriting: y=-(a+b) is paired with
        // y=-3.5, where a number follows the minus, and the name of 29 letters with one of 28.
        const char* right;
    } formulas[] = {
        {"b^2-4ac", u8"формула \"b^2-4ac\": \"ac\" не читается и не рисуется: число и то, что за ним, "
                    u8"соединяются знаком $ (рядом: b^2-4$ac) или * (точка)", "#v(b,2)-4$ac"},
        {"b^2", u8"формула \"b^2\": знак ^ рисуется как есть, а не степенью: степень пишется #v(b,2)", "#v(b,2)"},
        {"2 x", u8"\"x\" не читается и не рисуется: число и то, что за ним, соединяются знаком $ (рядом: 2$x)", "2*x"},
        {"-x", u8"\"x\" не читается и не рисуется: минус без числа читается один; он пишется словом: minus$x",
         "minus$x"},
        {"y=-(a+b)", u8"\"(a+b)\" не читается и не рисуется: минус без числа читается один; он пишется словом: "
                     u8"y=minus$(a+b)", "y=-3.5"},
        {"f(x)", u8"\"(x)\" не читается и не рисуется: части формулы соединяются знаком операции, рядом без знака - "
                 u8"знаком $: f$(x)", "f$(x)"},
        {"x,y", u8"\",y\" не читается и не рисуется: с этого знака не начинается ни одна часть формулы", "x%y"},
        {"a*b/c", u8"из трёх и более множителей подряд (a*b*c, a/b/c) рисуются только первые два", "|a*b|/c"},
        {"abs(x-1)", u8"abs(...) рисует только слово abs, без аргументов: модуль пишется \"x\"", "\"x-1\""},
        {"x+abcdefghijklmnopqrstuvwxyzabc", u8"имя из 29 знаков и длиннее (после @ - из 19) не рисуется",
         "x+abcdefghijklmnopqrstuvwxyzab"},
    };
    cProgramTree tree;
    std::string traps = "#zast #name W #end #end\r\n#them #nrand [1] #name A #end\r\n#num 1 #{#input #quest q\r\n";
    // Copied before the loop, while it holds just the common beginning.
    std::string right = traps;
    for (const auto& formula : formulas) {
        traps += "#math " + std::string(formula.trap) + "#end\r\n";
        // Each right form is written twice, once with spaces around it and once on a new line
        // directly before #end, so the space about a formula must not cause a warning either.
        right += "#math " + std::string(formula.right) + " #end #math \r\n" + formula.right + "#end\r\n";
    }
    traps += "#end #stand a #end #}\r\n";
    right += "#end #stand a #end #}\r\n";
    writeBytes(tree.path("traps.txt"), traps);
    writeBytes(tree.path("right.txt"), right);

    const sToolRun run = check(tree, tree.path("traps.txt"));
    EXPECT_EQ(run.status, 0) << run.err;  // warnings only: each formula is still drawn
    for (std::size_t k = 0; k < std::size(formulas); ++k) {
        const std::string place = tree.path("traps.txt") + ":" + std::to_string(4 + k) + u8": предупреждение: ";
        const std::size_t at = run.err.find(place + u8"формула \"" + formulas[k].trap + "\": ");
        EXPECT_NE(at, std::string::npos) << formulas[k].trap << "\n" << run.err;
        // Without a starting place the second search would only repeat the failure already
        // recorded.
        if (at != std::string::npos) {
            // Searching from there keeps the warning of an earlier formula from being counted for
            // this one.
            EXPECT_NE(run.err.find(formulas[k].warning, at), std::string::npos) << formulas[k].trap << "\n" << run.err;
        }
    }
    // "b^2-4ac" has two warnings, every other trap one.
    EXPECT_EQ(CountOf(run.err, u8"предупреждение: формула"), std::size(formulas) + 1) << run.err;

    const sToolRun sound = check(tree, tree.path("right.txt"));
    EXPECT_EQ(sound.status, 0) << sound.err;
    EXPECT_EQ(sound.err, "");
    // Two copies of ten right forms make 20 formulas, which shows that they were all read and not
    // passed over in silence.
    EXPECT_NE(sound.out.find("formulas " + std::to_string(2 * std::size(formulas))), std::string::npos) << sound.out;
}

// A library made by hand, not by varnix-pack: its oversized pictures are refused as the run
// refuses them, from their headers, while an allowed one beside them loads.
TEST(VarnixCheck, RefusesAnOversizedPictureOfALibraryAsTheRunDoes) {
    cProgramTree tree;
    // The widths 4096 and 4097 stand on the two sides of the limit, and a height of 8 leaves the
    // width as the sole reason for refusal.
    writeBytes(tree.path("pics.jrs"), PictureLibraryFile({{"huge.jpg", jpegClaiming(65500, 65500)},
                                                          {"wide.jpg", jpegFile(4097, 8, 0, 0, 0)},
                                                          {"fits.jpg", jpegFile(4096, 8, 0, 0, 0)}}));
    // Each call writes exam.txt anew, so a result belongs to the picture named in that call. The
    // exam gives the library by bare name, and the message expected below has its full path beside
    // the exam.
    const auto examShowing = [&](const std::string& picture) {
        writeBytes(tree.path("exam.txt"), "#bmplib pics.jrs #end\r\n#zast #name P #end #end\r\n#them #nrand [1] #name T #end\r\n"
                                          "#num 1 #{#input #quest #ris " + picture + " #end #end #stand 2 #end #}\r\n");
        return check(tree, tree.path("exam.txt"));
    };
    // Loading the allowed picture first shows that the handmade library is readable, so the
    // refusals below come from the pictures.
    EXPECT_EQ(examShowing("fits.jpg").status, 0);
    for (const auto& [picture, size] : {std::pair{"huge.jpg", "65500 x 65500"}, std::pair{"wide.jpg", "4097 x 8"}}) {
        const sToolRun run = examShowing(picture);
        EXPECT_EQ(run.status, 1) << picture;
        EXPECT_NE(run.err.find(u8"(32) Ошибка при генерации графического элемента билета."), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(u8"(36) Ошибка при обработке изображения: " + std::string(picture) + u8" из библиотеки: " +
                               tree.path("pics.jrs") + u8"\n(99) Рисунок " + picture + u8" размером " + size +
                               u8" точек больше допустимого: не более 4096 точек по стороне"),
                  std::string::npos)
            << run.err;
    }
}

}  // namespace

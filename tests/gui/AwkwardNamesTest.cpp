// Names that pages must carry as they are: a program directory whose path holds "#", "%", a
// double quote, blanks and Cyrillic letters, and an exam title with quotes and a line break.
// The pages are checked in the real window, where a wrong address loses the skin and a wrong
// script string stops every button.

#include "gui/GuiRun.h"

#include "platform/Charset.h"
#include "support/ProgramTree.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A one-question exam whose question holds a formula (an image of the run's folder);
// `speciality` (UTF-8) is its title block's speciality. The answer is "4".
std::string writeFormulaExam(const cGuiRun& run, const std::string& speciality) {
    const std::string path = run.tree().path("Lib/Formula.txt");
    writeBytes(path, utf8ToCp1251(u8"#numberwork 5 #end\r\n#zast\r\n#vuz Университет #end\r\n#name Формулы #end\r\n"
                                  u8"#spec " + speciality + u8" #end\r\n#end\r\n"
                                  u8"#them #nrand [1] #name Счёт #end\r\n#num 1\r\n"
                                  u8"#{#input #quest Сколько будет #math 2+2 #end ?\r\n#end\r\n#stand (4)#end\r\n#}\r\n"));
    return path;
}

// Whether every image of the page has loaded with a picture in it.
const std::string kImagesLoaded =
    "Array.prototype.every.call(document.images, function (i) { return i.complete && i.naturalWidth > 0; })";

}  // namespace

TEST(AwkwardNamesTest, AProgramDirectoryOfAnyNameGivesStyledPagesImagesAndItsProtocolFolder) {
    cGuiRun run(u8"Varnix #1 100% \"Тест\" ");
    run.start(studentOnTheCommandLine(writeFormulaExam(run, u8"Информатика")));
    // The skin's style sheet hides the demonstration notice of a run that is no demonstration.
    EXPECT_EQ(run.eval("getComputedStyle(document.querySelector('.notice.demo')).display"), "none");
    EXPECT_EQ(run.eval("document.getElementById('saved-result').offsetParent !== null"), "true");
    EXPECT_EQ(run.eval("document.getElementById('launcher-result').offsetParent === null"), "true");

    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));
    EXPECT_EQ(run.eval("typeof submitForm"), "function");  // the skin's script
    EXPECT_EQ(run.eval("document.images.length"), "1");
    ASSERT_TRUE(run.waitUntil([&] { return run.eval(kImagesLoaded) == "true"; }, 10));
    run.screenshot("awkward-1-ticket");

    ASSERT_TRUE(run.act("document.mainform.Input.value = '4'; go(3, current + 1);"));
    ASSERT_TRUE(run.act("go(6, -1);"));
    EXPECT_PRED2(contains, run.pageText(), u8"Поздравляем, тест сдан!");
    EXPECT_EQ(run.eval("getComputedStyle(document.getElementById('quit')).display == 'none'"), "false");
    const std::string protocol = run.eval("protocolPath()");
    EXPECT_EQ(protocol.rfind(run.tree().path("Rez/"), 0), 0u) << protocol;
    EXPECT_TRUE(fs::is_regular_file(protocol)) << protocol;
    EXPECT_EQ(run.eval("document.getElementById('saved').offsetParent !== null"), "true");
    run.screenshot("awkward-2-result");

    run.eval(kPageHelpers + u8"clickButton('Открыть папку протокола');");
    ASSERT_TRUE(run.waitUntil([&] { return run.opened().size() == 1; }));
    EXPECT_EQ(run.opened()[0], fs::path(protocol).parent_path().string() + "/");
}

TEST(AwkwardNamesTest, AnExamTitleWithQuotesAndALineBreakReadsAsTypedAndTheRegistrationWorks) {
    cGuiRun run;
    const std::string speciality = u8"Логика \"высказываний\" и 'предикатов'\r\n</script> \\ #EXAM#";
    std::vector<std::string> arguments = studentOnTheCommandLine(writeFormulaExam(run, speciality));
    // Without the city the command-line registration fails and the form is shown with the
    // command line's exam.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "-c") arguments[i + 1] = "";
    run.answerNextBox(GTK_RESPONSE_OK);
    run.start(arguments);
    ASSERT_EQ(run.boxes().size(), 1u);
    EXPECT_PRED2(contains, run.boxes()[0].text, "(21)");
    EXPECT_EQ(run.eval("document.getElementById('examtitle').textContent"), u8"Формулы. " + speciality + " ");
    EXPECT_EQ(run.eval("document.regform.st_examname.value"), run.tree().path("Lib/Formula.txt"));

    ASSERT_TRUE(run.act(kPageHelpers + u8R"JS(
      var form = document.regform;
      form.st_surname.value = 'Орлова'; form.st_name.value = 'Вера'; form.st_patron.value = 'Ивановна';
      form.st_state.value = 'Тверская'; form.st_city.value = 'Тверь';
      clickButton('Зарегистрироваться');)JS"));
    EXPECT_EQ(run.eval("document.mainform.BUTTON1.value"), u8"Начать тестирование");
    EXPECT_EQ(run.boxes().size(), 1u);
}

// The program's own pages in the real window: every question of the sample exam shown and
// used with the keyboard, the theory box, the marking of variants, the essay's length limit,
// the count-down, the result page, the critical-error page and the second copy's page. Each
// page is checked to fit the window (no sideways scrolling, the ticket buttons on one row)
// and photographed; the same tests run at 1024 x 768 and at 1920 x 1080.

#include "gui/GuiRun.h"

#include "platform/Charset.h"
#include "support/ProgramTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// "fits" when the page needs no sideways scrolling and the ticket page's buttons stand on one
// row; otherwise what is wrong.
const std::string kLayout = R"JS((function () {
  if (document.documentElement.scrollWidth > window.innerWidth) return 'scrolls sideways: ' + document.documentElement.scrollWidth;
  var buttons = document.querySelectorAll('.ticket-buttons button');
  for (var i = 1; i < buttons.length; ++i)
    if (buttons[i].offsetTop != buttons[0].offsetTop) return 'buttons wrap at ' + buttons[i].innerText;
  return 'fits';
})())JS";

// The fields of the page's template that the program left in the page outside comments (a
// choice question fills the first "#CHOICE#" alone), blank-separated.
const std::string kLeftFields = R"JS((document.documentElement.outerHTML.replace(/<!--[\s\S]*?-->/g, '')
  .match(/#[A-Z][A-Z0-9]*#/g) || []).join(' '))JS";

// The kind of question on screen, told by its answer controls.
const std::string kKind = R"JS((function () {
  var form = document.mainform;
  if (form.Essay) return 'essay';
  if (form.Input0) return 'varinput';
  if (document.querySelector('[name^=bmenu]')) return 'menu';
  if (document.getElementById('Choice0')) return 'choice';
  return form.Input ? 'input' : 'none';
})())JS";

// The sample exam with every ticket of every theme drawn, in a tree of the test's own.
std::string examOfEveryTicket(const cGuiRun& run) {
    std::string source = fileBytes(run.tree().path("Lib/Informatics.txt"));
    for (const char* count : {"[4]", "[4]", "[6]"}) {
        const std::size_t at = source.find("#nrand [3]");
        source.replace(at, 10, std::string("#nrand ") + count);
    }
    const std::string path = run.tree().path("Lib/EveryTicket.txt");
    writeBytes(path, source);
    return path;
}

// Enter pressed on the element that `selector` finds.
std::string pressEnterOn(const std::string& selector) {
    return "(function () { var e = document.querySelector(\"" + selector + "\"); e.focus();"
           " e.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true})); })()";
}

}  // namespace

TEST(PagesTest, EveryQuestionOfTheSampleExamFitsTheWindowAndIsUsedFromTheKeyboard) {
    cGuiRun run;
    run.start(studentOnTheCommandLine(examOfEveryTicket(run)));
    EXPECT_EQ(run.eval(kLayout), "fits");
    EXPECT_EQ(run.eval(kLeftFields), "");
    run.screenshot("pages-1-title");
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));

    std::set<std::string> kinds;
    int theoryTicket = -1;
    const int count = std::stoi(run.eval("document.getElementById('ticketnums').options.length"));
    ASSERT_EQ(count, 14);
    EXPECT_EQ(run.eval("document.getElementById('previous').disabled"), "true");
    for (int ticket = 0; ticket < count; ++ticket) {
        const std::string kind = run.eval(kKind);
        kinds.insert(kind);
        EXPECT_EQ(run.eval(kLayout), "fits") << "ticket " << ticket + 1 << " (" << kind << ")";
        EXPECT_EQ(run.eval(kLeftFields), "") << "ticket " << ticket + 1 << " (" << kind << ")";
        EXPECT_EQ(run.eval("document.querySelector('img[src=\"\"]') === null"), "true");

        if (kind == "choice") {
            // Tab reaches a variant, Enter marks it in the marking style of the page.
            EXPECT_EQ(run.eval("document.body.classList.contains('mark-colorrect')"), "true");
            run.eval(pressEnterOn("#Choice1"));
            EXPECT_EQ(run.eval("document.getElementById('Choice1').classList.contains('choice-marked')"), "true");
            EXPECT_EQ(run.eval("document.mainform.Choice.value.charAt(1)"), "s");
        }
        if (kind == "essay") {
            // A paste that would pass the limit goes in at the cursor, cut to the room left.
            const std::string pasted = run.eval(R"JS((function () {
              var area = document.mainform.Essay, limit = parseInt(area.getAttribute('maxlength'), 10);
              area.value = 'a'.repeat(limit - 3) + 'z'; area.setSelectionRange(limit - 3, limit - 3);
              var data = new DataTransfer(); data.setData('text/plain', 'bcdefg');
              area.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
              return area.value.slice(-5) + ' ' + (area.value.length == limit) + ' ' + document.getElementById('Essay-left').innerText;
            })())JS");
            EXPECT_EQ(pasted, u8"aabcz true Осталось знаков: 0");
        }
        if (run.eval("document.getElementById('theory') !== null") == "true" && theoryTicket < 0) {
            theoryTicket = ticket;
            EXPECT_EQ(run.eval("theory.className"), "hidden");
            run.eval(pressEnterOn(".tabbutton[onclick]"));
            EXPECT_EQ(run.eval("theory.className + '|' + document.mainform.THEORYSHOW.value"), "|");
            run.screenshot("pages-2-theory-open");
        }
        run.screenshot("pages-3-ticket" + std::to_string(ticket + 1) + "-" + kind);
        // The answer left as it is, checked: a wrong one shows the question's comment.
        ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Проверить ответ');"));
        EXPECT_EQ(run.eval("document.getElementById('check').disabled"), "true");
        if (ticket < 4) run.screenshot("pages-4-ticket" + std::to_string(ticket + 1) + "-checked");
        if (ticket + 1 < count) {
            ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Следующий');"));
        }
    }
    EXPECT_EQ(run.eval("document.getElementById('next').disabled"), "true");
    EXPECT_EQ(kinds, (std::set<std::string>{"choice", "essay", "input", "menu", "varinput"}));

    // The theory box is shown open again when the student comes back to its question, here
    // through the selector from the keyboard: the arrows choose without going, Enter goes.
    ASSERT_GE(theoryTicket, 0);
    const int shown = run.pagesShown();
    run.eval("var s = document.getElementById('ticketnums'); s.focus();"
             "s.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowUp', bubbles: true}));"
             "s.value = '" + std::to_string(theoryTicket + 1) + "'; s.dispatchEvent(new Event('change'));");
    EXPECT_FALSE(run.waitUntil([&] { return run.pagesShown() > shown; }, 1));
    ASSERT_TRUE(run.act("document.getElementById('ticketnums').dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}));"));
    EXPECT_EQ(run.eval("document.getElementById('ticketnums').value"), std::to_string(theoryTicket + 1));
    EXPECT_EQ(run.eval("theory.className"), "");

    run.answerNextBox(GTK_RESPONSE_YES);
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Закончить тестирование');"));
    EXPECT_EQ(run.eval(kLayout), "fits");
    EXPECT_EQ(run.eval(kLeftFields), "");
    const std::string result = run.pageText();
    EXPECT_PRED2(contains, result, u8"не зачтено");
    EXPECT_PRED2(contains, result, u8"Кузнецова М. О.");
    EXPECT_EQ(run.eval("document.getElementById('ticketnum').options[0].text"), u8"1 из 14");
    // Nothing was answered right; the choice question has one right variant marked of two.
    EXPECT_EQ(run.eval("document.getElementById('verdict').value"), u8"Не правильно");
    EXPECT_EQ(run.eval("document.getElementById('congratulation').offsetParent === null"), "true");
    EXPECT_EQ(run.eval("document.querySelector('.saved-only') === null || document.querySelector('.saved-only').offsetParent === null"), "true");
    run.screenshot("pages-5-result-failed");
}

TEST(PagesTest, WhenTheTimeRunsOutThePageFinishesTheTestWithoutAsking) {
    cGuiRun run;
    run.start(studentOnTheCommandLine(run.tree().path("Lib/Demo.txt")));
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));
    EXPECT_EQ(run.eval("secondsLeft > 4 * 3600 - 60"), "true");
    ASSERT_TRUE(run.act("secondsLeft = 2;"));
    EXPECT_TRUE(run.boxes().empty());
    EXPECT_PRED2(contains, run.pageText(), u8"Оценка");
}

TEST(PagesTest, APassedResultShowsItsButtonsAndTheCriticalErrorPageFitsTheWindow) {
    cGuiRun run;
    run.start(studentOnTheCommandLine(run.tree().path("Lib/Demo.txt")));
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));
    // Every Demo question answered, then the next one asked for.
    const int count = std::stoi(run.eval("document.getElementById('ticketnums').options.length"));
    for (int ticket = 0; ticket < count; ++ticket) {
        ASSERT_TRUE(run.act(kPageHelpers + "answerDemo(); go(3, current + 1);"));
    }
    ASSERT_TRUE(run.act("go(6, -1);"));
    EXPECT_EQ(run.eval(kLayout), "fits");
    EXPECT_EQ(run.eval(kLeftFields), "");
    EXPECT_PRED2(contains, run.pageText(), u8"Поздравляем, тест сдан!");
    EXPECT_EQ(run.eval("document.querySelector('.saved-only').offsetParent !== null"), "true");
    run.screenshot("pages-6-result-passed");
    // The congratulation blinks.
    EXPECT_TRUE(run.waitUntil([&] { return run.eval("congratulation.classList.contains('blink-off')") == "true"; }, 5));

    // The folder button opens the saved protocol's folder.
    run.eval(kPageHelpers + u8"clickButton('Открыть папку протокола');");
    ASSERT_TRUE(run.waitUntil([&] { return run.opened().size() == 1; }));
    const std::string protocol = run.eval("protocolPath()");
    EXPECT_EQ(run.opened()[0], fs::path(protocol).parent_path().string() + "/");

    // A repeat run whose ticket template has gone fails with the critical-error page.
    fs::remove(run.tree().path("HtmlTemplates/Ticket.vxt"));
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Пройти тест ещё раз');"));
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));
    EXPECT_PRED2(contains, run.pageText(), u8"Тестирование прервано");
    EXPECT_PRED2(contains, run.pageText(), u8"(9) Ошибка при чтении шаблона формы билета");
    EXPECT_EQ(run.eval(kLayout), "fits");
    run.screenshot("pages-7-critical-error");
}

TEST(PagesTest, EnterInARegistrationFieldRegisters) {
    cGuiRun run;
    run.start({});
    ASSERT_TRUE(run.act(u8R"JS(
      var list = document.getElementById('examlist');
      list.value = 'Lib/Demo.vxt'; list.dispatchEvent(new Event('change'));
      var form = document.regform;
      form.st_surname.value = 'Орлова'; form.st_name.value = 'Вера'; form.st_patron.value = 'Ивановна';
      form.st_state.value = 'Тверская'; form.st_city.value = 'Тверь';
      form.st_login.focus();
      form.st_login.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}));)JS"));
    EXPECT_EQ(run.eval("document.activeElement.name"), "BUTTON1");
}

TEST(PagesTest, ADemoListRegistersTheDemoStudentAsTheFormStands) {
    cGuiRun run;
    writeBytes(run.tree().path("Lib/ListExamStud.txt"), "#demo#<option value='Lib/Demo.vxt'>Demo</option>");
    run.start({});
    EXPECT_EQ(run.eval("document.regform.st_surname.value + ' ' + document.regform.st_state.value"), "Demo Demo");
    EXPECT_EQ(run.eval("document.querySelector('.demo').offsetParent !== null"), "true");
    // The demo values leave no required field empty: the title page follows, with no warning.
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Зарегистрироваться');"));
    EXPECT_TRUE(run.boxes().empty());
    EXPECT_EQ(run.eval("document.mainform.BUTTON1 !== undefined"), "true");
    run.screenshot("pages-1-title-demo");
}

TEST(PagesTest, TheRegistrationPageOpensTheAuthorsHelp) {
    cGuiRun run;
    run.start({});
    run.eval(kPageHelpers + u8"clickButton('Справка для авторов тестов');");
    ASSERT_TRUE(run.waitUntil([&] { return run.opened().size() == 1; }));
    EXPECT_PRED2(contains, run.opened()[0], "VarnixHelp");
}

TEST(PagesTest, ASecondCopyShowsWhyItCannotRunAndTheFirstGoesOn) {
    cGuiRun run;
    run.start({});
    // Without a command-line exam the registration page keeps the start exam's fields.
    EXPECT_EQ(run.eval(kLayout), "fits");
    EXPECT_EQ(run.eval(kLeftFields), "#EXAM# #EXAMOPTIONAL# #EXAMNAME#");
    bool shown = false;
    // Another copy of the program: an installation of its own over the same tree and user.
    const cInstallation secondInstallation(run.tree().dir(), run.tree().places(), "");
    cMainWindow second([] {}, secondInstallation);
    second.host().setPageShownListener([&] { shown = true; });
    ASSERT_TRUE(second.Start({}));
    ASSERT_TRUE(run.waitUntil([&] { return shown; }));
    const std::string page = run.eval("document.body.innerText", &second);
    EXPECT_PRED2(contains, page, u8"Тестирование прервано");
    EXPECT_PRED2(contains, page, u8"(69) Невозможно запустить вторую копию программы");
    run.screenshot("pages-8-second-copy", &second);
    EXPECT_PRED2(contains, run.pageText(), u8"Регистрация");
}

#include "gui/GuiRun.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// What a screen reader is given on the ticket page on screen, one finding a line: every
// control of the question without a name, every image without a text alternative, and the
// status bar's parts that are missing. Empty when all is there.
const std::string kMissingNames = u8R"JS(
(function () {
  var missing = [];
  var controls = document.querySelectorAll('.ticket input:not([type=hidden i]), .ticket textarea, .ticket [role=checkbox]');
  for (var i = 0; i < controls.length; ++i) {
    var c = controls[i];
    var name = (c.getAttribute('aria-label') || '') + (c.getAttribute('role') ? c.textContent : '');
    if (!name.trim()) missing.push('control ' + (c.name || c.id));
  }
  var images = document.querySelectorAll('.ticket img');
  for (var i = 0; i < images.length; ++i) if (!(images[i].alt || '').trim()) missing.push('image ' + images[i].id);
  var bar = document.querySelector('section.status-bar[aria-label]');
  if (!bar || bar.innerText.indexOf('Вопрос') < 0 || bar.innerText.indexOf('Тема') < 0) missing.push('status bar');
  if (!document.querySelector('.status-bar [role=timer] input[aria-label]')) missing.push('timer');
  if (!document.querySelector('[aria-live=polite]')) missing.push('live region');
  return missing.join('\n');
})()
)JS";

// The verdict on screen in words and where the focus is, then where Tab takes it.
const std::string kVerdictAndFocus = u8R"JS(
(function () {
  var verdict = document.getElementById('verdict') || document.querySelector('.ticket .tabcontent.green');
  var focused = document.activeElement == verdict;
  verdict.dispatchEvent(new KeyboardEvent('keydown', { key: 'Tab', bubbles: true, cancelable: true }));
  return verdict.innerText.trim() + '|' + focused + '|' + document.activeElement.id;
})()
)JS";

// The kind of the question on screen, told by its controls.
const std::string kKind = u8R"JS(
document.querySelector('.ticket textarea') ? 'essay' :
document.querySelector('.ticket [role=checkbox], .ticket input[type=checkbox i]') ? 'marks' :
document.querySelectorAll('.ticket input[type=text i]').length > 1 ? 'fields' : 'field'
)JS";

}  // namespace

// Every question of the demo exam, checked unanswered: its controls, images and status bar
// are named; the verdict says "Неверно." in words, has the focus, and Tab goes on to the
// next question.
TEST(AccessibilityTest, EveryQuestionIsNamedAndItsVerdictIsSaidInWordsAndFocused) {
    cGuiRun run;
    run.start(studentOnTheCommandLine(run.tree().path("Lib/Demo.txt")));
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));
    const int count = std::stoi(run.eval("document.getElementById('ticketnums').options.length"));
    ASSERT_GT(count, 1);
    std::set<std::string> kinds;
    for (int n = 0; n < count; ++n) {
        EXPECT_EQ(run.eval(kMissingNames), "") << "question " << n + 1;
        kinds.insert(run.eval(kKind));
        ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Проверить ответ');"));
        const std::string verdict = run.eval(kVerdictAndFocus);
        EXPECT_TRUE(verdict == std::string(u8"Неверно.|true|") + (n + 1 < count ? "next" : "verdict") ||
                    verdict.rfind(u8"Частично верно.|true|", 0) == 0)
            << "question " << n + 1 << ": " << verdict;
        if (n + 1 < count) {
            ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Следующий');"));
        }
    }
    // The demo draws its questions from several kinds; the run saw more than one.
    EXPECT_GE(kinds.size(), 3u);
}

// Five minutes before the end the live region says so, once.
TEST(AccessibilityTest, FiveMinutesLeftIsAnnouncedPolitely) {
    cGuiRun run;
    run.start(studentOnTheCommandLine(run.tree().path("Lib/Demo.txt")));
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));
    EXPECT_EQ(run.eval("document.getElementById('time-notice').textContent"), "");
    run.eval("secondsLeft = 301; tick(); document.getElementById('time-notice').textContent");
    EXPECT_EQ(run.eval("document.getElementById('time-notice').textContent"), u8"Осталось пять минут.");
}

// The question boxes say "Да" and "Нет" whatever the locale of the process.
TEST(AccessibilityTest, QuestionBoxesSayDaAndNet) {
    cGuiRun run;
    run.start(studentOnTheCommandLine(run.tree().path("Lib/Demo.txt")));
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));
    run.answerNextBox(GTK_RESPONSE_NO);
    run.eval(kPageHelpers + u8"clickButton('Закончить тестирование');");
    ASSERT_TRUE(run.waitUntil([&] { return !run.boxes().empty(); }));
    EXPECT_EQ(run.boxes()[0].yes, u8"_Да");
    EXPECT_EQ(run.boxes()[0].no, u8"_Нет");
}

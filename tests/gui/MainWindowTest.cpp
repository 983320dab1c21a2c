// The desktop program's window over real WebKitGTK: whole exams driven as a student does,
// the close query, the page-script operations and which pages may call them, and the
// browser host's own rules. Screenshots of every page go to the build's screenshots folder.

#include "gui/GuiRun.h"

#include "gui/PageActions.h"
#include "platform/Charset.h"
#include "platform/ProgramDir.h"
#include "support/ProgramTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads the total from the page's counter line: "Вопрос 1 из 7" gives 7, the second captured
// number. A page without the counter gives 0, which the caller must treat as "no ticket on
// screen".
int ticketCount(const std::string& pageText) {
    std::smatch match;
    const std::regex counter(u8"Вопрос (\\d+) из (\\d+)");
    return std::regex_search(pageText, match, counter) ? std::stoi(match[2]) : 0;
}

// Answers every ticket of the Demo exam on screen: the answer typed, checked, then the next.
void answerEveryTicket(cGuiRun& run, const std::string& screenshotPrefix) {
    const int count = ticketCount(run.pageText());
    // A fatal assertion in this helper leaves only the helper; the calling test goes on with its
    // next line. Without this check a page with no counter would pass as an exam of zero tickets.
    ASSERT_GT(count, 0) << run.pageText();
    for (int ticket = 0; ticket < count; ++ticket) {
        // Answering and checking share one script because the check brings a new page: act()
        // returns once that page is shown, and the next button is then pressed on it.
        ASSERT_TRUE(run.act(kPageHelpers + u8"answerDemo(); clickButton('Проверить ответ');"));
        if (ticket < 2) run.screenshot(screenshotPrefix + "-ticket" + std::to_string(ticket + 1) + "-checked");
        // The last ticket stays on its checked page. With three tickets the next button is pressed
        // twice, after the first and the second.
        if (ticket + 1 < count) {
            ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Следующий');"));
        }
    }
}

// Walks "Rez" with its subfolders, since a protocol may lie in a folder of its own. The order of
// the files is unspecified, so index 0 means something only once the size is known to be 1. The
// folder must exist or the iterator throws; cGuiRun creates it.
std::vector<fs::path> savedProtocols(const cGuiRun& run) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(run.tree().path("Rez")))
        if (entry.path().extension() == ".rez") files.push_back(entry.path());
    return files;
}

}  // namespace

TEST(MainWindowTest, AStudentOfTheExamListRegistersTakesTheDemoExamAndQuitsFromTheResultPage) {
    cGuiRun run;
    // With no arguments nobody is registered yet, so the first page is the registration form and
    // not the title page.
    run.start({});
    EXPECT_STREQ(gtk_window_get_title(run.window().window()), u8"Система тестирования знаний KARVO v2.2.1");
    EXPECT_PRED2(contains, run.pageText(), u8"Регистрация");
    run.screenshot("list-1-registration");

    // Setting a list's value from script fires no event, so "change" is dispatched by hand for the
    // page to notice the chosen exam.
    ASSERT_TRUE(run.act(kPageHelpers + u8R"JS(
      var list = document.getElementById('examlist');
      list.value = 'Lib/Demo.vxt'; list.dispatchEvent(new Event('change'));
      var form = document.regform;
      form.st_surname.value = 'Иванова'; form.st_name.value = 'Анна'; form.st_patron.value = 'Петровна';
      form.st_birthdate.value = '01.02.2003'; form.st_state.value = 'Московская'; form.st_city.value = 'Дубна';
      form.st_login.value = 'ivanova';
      clickButton('Зарегистрироваться');)JS"));
    EXPECT_EQ(run.eval("document.mainform.BUTTON1.value"), u8"Начать тестирование");
    run.screenshot("list-2-title");

    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));
    EXPECT_PRED2(contains, run.pageText(), u8"Вопрос 1 из");
    run.screenshot("list-3-ticket1");
    answerEveryTicket(run, "list-3");

    // Finishing asks first; Yes gives the result page and saves the passed result.
    run.answerNextBox(GTK_RESPONSE_YES);
    // The answer was queued beforehand because the box opens while act() is still waiting: the
    // timer of cGuiRun answers it from inside that wait. With an empty queue a question is
    // answered No and recorded as a failure.
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Закончить тестирование');"));
    ASSERT_EQ(run.boxes().size(), 1u);
    EXPECT_EQ(run.boxes()[0].caption, u8"Выбор");
    EXPECT_EQ(run.boxes()[0].text, u8"Вы уверены что хотите закончить тестирование и получить результат?");
    const std::string result = run.pageText();
    EXPECT_PRED2(contains, result, u8"Результат тестирования");
    EXPECT_PRED2(contains, result, u8"Иванова");
    EXPECT_EQ(savedProtocols(run).size(), 1u);
    run.screenshot("list-4-result");

    // The mail button opens the mail client's compose window with the saved protocol.
    run.eval(kPageHelpers + u8"clickButton('Отправить протокол');");
    // The tool runs as a process of its own and writes its log after the script has returned, so
    // the test waits for the line before reading it.
    ASSERT_TRUE(run.waitUntil([&] { return run.opened("xdg-email").size() == 1; }));
    // The recording tool joins its arguments with blanks, so the log line is the whole command
    // line. The protocol's path is taken from the disk, as the test does not fix the file's name.
    EXPECT_EQ(run.opened("xdg-email")[0], "--utf8 --attach " + savedProtocols(run)[0].string() + " rez@delko.example.org");
    EXPECT_EQ(run.boxes().size(), 1u);

    // Leaving shows no further page, so act() would run into its time-out; the test waits for the
    // window's end callback instead.
    run.eval(kPageHelpers + u8"clickButton('Выход');");
    EXPECT_TRUE(run.waitUntil([&] { return run.ended(); }));
}

TEST(MainWindowTest, AStudentOfTheCommandLineGetsTheTitlePageEnlargesTheTextAndAsksForHelp) {
    cGuiRun run;
    run.start({"-ln", u8"Петров", "-fn", u8"Иван", "-pt", u8"Сергеевич", "-l", "petrov", "-c", u8"Город", "-tp",
               run.tree().path("Lib/Demo.txt")});
    // The command line has already registered the student, so the first page is the title page
    // with its start button.
    EXPECT_EQ(run.eval("document.mainform.BUTTON1.value"), u8"Начать тестирование");
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));
    run.screenshot("student-1-ticket1");

    // parseInt drops the unit, so "16px" is read as 16. The size comes from the element's inline
    // style; if none were set, the text would be "NaN" and std::stoi would throw.
    const auto fontSize = [&] { return std::stoi(run.eval("parseInt(document.querySelector('.ticket').style.fontSize)")); };
    const int before = fontSize();
    ASSERT_TRUE(run.act(kPageHelpers + "clickButton('A+');"));
    EXPECT_EQ(fontSize(), before + 2);
    EXPECT_PRED2(contains, run.pageText(), u8"Вопрос 1 из");
    run.screenshot("student-2-larger-text");
    // The doubled backslash leaves the escape to JavaScript, which turns it into the minus sign
    // U+2212. The button's label holds that character, and a plain hyphen would not match it.
    ASSERT_TRUE(run.act(kPageHelpers + "clickButton('A\\u2212');"));
    EXPECT_EQ(fontSize(), before);

    // The ticket page's help button opens the students' help file (its record written first).
    writeBytes(run.tree().path("Varnix.chm"), "<html><body>Справка для студентов</body></html>");
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Справка');"));
    // The open action is started, not waited for: its record may come a moment later.
    ASSERT_TRUE(run.waitUntil([&] { return !run.opened().empty(); }));
    EXPECT_EQ(run.opened(), std::vector<std::string>{run.tree().path("Varnix.chm")});
}

TEST(MainWindowTest, ClosingDuringTheTestAsksAndYesFinishesAndSavesTheProtocol) {
    cGuiRun run;
    run.start({"-ln", u8"Сидоров", "-fn", u8"Пётр", "-pt", u8"Ильич", "-l", "sidorov", "-c", u8"Город", "-tp",
               run.tree().path("Lib/Demo.txt")});
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));
    answerEveryTicket(run, "close");

    // No comes first, to show that the window stays open and nothing is saved; only then can the
    // same run be closed with Yes.
    run.answerNextBox(GTK_RESPONSE_NO);
    run.close();
    // No wait is needed here: close() hands the event straight to GTK, and the box is opened and
    // answered before the call returns.
    ASSERT_EQ(run.boxes().size(), 1u);
    EXPECT_EQ(run.boxes()[0].text, u8"Вы уверены что хотите закончить без просмотра результата?");
    EXPECT_EQ(run.boxes()[0].type, GTK_MESSAGE_QUESTION);
    EXPECT_FALSE(run.ended());
    EXPECT_TRUE(savedProtocols(run).empty());

    run.answerNextBox(GTK_RESPONSE_YES);
    run.close();
    EXPECT_TRUE(run.ended());
    EXPECT_EQ(savedProtocols(run).size(), 1u);
}

TEST(MainWindowTest, AClosingWhileARequestIsAnsweredIsAskedOnceTheNextPageIsShown) {
    cGuiRun run;
    run.start(studentOnTheCommandLine(run.tree().path("Lib/Demo.txt")));
    // The host writes the request's address into the address field as it takes the request
    // up; a close put into the event queue then arrives while the request is answered.
    struct sCloseLater {
        // Shared with the signal handler through a plain pointer. `put` limits the test to one
        // close, however often the address field changes.
        GtkWidget* window;
        bool put = false;
    } closeLater{GTK_WIDGET(run.window().window())};
    // The plus sign turns the lambda into a plain function pointer, which G_CALLBACK can cast;
    // this works only because the lambda captures nothing, so its state travels in the data
    // pointer.
    const gulong watch = g_signal_connect(
        run.window().addressField(), "changed", G_CALLBACK(+[](GtkEditable*, gpointer data) {
            auto* close = static_cast<sCloseLater*>(data);
            if (close->put) return;
            close->put = true;
            GdkEvent* event = gdk_event_new(GDK_DELETE);
            // gdk_event_free drops a reference to the event's window, so the event needs one of
            // its own. Without it the window would lose a reference that others hold.
            event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(close->window)));
            // Queues a copy of the event for a later turn of the main loop, unlike
            // cGuiRun::close(), which handles it at once. The original can therefore be freed
            // right away.
            gdk_event_put(event);
            gdk_event_free(event);
        }),
        &closeLater);
    run.answerNextBox(GTK_RESPONSE_YES);
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));
    g_signal_handler_disconnect(run.window().addressField(), watch);
    ASSERT_TRUE(closeLater.put);
    // The close is held back until the page is shown, so the end may come after act() has
    // returned.
    ASSERT_TRUE(run.waitUntil([&] { return run.ended(); }, 10));
    ASSERT_EQ(run.boxes().size(), 1u);
    EXPECT_EQ(run.boxes()[0].text, u8"Вы уверены что хотите закончить без просмотра результата?");
    EXPECT_PRED2(contains, run.pageText(), u8"Вопрос 1 из");  // the answer was shown first
}

TEST(MainWindowTest, ALauncherRunSavesNothingAndItsPagesSaySo) {
    // The process id keeps test processes that run at the same time from using the same section
    // name.
    const std::string section = "varnix-gui-test-" + std::to_string(getpid());
    const int fd = shm_open(("/" + section).c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    // A new shared memory object has length zero, so it must be given its size before the program
    // maps it.
    ASSERT_EQ(ftruncate(fd, 0x100000), 0);
    // Closing the descriptor leaves the object in place under its name, by which the program is
    // told to find it.
    close(fd);
    // The name outlives the process unless it is unlinked, so a destructor does it, even when an
    // assertion leaves the test early. Declared before `run`, it goes after the window has.
    struct sUnlink {
        std::string name;
        ~sUnlink() { shm_unlink(name.c_str()); }
    } unlinkAtEnd{"/" + section};

    cGuiRun run;
    std::vector<std::string> arguments = studentOnTheCommandLine(run.tree().path("Lib/Demo.txt"));
    arguments.insert(arguments.end(), {"-sm", section});
    run.start(arguments);
    // offsetParent is null for an element that is not displayed, so these two lines tell which of
    // the title page's two notices the student sees.
    EXPECT_EQ(run.eval("document.getElementById('saved-result').offsetParent === null"), "true");
    EXPECT_EQ(run.eval("document.getElementById('launcher-result').offsetParent !== null"), "true");
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));
    const int count = std::stoi(run.eval("document.getElementById('ticketnums').options.length"));
    for (int ticket = 0; ticket < count; ++ticket) {
        // Sends the answer and asks for the next ticket in one request, so each ticket takes one
        // page load where answerEveryTicket() waits for a checked page as well.
        ASSERT_TRUE(run.act(kPageHelpers + "answerDemo(); go(3, current + 1);"));
    }
    // Asks for the result directly, without the question box of the finish button. No answer is
    // queued, so a box here would be recorded as a failure.
    ASSERT_TRUE(run.act("go(6, -1);"));
    EXPECT_PRED2(contains, run.pageText(), u8"Поздравляем, тест сдан!");
    EXPECT_EQ(run.eval("protocolPath()"), "");
    EXPECT_FALSE(contains(run.pageText(), u8"сохранён в файле"));
    // Here the element must be missing from the page altogether; on the title page above it was
    // enough that the notice was not displayed.
    EXPECT_EQ(run.eval("document.querySelector('.saved-only') === null"), "true");
    run.screenshot("launcher-result");
}

TEST(MainWindowTest, ClosingOnTheRegistrationPageAsksNothing) {
    cGuiRun run;
    run.start({});
    // No answer is queued, so a question at this point would fail the test by itself, besides
    // showing up in boxes().
    run.close();
    EXPECT_TRUE(run.ended());
    EXPECT_TRUE(run.boxes().empty());
}

TEST(MainWindowTest, TheRegistrationHelpOpensOnceThePageIsShownAgain) {
    cGuiRun run;
    run.start({});
    // act() succeeds only if the host shows a page again, so this line checks that the request for
    // help is answered with a page and not just with a started viewer.
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Справка');"));
    EXPECT_PRED2(contains, run.pageText(), u8"Регистрация");
    // The open action is started, not waited for: its record may come a moment later.
    ASSERT_TRUE(run.waitUntil([&] { return !run.opened().empty(); }));
    EXPECT_EQ(run.opened(), std::vector<std::string>{run.tree().path("Varnix.chm")});
}

TEST(MainWindowTest, PageScriptOperationsOpenHelpLibraryFilesFoldersAndWebAddresses) {
    cGuiRun run;
    run.start({});
    const std::string lib = run.tree().path("Lib/");
    fs::create_directories(run.tree().path(u8"Rez/Петров И.С."));

    // The argument does not matter: the authors' help is opened whatever the page passes.
    run.eval("window.external.ShowHelp('anything')");
    run.eval("window.external.Browse('Demo.txt')");
    run.eval("window.external.Browse('http://www.delko.example/a?b=1&c=2')");
    run.eval("window.external.Browse('https://www.delko.example/guide#links')");
    // Only the folder was created, not "Demo.rez" in it: the folder is opened even though the file
    // is missing. The next call names a folder that does not exist and opens nothing, so six calls
    // leave five log lines.
    run.eval("window.external.OpenFileFolder('file://" + run.tree().path(u8"Rez/Петров И.С./Demo.rez") + "')");
    run.eval("window.external.OpenFileFolder('file:///nonexistent/folder/x.rez')");
    ASSERT_TRUE(run.waitUntil([&] { return run.opened().size() == 5; }));
    EXPECT_EQ(run.opened(), (std::vector<std::string>{run.tree().path("VarnixHelp.chm"), lib + "Demo.txt",
                                                      "http://www.delko.example/a?b=1&c=2",
                                                      "https://www.delko.example/guide#links",
                                                      run.tree().path(u8"Rez/Петров И.С./")}));

    // Names outside "Lib" are refused like missing files, with the full path under "Lib".
    for (const std::string name : {"../Varnix.ini", "/etc/passwd", "Missing.txt", "xhttp://a", "xhttps://a"}) {
        // Each refused name shows one box and so uses up one queued answer. The last two names
        // merely contain a web scheme after an "x"; they are treated as file names and not as
        // addresses.
        run.answerNextBox(GTK_RESPONSE_OK);
        run.eval("window.external.Browse('" + name + "')");
    }
    ASSERT_TRUE(run.waitUntil([&] { return run.boxes().size() == 5; }));
    EXPECT_EQ(run.boxes()[0].caption, u8"Ошибка");
    // The name is appended to the library folder as given, without resolving "..", so the user
    // sees the name the page asked for.
    EXPECT_EQ(run.boxes()[0].text, u8"Файл '" + lib + u8"../Varnix.ini' не найден.");
    EXPECT_EQ(run.boxes()[1].text, u8"Файл '" + lib + u8"/etc/passwd' не найден.");
    EXPECT_EQ(run.opened().size(), 5u);

    // An unknown name fails in the page; the program is not asked.
    EXPECT_PRED2(contains, run.eval("window.external.DeleteAll('x')"), "error");
    EXPECT_EQ(run.eval("typeof window.external.Browse"), "function");
}

TEST(MainWindowTest, APageFromElsewhereBrowsesOnAndReachesNoOperation) {
    cGuiRun run;
    run.start({});
    writeBytes(run.tree().path("www2/index.htm"), "<html><body><a id=next href='second.htm'>next</a></body></html>");
    writeBytes(run.tree().path("www2/second.htm"), "<html><body>second</body></html>");

    // The address bar takes the home address in any of its forms to the local copy of the site.
    gtk_entry_set_text(run.window().addressField(), "www.delko.example/");
    // Activating the entry does what pressing Enter in it does.
    gtk_widget_activate(GTK_WIDGET(run.window().addressField()));
    // The wait looks at the page's text: the registration page reads differently, so it cannot end
    // before the new page is there.
    ASSERT_TRUE(run.waitUntil([&] { return run.eval("document.body.innerText") == "next"; }));
    EXPECT_FALSE(run.window().host().ownPage());

    // The script's own result is not read, since it may fail in the page. What counts is that no
    // tool was started and no box shown, which is checked at the end.
    run.eval("window.external.Browse('Demo.txt'); window.external.ShowHelp('')");
    // Its links are followed as in a browser, not sent to the exam run.
    run.eval("document.getElementById('next').click()");
    ASSERT_TRUE(run.waitUntil([&] { return run.eval("document.body.innerText") == "second"; }));
    EXPECT_TRUE(run.opened().empty());
    EXPECT_TRUE(run.boxes().empty());
}

TEST(MainWindowTest, NewWindowsAreRefused) {
    cGuiRun run;
    run.start({});
    // Counts the top-level windows of the whole process, so a window opened by the view would show
    // up even without a handle to it. Only the list is freed; the windows belong to GTK.
    const auto windowCount = [] {
        GList* windows = gtk_window_list_toplevels();
        const unsigned count = g_list_length(windows);
        g_list_free(windows);
        return count;
    };
    const unsigned before = windowCount();
    // window.open returns null when no window was made, so the page itself learns of the refusal.
    EXPECT_EQ(run.eval("window.open('about:blank') === null"), "true");
    EXPECT_EQ(run.eval("window.open('second.htm', '_blank') === null"), "true");
    EXPECT_EQ(windowCount(), before);
    EXPECT_TRUE(run.window().host().ownPage());
}

TEST(MainWindowTest, AShownPageEndsAtItsClosingTagAndPlacesTheProgressBarOverProgressImg) {
    cGuiRun run;
    run.start({});
    // The listener is added after the first page is shown, so the count covers only the page given
    // to showPage() below.
    int scrolled = 0;
    run.window().host().addScrollListener([&] { ++scrolled; });
    const int before = run.pagesShown();
    run.window().host().showPage(
        "<html><body style='margin:0;height:3000px'><div style='position:absolute;left:40px;top:30px'>"
        "<img id='ProgressImg' style='display:block;margin-left:10px;width:300px;height:20px'></div>"
        "</body></html><p id='after'>after</p>");
    ASSERT_TRUE(run.waitUntil([&] { return run.pagesShown() > before; }));
    // An HTML parser would move a paragraph found after the closing tag into the body. Its absence
    // shows that the host cut the text there before loading it.
    EXPECT_EQ(run.eval("document.getElementById('after') === null"), "true");
    EXPECT_TRUE(run.window().host().progressPlaced());
    // The bar's start is the block's left of 40 plus the image's margin of 10, so 50; its top is
    // the block's 30 with no margin added. The body's own margin is zero and shifts neither.
    EXPECT_EQ(gtk_widget_get_margin_start(run.window().progressBar()), 50);
    EXPECT_EQ(gtk_widget_get_margin_top(run.window().progressBar()), 30);
    EXPECT_EQ(scrolled, 1);

    run.eval("window.scrollTo(0, 200)");
    ASSERT_TRUE(run.waitUntil([&] { return run.window().host().scrollPosition().top == 200; }));
    // One scroll may be reported in several steps, so only a lower bound is checked. The page is
    // 3000 pixels high so that it can be scrolled by 200 at all.
    EXPECT_GE(scrolled, 2);
}

// Which names "Browse" may open: files of "Lib" only.
TEST(PageActionsTest, ALibraryFileIsOnlyAFileInsideLib) {
    cProgramTree tree;
    writeBytes(tree.path("Lib/Demo.txt"), "x");
    writeBytes(tree.path("Lib/sub/Pictures.txt"), "x");
    writeBytes(tree.path("Secret.txt"), "x");
    fs::create_symlink(tree.path("Secret.txt"), tree.path("Lib/Link.txt"));
    // "sub/../Demo.txt" leads to an existing library file and is still refused, as is a link
    // inside "Lib" whose target lies outside. "Pictures.txt" shows that subfolders are not
    // searched, "Dem" that a beginning is not enough, and "sub" that a folder is no file.
    const struct {
        const char* name;
        bool opens;
    } cases[] = {
        {"Demo.txt", true},        {"sub/Pictures.txt", true}, {"Pictures.txt", false}, {"../Secret.txt", false},
        {"sub/../Demo.txt", false}, {"..", false},              {"/etc/passwd", false},  {"Link.txt", false},
        {"sub", false},             {"", false},                {"Dem", false},
    };
    for (const auto& c : cases) EXPECT_EQ(libraryFile(tree.installation().libraryDir(), c.name).has_value(), c.opens) << c.name;
    EXPECT_EQ(libraryFile(tree.installation().libraryDir(), "Demo.txt"), tree.path("Lib/Demo.txt"));
}

TEST(PageActionsTest, TheAddressBarTakesTheHomeAddressInItsThreeFormsToTheLocalSite) {
    cProgramTree tree;
    // cPageActions needs a dialogs object, and this one shows nothing and answers No, so the test
    // runs without a window or a display.
    class cNoDialogs : public cDialogs {
        void showMessage(const std::string&, const std::string&, eBoxIcon) override {}
        bool askYesNo(const std::string&, const std::string&) override { return false; }
    } dialogs;
    const sShellSettings settings = loadShellSettings(tree.installation());
    const cPageActions actions(dialogs, settings, tree.installation());
    const std::string local = "file://" + tree.path("www2/index.htm");
    EXPECT_EQ(actions.addressBarTarget("http://www.delko.example"), local);
    EXPECT_EQ(actions.addressBarTarget("http://www.delko.example/"), local);
    EXPECT_EQ(actions.addressBarTarget("www.delko.example"), local);
    EXPECT_EQ(actions.addressBarTarget("delko.example/"), local);
    EXPECT_EQ(actions.addressBarTarget(""), "about:blank");
    // Any other address passes through unchanged; only the forms of the home address are replaced
    // by the local file.
    EXPECT_EQ(actions.addressBarTarget("http://other.example/"), "http://other.example/");
}

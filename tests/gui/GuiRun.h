#pragma once
// A run of the real main window for a test: a program tree of its own (settings, templates,
// skin, sample exams; no helps), the desktop's XDG folders of the tests' own (no application
// until a test adds one), recording stand-ins for xdg-open and xdg-email first on PATH, and
// helpers that drive pages as a student does, through the page's own elements and scripts,
// and answer the GTK message boxes the program shows. Every wait has a time-out and returns
// on the event it waits for; nothing sleeps.

#include "gui/MainWindow.h"
#include "support/ProgramTree.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

// Page script the tests put in front of their own: clickButton(text) presses the button that
// shows `text` through its own handler; answerDemo() gives the right answer of the Demo
// question on screen as a student would, typed into its fields or marked.
inline const std::string kPageHelpers = u8R"JS(
function clickButton(text) {
  var all = document.querySelectorAll('button, input[type=submit], input[type=button]');
  for (var i = 0; i < all.length; ++i)
    if ((all[i].innerText || all[i].value).indexOf(text) >= 0) { all[i].click(); return true; }
  throw new Error('no button ' + text);
}
function answerDemo() {
  var page = document.body.innerText, form = document.mainform;
  if (page.indexOf('32-битное') >= 0) form.Input.value = '4';
  else if (page.indexOf('битов в одном байте') >= 0) form.Input.value = '8';
  else if (page.indexOf('килобайтов в одном мегабайте') >= 0) form.Input.value = '1024';
  else if (page.indexOf('Как называется таблица') >= 0) form.Input.value = 'единицы информации';
  else if (page.indexOf('В байте') >= 0) { form.Input0.value = '8'; form.Input1.value = '1024'; }
  else if (page.indexOf('для чего нужен процессор') >= 0) form.Essay.value = 'Процессор выполняет команды программы и обрабатывает данные';
  else if (page.indexOf('служит для ввода') >= 0) {
    var spans = document.querySelectorAll('span');
    for (var i = 0; i < spans.length; ++i) if (spans[i].innerText.indexOf('Клавиатура') >= 0 && spans[i].onclick) spans[i].click();
  }
}
)JS";

// The arguments of a student registered on the program's command line for `exam` (UTF-8).
inline std::vector<std::string> studentOnTheCommandLine(const std::string& exam) {
    return {"-ln", u8"Кузнецова", "-fn", u8"Мария", "-pt", u8"Олеговна", "-l", "kuz", "-c", u8"Город", "-tp", exam};
}

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A message box the program showed, as the test answered it.
struct sShownBox {
    std::string caption;  // UTF-8
    std::string text;     // UTF-8
    GtkMessageType type;
    std::string yes, no;  // the labels of its Yes and No buttons (UTF-8), empty when it has none
};

class cGuiRun {
public:
    // `folderName` (UTF-8), when given, names the program directory (cProgramTree).
    explicit cGuiRun(const std::string& folderName = "");
    ~cGuiRun();

    // Opens the window with the program's arguments (UTF-8) and waits for its first page.
    void start(const std::vector<std::string>& arguments);

    // Runs `script` in the page and waits for the next page the host shows; false on time-out.
    bool act(const std::string& script);
    // Runs `script` in the page (UTF-8); its value as text, or "error: ..." when it threw. The
    // page is this run's, or that of `other`, a further window over the same tree.
    std::string eval(const std::string& script, cMainWindow* other = nullptr);
    // The text of the page on screen.
    std::string pageText() { return eval("document.body.innerText"); }
    // Waits until `done` holds, running the main loop; false after `seconds`.
    bool waitUntil(const std::function<bool()>& done, double seconds = 30);
    // Asks the window to close, as its close button does.
    void close();

    // The next message box is answered with `response` (GTK_RESPONSE_OK, _YES, _NO).
    void answerNextBox(GtkResponseType response) { responses_.push_back(response); }
    const std::vector<sShownBox>& boxes() const { return boxes_; }

    // The arguments xdg-open (or xdg-email) was started with, one line per start.
    std::vector<std::string> opened(const std::string& tool = "xdg-open");

    // Writes what the window (or `other`) shows to <screenshot folder>/<name>.png once it has
    // painted. The folder is $VARNIX_SCREENSHOT_DIR when that is set.
    void screenshot(const std::string& name, cMainWindow* other = nullptr);

    cMainWindow& window() { return *window_; }
    const cProgramTree& tree() const { return tree_; }
    int pagesShown() const { return pages_; }
    bool ended() const { return ended_; }

private:
    static gboolean answerBoxes(gpointer self);

    cProgramTree tree_;
    std::string previousPath_;
    std::unique_ptr<cMainWindow> window_;
    std::deque<GtkResponseType> responses_;
    std::vector<sShownBox> boxes_;
    guint boxWatch_ = 0;
    int pages_ = 0;
    bool ended_ = false;
};

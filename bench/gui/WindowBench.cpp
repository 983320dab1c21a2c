// The desktop program against a bare WebKitGTK window, in one run under one display, the two
// interleaved iteration by iteration: start to first page shown (BM_ProgramFirstPage: the main
// window's start-up on the 30-ticket exam to its first page, against a window of the same size
// with a bare view loading that page's HTML), a ticket request from the click to the page
// shown (BM_TicketRequest, on the 30-ticket exam and on an exam whose tickets hold ten formulas
// each, all drawn for every page, against a bare view of the same size loading the page the
// request showed, with the same base address), and after a 30-ticket run the resident memory
// of this process and of its web process (BM_ThirtyTicketRun, counters in KiB). The program's
// time is the iteration's; counters give the bare view's (bare_ms) and the ratio of the two
// (vs_bare). Run under xvfb-run.

#include "BenchExams.h"
#include "gui/MainWindow.h"
#include "platform/Charset.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void waitUntil(const std::function<bool()>& done) {
    const guint tick = g_timeout_add(20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, TRUE);
    g_source_remove(tick);
}

void runScript(WebKitWebView* view, const std::string& script) {
    webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The program tree of the benchmarks: the delivered templates and skin and the 30-ticket exam.
std::string benchTree() {
    static std::string root;
    if (!root.empty()) return root;
    root = (fs::temp_directory_path() / ("varnix-bench-gui-" + std::to_string(getpid()))).string() + "/";
    fs::create_directories(root + "Lib");
    fs::create_directories(root + "Images");
    fs::copy(VARNIX_TREE_DIR "HtmlTemplates", root + "HtmlTemplates", fs::copy_options::recursive);
    fs::copy_file(VARNIX_TREE_DIR "Varnix.ini", root + "Varnix.ini");
    fs::copy_file(VARNIX_TREE_DIR "varnix.svg", root + "varnix.svg");
    std::ofstream(root + "Lib/thirty.txt", std::ios::binary) << thirtyTicketSource();
    std::ofstream(root + "Lib/formulas.txt", std::ios::binary) << tenFormulaSource(2);
    return root;
}

// The lock and desktop settings of the benchmarks, apart from a running program's.
const cInstallation& benchPlaces() { return benchInstallation(benchTree()); }

std::vector<std::string> studentLine(const std::string& exam) {
    return {"-ln", "Петров", "-fn", "Иван", "-pt", "Сергеевич", "-l", "petrov", "-c", "Город", "-tp", benchTree() + exam};
}

long residentKiB(const std::string& statusFile) {
    std::ifstream in(statusFile);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// The resident memory of the web processes this process started.
long webProcessKiB() {
    long total = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state;
        long parent = 0;
        if (!(stat >> pid >> name >> state >> parent) || parent != getpid()) continue;
        if (name.find("WebKitWebProces") != std::string::npos) total += residentKiB(entry.path() / "status");
    }
    return total;
}

// The HTML the view's page was loaded from, as the host handed it to the view.
std::string pageSource(WebKitWebView* view) {
    struct sRead {
        std::string text;
        bool done = false;
    } read;
    webkit_web_resource_get_data(webkit_web_view_get_main_resource(view), nullptr,
                                 [](GObject* resource, GAsyncResult* result, gpointer target) {
                                     auto* read = static_cast<sRead*>(target);
                                     gsize length = 0;
                                     guchar* data = webkit_web_resource_get_data_finish(WEBKIT_WEB_RESOURCE(resource),
                                                                                        result, &length, nullptr);
                                     if (data) read->text.assign(reinterpret_cast<const char*>(data), length);
                                     g_free(data);
                                     read->done = true;
                                 },
                                 &read);
    waitUntil([&] { return read.done; });
    return read.text;
}

// A page as the program's view showed it: its HTML, its base address and the view's size.
struct sShownPage {
    std::string html;
    std::string base;
    int width = 0;
    int height = 0;
};

sShownPage shownPage(WebKitWebView* view) {
    return {pageSource(view), webkit_web_view_get_uri(view), gtk_widget_get_allocated_width(GTK_WIDGET(view)),
            gtk_widget_get_allocated_height(GTK_WIDGET(view))};
}

// A top-level window of `page`'s size holding a bare view: no host, no scripts of its own.
class cBareWindow {
public:
    explicit cBareWindow(const sShownPage& page) : window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
        gtk_window_set_default_size(GTK_WINDOW(window_), page.width, page.height);
        view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
        gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
        g_signal_connect(view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer loads) {
                             if (event == WEBKIT_LOAD_FINISHED) ++*static_cast<int*>(loads);
                         }),
                         &loads_);
        gtk_widget_show_all(window_);
    }
    ~cBareWindow() { gtk_widget_destroy(window_); }
    cBareWindow(const cBareWindow&) = delete;
    cBareWindow& operator=(const cBareWindow&) = delete;

    // Loads `page` and waits until it has finished loading.
    void show(const sShownPage& page) {
        const int before = loads_;
        webkit_web_view_load_html(view_, page.html.c_str(), page.base.c_str());
        waitUntil([&] { return loads_ > before; });
    }

private:
    GtkWidget* window_;
    WebKitWebView* view_;
    int loads_ = 0;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The counters of one iteration: the bare view's time and the program's against it.
void countAgainstBare(benchmark::State& state, double programSeconds, double bareSeconds) {
    state.SetIterationTime(programSeconds);
    state.counters["bare_ms"] = bareSeconds * 1000;
    state.counters["vs_bare"] = programSeconds / bareSeconds;
}

void BM_ProgramFirstPage(benchmark::State& state) {
    const std::vector<std::string> line = studentLine("Lib/thirty.txt");
    const auto startProgram = [&] {
        auto window = std::make_unique<cMainWindow>([] {}, benchPlaces());
        int pages = 0;
        window->host().setPageShownListener([&] { ++pages; });
        window->Start(line);
        waitUntil([&] { return pages > 0; });
        window->host().setPageShownListener(nullptr);
        return window;
    };
    const auto settle = [] {
        fs::remove_all(benchTree() + "Rez");
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    };
    const sShownPage first = shownPage(startProgram()->view());
    settle();
    for (auto _ : state) {
        // Each window is timed to its page shown; closing it is not.
        auto start = std::chrono::steady_clock::now();
        auto bare = std::make_unique<cBareWindow>(first);
        bare->show(first);
        const double bareSeconds = secondsSince(start);
        bare.reset();
        settle();
        start = std::chrono::steady_clock::now();
        auto program = startProgram();
        const double programSeconds = secondsSince(start);
        program.reset();
        settle();
        countAgainstBare(state, programSeconds, bareSeconds);
    }
}

// One window on the first two tickets of `exam`; each iteration asks for the next (or the
// previous) ticket as its buttons do and waits for the page, then has a bare view of the same
// size load that page's HTML with the same base address.
void BM_TicketRequest(benchmark::State& state, const char* exam) {
    cMainWindow window([] {}, benchPlaces());
    int pages = 0;
    window.host().setPageShownListener([&] { ++pages; });
    window.Start(studentLine(exam));
    waitUntil([&] { return pages > 0; });
    runScript(window.view(), "document.mainform.BUTTON1.click()");
    waitUntil([&] { return pages > 1; });
    const sShownPage second = shownPage(window.view());
    cBareWindow bare(second);
    bare.show(second);  // its web process starts here, not in the first iteration
    int step = 1;
    for (auto _ : state) {
        const int before = pages;
        auto start = std::chrono::steady_clock::now();
        runScript(window.view(), "go(3, " + std::to_string(step) + ")");
        waitUntil([&] { return pages > before; });
        const double programSeconds = secondsSince(start);
        const sShownPage page = shownPage(window.view());
        start = std::chrono::steady_clock::now();
        bare.show(page);
        countAgainstBare(state, programSeconds, secondsSince(start));
        step = 1 - step;
    }
}

void BM_ThirtyTicketRun(benchmark::State& state) {
    for (auto _ : state) {
        cMainWindow window([] {}, benchPlaces());
        int pages = 0;
        window.host().setPageShownListener([&] { ++pages; });
        window.Start(studentLine("Lib/thirty.txt"));
        waitUntil([&] { return pages > 0; });
        runScript(window.view(), "document.mainform.BUTTON1.click()");
        waitUntil([&] { return pages > 1; });
        for (int ticket = 1; ticket <= 30; ++ticket) {
            const int before = pages;
            runScript(window.view(), "go(11, " + std::to_string(ticket) + ")");
            waitUntil([&] { return pages > before; });
        }
        state.counters["program_KiB"] = static_cast<double>(residentKiB("/proc/self/status"));
        state.counters["web_process_KiB"] = static_cast<double>(webProcessKiB());
        state.PauseTiming();
        fs::remove_all(benchTree() + "Rez");
        state.ResumeTiming();
    }
}

double percentile95(const std::vector<double>& values) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(0.95 * sorted.size()))];
}

}  // namespace

BENCHMARK(BM_ProgramFirstPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(10);
BENCHMARK_CAPTURE(BM_TicketRequest, thirty, "Lib/thirty.txt")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(40)
    ->ComputeStatistics("p95", percentile95);
BENCHMARK_CAPTURE(BM_TicketRequest, ten_formulas, "Lib/formulas.txt")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(40)
    ->ComputeStatistics("p95", percentile95);
BENCHMARK(BM_ThirtyTicketRun)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
    if (!gtk_init_check(&argc, &argv)) return 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

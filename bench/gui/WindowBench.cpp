// The desktop program against a bare WebKitGTK window, in one run under one display:
// start to first page shown (BM_BareFirstPage: a window with a view showing a static page;
// BM_ProgramFirstPage: the main window's start-up on the 30-ticket exam to its title page),
// a ticket request from the click to the page shown (BM_TicketRequest, on the 30-ticket exam
// and on an exam whose tickets hold ten formulas each, all drawn for every page), and after a 30-ticket run the resident memory of this
// process and of its web process (BM_ThirtyTicketRun, counters in KiB). Run under xvfb-run.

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

void BM_BareFirstPage(benchmark::State& state) {
    const std::string page = "<html><body><h1>Varnix</h1><p>" + std::string(2000, 'x') + "</p></body></html>";
    for (auto _ : state) {
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(window), 1024, 768);
        GtkWidget* view = webkit_web_view_new();
        gtk_container_add(GTK_CONTAINER(window), view);
        bool shown = false;
        g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer done) {
                             if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(done) = true;
                         }),
                         &shown);
        gtk_widget_show_all(window);
        webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), page.c_str(), "file:///");
        waitUntil([&] { return shown; });
        state.PauseTiming();
        gtk_widget_destroy(window);
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        state.ResumeTiming();
    }
}

void BM_ProgramFirstPage(benchmark::State& state) {
    const std::vector<std::string> line = studentLine("Lib/thirty.txt");
    for (auto _ : state) {
        auto window = std::make_unique<cMainWindow>([] {}, benchPlaces());
        int pages = 0;
        window->host().setPageShownListener([&] { ++pages; });
        window->Start(line);
        waitUntil([&] { return pages > 0; });
        state.PauseTiming();
        window.reset();
        fs::remove_all(benchTree() + "Rez");
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        state.ResumeTiming();
    }
}

// One window on the first two tickets of `exam`; each iteration asks for the next (or the
// previous) ticket as its buttons do and waits for the page.
void BM_TicketRequest(benchmark::State& state, const char* exam) {
    cMainWindow window([] {}, benchPlaces());
    int pages = 0;
    window.host().setPageShownListener([&] { ++pages; });
    window.Start(studentLine(exam));
    waitUntil([&] { return pages > 0; });
    runScript(window.view(), "document.mainform.BUTTON1.click()");
    waitUntil([&] { return pages > 1; });
    int step = 1;
    for (auto _ : state) {
        const int before = pages;
        const auto start = std::chrono::steady_clock::now();
        runScript(window.view(), "go(3, " + std::to_string(step) + ")");
        waitUntil([&] { return pages > before; });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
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

BENCHMARK(BM_BareFirstPage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10);
BENCHMARK(BM_ProgramFirstPage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10);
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

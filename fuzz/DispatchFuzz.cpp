// Arbitrary request sequences through the request dispatcher over a fixture exam of every
// ticket kind. The input's first byte picks the start (student command line, student list,
// entrant list, demo list) and the answers to the question boxes; the rest is one request
// per line. Every request is answered without a crash, failures the dispatcher leaves to the
// window are numbered errors of the program, and the run never leaves its failed state.

#include "app/Controller.h"
#include "app/HeadlessWindow.h"
#include "errors/AppException.h"
#include "storage/Installation.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kExam =
    "#numberwork 7 #end\r\n"
    "#zast #vuz Университет #end #name Зачёт #end #end\r\n#them #nrand [6] #name Все виды #end\r\n"
    "#num 1 #{#input #quest Город? #end #stand ({Москва,Moscow}) #end #}\r\n"
    "#num 2 #{#numinput #quest Число? #end #number [2,5] #end #}\r\n"
    "#num 3 #{#choice #show ColorRect(1,1,1) #quest #5sПариж или #3nРим? #end #}\r\n"
    "#num 4 #{#menu #size 3 #quest Ввод: #end #vars клавиатура #end #varn монитор #end #vars мышь #end #}\r\n"
    "#num 5 #{#varinput #size 2 #quest a = #3___ , b = #3___ #end #stand 1 #end #stand ({2,два}) #end #}\r\n"
    "#num 6 #{#essay #quest Закон? #end #maxlength 200 #end #stand (закон ома) #end #stand ток #end #}\r\n";

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A program tree of its own, made once per process and removed at its end.
const std::string& programTree() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        const std::string root = (fs::temp_directory_path() / ("varnix-dispatch-fuzz-" + std::to_string(getpid()))).string() + "/";
        fs::create_directories(root + "Lib");
        fs::create_directories(root + "Rez");
        fs::create_directories(root + "HtmlTemplates");
        fs::copy_file(VARNIX_DATA_DIR "Varnix.ini", root + "Varnix.ini", fs::copy_options::overwrite_existing);
        for (const auto& entry : fs::directory_iterator(VARNIX_TREE_DIR "HtmlTemplates"))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), root + "HtmlTemplates/" + entry.path().filename().string(),
                              fs::copy_options::overwrite_existing);
        writeFile(root + "Lib/exam.txt", kExam);
        static std::string removed = root;
        std::atexit([] { std::error_code ignored; std::filesystem::remove_all(removed, ignored); });
        return root;
    }();
    return dir;
}

class cAnsweringDialogs : public cDialogs {
public:
    explicit cAnsweringDialogs(unsigned answers) : answers_(answers) {}
    void showMessage(const std::string&, const std::string&, eBoxIcon) override {}
    bool askYesNo(const std::string&, const std::string&) override {
        const bool yes = answers_ & 1;
        answers_ = answers_ >> 1 | (answers_ & 1) << 3;
        return yes;
    }

private:
    unsigned answers_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string& tree = programTree();
    const unsigned mode = data[0] & 3;
    std::filesystem::remove(tree + "Lib/ListExamStud.txt");
    std::filesystem::remove_all(tree + "Rez");
    std::filesystem::create_directories(tree + "Rez");
    std::vector<std::string> arguments;
    if (mode == 0)
        arguments = {"-ln", "Петров", "-fn", "Иван", "-pt", "Сергеевич", "-l", "p", "-c", "Город", "-tp", tree + "Lib/exam.txt"};
    else
        writeFile(tree + "Lib/ListExamStud.txt", mode == 3 ? "#demo#" : "");

    cAnsweringDialogs dialogs(data[0] >> 2);
    cHeadlessWindow window;
    static const cInstallation installation(tree, sUserPlaces{tree, tree, tree}, "");
    cController controller(dialogs, window, installation);
    if (!controller.Start(arguments)) return 0;

    const std::string requests(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t from = 0;
    while (from <= requests.size() && !window.quitting) {
        std::size_t end = requests.find('\n', from);
        if (end == std::string::npos) end = requests.size();
        const bool failedBefore = controller.run().examRunState == eExamRunState::Failed;
        try {
            controller.dispatchRequest(requests.substr(from, end - from));
        } catch (const EAppException&) {
            // left to the window, which reports it and keeps the page
        }
        const auto state = static_cast<std::int32_t>(controller.run().examRunState);
        if (state < 0 || state > 5 || (failedBefore && state != 5)) std::abort();
        from = end + 1;
    }
    controller.CloseQuery();
    return 0;
}

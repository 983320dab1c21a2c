// The built Taskforge.so through real dlopen: its two exports, its settings file, and the
// program's generator binding and exam checker over it.

#include "errors/AppException.h"
#include "platform/Charset.h"
#include "platform/IniFile.h"
#include "storage/Container.h"
#include "support/ProgramTree.h"
#include "support/TestFixtures.h"
#include "text/TextHelpers.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <filesystem>

namespace {

const std::string kPlugin = VARNIX_TREE_DIR "Taskforge.so";

// The plug-in opened for one test and closed again.
class cPlugin {
public:
    explicit cPlugin(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~cPlugin() {
        if (handle_) dlclose(handle_);
    }
    cPlugin(const cPlugin&) = delete;
    cPlugin& operator=(const cPlugin&) = delete;

    template <class F>
    F* function(const char* name) const {
        return reinterpret_cast<F*>(dlsym(handle_, name));
    }
    void* handle() const { return handle_; }

private:
    void* handle_;
};

// The current folder changed for one test.
class cCurrentFolder {
public:
    explicit cCurrentFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~cCurrentFolder() { std::filesystem::current_path(previous_); }
    cCurrentFolder(const cCurrentFolder&) = delete;
    cCurrentFolder& operator=(const cCurrentFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// A copy of the plug-in in its own folder, with the given settings file (none when empty).
std::string PluginCopy(const cProgramTree& tree, const std::string& settings) {
    std::filesystem::copy_file(kPlugin, tree.path("Taskforge.so"));
    if (!settings.empty()) writeBytes(tree.path("Taskforge.ini"), settings);
    return tree.path("Taskforge.so");
}

// A program tree and the bst memory the container reader keeps, fresh for each test.
struct PluginTest : ::testing::Test {
    cProgramTree tree;
    sContainerCodec bst{&tree.installation().crypt()};
};
struct TaskforgePlugin : PluginTest {};
struct TaskforgeBinding : PluginTest {};

}  // namespace

TEST_F(TaskforgePlugin, ExportsAFreshExamWithTheDeliveredTitleUntilDeleteExam) {
    cPlugin plugin(kPlugin);
    ASSERT_NE(plugin.handle(), nullptr) << dlerror();
    auto* genMathExam = plugin.function<const char*()>("GenMathExam");
    auto* deleteExam = plugin.function<void()>("DeleteExam");
    ASSERT_NE(genMathExam, nullptr);
    ASSERT_NE(deleteExam, nullptr);

    const char* text = genMathExam();
    ASSERT_NE(text, nullptr);
    const std::string exam = text;
    EXPECT_EQ(exam.rfind("#numberworkBAFB6F9E521A4A48C6256DFD00304F8C#end\n#zast\n#delko ", 0), 0u);
    const auto delivered = cIniFile::load(VARNIX_TREE_DIR "Taskforge.ini");
    ASSERT_TRUE(delivered && delivered->value("Title", "Centre"));
    EXPECT_NE(exam.find("#delko " + *delivered->value("Title", "Centre") + " #end\n"), std::string::npos);
    EXPECT_NE(exam.find("#virsk " + *delivered->value("Title", "CityAndYear") + " #end\n#end\n"), std::string::npos);
    EXPECT_NE(exam.find("#them #nrand[10] #name\n#end#num 1\n"), std::string::npos);
    EXPECT_EQ(exam.find('\r'), std::string::npos) << "the plug-in writes bare line feeds";

    genMathExam();  // replaces the held exam, which is freed (the sanitizer build finds a leak otherwise)
    deleteExam();
    deleteExam();  // nothing held: nothing to do
}

TEST_F(TaskforgePlugin, TwoExamsWithinOneSecondAreTheSame) {
    cPlugin plugin(kPlugin);
    auto* genMathExam = plugin.function<const char*()>("GenMathExam");
    auto* deleteExam = plugin.function<void()>("DeleteExam");
    ASSERT_NE(genMathExam, nullptr);
    // A second may end between the calls; it cannot end in each of three tries.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const std::string first = genMathExam();
        const std::string second = genMathExam();
        deleteExam();
        if (std::time(nullptr) != before) continue;
        EXPECT_EQ(first, second);
        return;
    }
    FAIL() << "no two calls within one second";
}

TEST_F(TaskforgePlugin, TheBindingGivesItsExamWithCrLfLineEnds) {
    const std::string text = readContainer(kPlugin, bst);
    EXPECT_EQ(text.rfind("#numberworkBAFB6F9E521A4A48C6256DFD00304F8C#end\r\n#zast\r\n", 0), 0u);
    std::size_t lines = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1), ++lines)
        ASSERT_EQ(text[at - 1], '\r') << at;
    EXPECT_GT(lines, 50u);
    EXPECT_EQ(text.find("\r\r"), std::string::npos);
}

TEST_F(TaskforgePlugin, APathWithoutFolderNamesAFileOfTheCurrentFolder) {
    ASSERT_NO_THROW(readContainer(kPlugin, bst));  // loaded now under its full path
    {
        cCurrentFolder here(VARNIX_TREE_DIR);
        EXPECT_EQ(readContainer("Taskforge.so", bst).rfind("#numberwork", 0), 0u);
    }
    cProgramTree elsewhere;
    cCurrentFolder there(elsewhere.dir());
    // The system would hand out the loaded library for the bare name; the binding asks for
    // the file of this folder, which does not exist.
    EXPECT_EQ(failureOf<EReadExamException>([&] { readContainer("Taskforge.so", bst); }),
              "(3) Файл: Taskforge.so отсутствует");
}

TEST_F(TaskforgeBinding, ReadingTheSameLibraryAgainKeepsOneReference) {
    // A copy of its own, so that no other test holds a reference; Taskforge.so itself can
    // never be unloaded (the C++ library's unique symbols pin it).
    cProgramTree tree;
    const std::string copy = tree.path("Generator.so");
    std::filesystem::copy_file(VARNIX_TEST_PLUGINS "GeneratorLINES.so", copy);
    for (int i = 0; i < 3; ++i) ASSERT_NO_THROW(readContainer(copy, bst));
    void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_NOLOAD);  // one more reference
    ASSERT_NE(handle, nullptr);
    dlclose(handle);
    dlclose(handle);  // the binding's one reference
    EXPECT_EQ(dlopen(copy.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library is unloaded";
}

TEST_F(TaskforgePlugin, UnreadableSettingsMakeGeneratingFail) {
    const std::string good = fileBytes(VARNIX_TREE_DIR "Taskforge.ini");
    const std::pair<const char*, std::string> cases[] = {
        {"no settings file", ""},
        {"a value missing", ReplaceAll(good, "Author=", "Writer=")},
        {"a value with an end tag", ReplaceAll(good, "CityAndYear=", "CityAndYear=#END ")},
    };
    for (const auto& [what, settings] : cases) {
        cProgramTree tree;
        const std::string copy = PluginCopy(tree, settings);
        EXPECT_EQ(failureOf<EReadExamException>([&] { readContainer(copy, bst); }), "(92) Файл: " + copy + " генерирует ошибку")
            << what;
    }
}

TEST_F(TaskforgeBinding, ATextWithoutItsEndWithinFourMebibytesIsAGeneratorFailure) {
    const std::string path = VARNIX_TEST_PLUGINS "GeneratorUNTERMINATED.so";
    EXPECT_EQ(failureOf<EReadExamException>([&] { readContainer(path, bst); }), "(92) Файл: " + path + " генерирует ошибку");
}

TEST_F(TaskforgePlugin, TheExamCheckerReadsThePlugin) {
    auto run = [&](const std::string& args) {
        const std::string command = VARNIX_TREE_DIR "varnix-check " + args + " >" + tree.path("out") + " 2>" + tree.path("err");
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(run("--normalised " + kPlugin), 0);
    EXPECT_EQ(fileBytes(tree.path("out")).rfind(" #numberwork BAFB6F9E521A4A48C6256DFD00304F8C #end", 0), 0u);
    // Tickets 8 and 9 show formulas.
    EXPECT_EQ(run(kPlugin), 0) << fileBytes(tree.path("err"));
    EXPECT_NE(fileBytes(tree.path("out")).find(u8"formulas "), std::string::npos);
    EXPECT_EQ(fileBytes(tree.path("out")).find(u8"formulas 0,"), std::string::npos) << fileBytes(tree.path("out"));
}

TEST_F(TaskforgePlugin, TheDeliveredStudentListOffersTheGeneratedExam) {
    const std::string list = fileBytes(VARNIX_TREE_DIR "Lib/ListExamStud.txt");
    std::vector<std::string> paths;
    for (std::size_t at = list.find("value=\""); at != std::string::npos; at = list.find("value=\"", at + 1))
        paths.push_back(list.substr(at + 7, list.find('"', at + 7) - at - 7));
    ASSERT_FALSE(paths.empty());
    bool generator = false;
    for (const std::string& path : paths) {
        // The registration page makes a relative exam path one of the program directory.
        const std::string text = readContainer(VARNIX_TREE_DIR + path, bst);
        EXPECT_FALSE(text.empty()) << path;
        if (path == "Taskforge.so") {
            generator = true;
            EXPECT_EQ(text.rfind("#numberworkBAFB6F9E521A4A48C6256DFD00304F8C#end", 0), 0u);
        }
    }
    EXPECT_TRUE(generator);
}

namespace {

// What `call` writes to standard error.
std::string StandardError(const cProgramTree& tree, const std::function<void()>& call) {
    std::fflush(stderr);
    const int saved = dup(2);
    const std::string path = tree.path("stderr");
    FILE* file = std::fopen(path.c_str(), "w");
    dup2(fileno(file), 2);
    call();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(file);
    return fileBytes(path);
}

}  // namespace

TEST_F(TaskforgePlugin, SettingsSavedAsUtf8AreReadAsSuchOrRefusedInRussian) {
    const std::string good = fileBytes(VARNIX_TREE_DIR "Taskforge.ini");
    const std::string utf8 = cp1251ToUtf8(good);
    ASSERT_NE(utf8, good) << "the delivered settings hold Cyrillic letters";
    for (const std::string& settings : {utf8, "\xEF\xBB\xBF" + utf8}) {
        cProgramTree tree;
        const std::string text = readContainer(PluginCopy(tree, settings), bst);
        EXPECT_NE(text.find("#delko " + *cIniFile::parse(good).value("Title", "Centre") + " #end"), std::string::npos)
            << text.substr(0, 300);
    }

    cProgramTree tree;
    const std::string copy = PluginCopy(tree, ReplaceAll(utf8, "Author=", u8"Author=\u4E2D "));
    EXPECT_EQ(failureOf<EReadExamException>([&] { readContainer(copy, bst); }), "(92) Файл: " + copy + " генерирует ошибку");
    cPlugin plugin(copy);
    auto* genMathExam = plugin.function<const char*()>("GenMathExam");
    ASSERT_NE(genMathExam, nullptr);
    const char* exam = nullptr;
    const std::string message = StandardError(tree, [&] { exam = genMathExam(); });
    EXPECT_EQ(exam, nullptr);
    EXPECT_NE(message.find(u8"Taskforge: файл настроек "), std::string::npos) << message;
    EXPECT_NE(message.find(u8"записан в UTF-8 и содержит знаки, которых нет в кодировке Windows-1251"), std::string::npos)
        << message;
}

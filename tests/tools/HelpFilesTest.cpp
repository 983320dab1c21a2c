// The two helps of the program tree: each compiled file holds exactly the pages of its HTML
// version, byte for byte (read back with extract_chmLib, Debian libchm-bin), every entry of its
// contents and index and every link of its pages names one of those pages, and the authors'
// help holds every heading of the authors' guide doc/exam-language.md.

#include "platform/Charset.h"
#include "support/ProgramTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The files of `folder` (not its subfolders) by name, with their bytes.
std::map<std::string, std::string> filesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = fileBytes(entry.path().string());
    return files;
}

// The files the compiled help `chm` holds, extracted into `folder`; the compiler's own
// records (names starting with "#" or "$", "_#_README_#_") are left out.
std::map<std::string, std::string> compiledFiles(const std::string& chm, const std::string& folder) {
    const std::string command = "extract_chmLib '" + chm + "' '" + folder + "' >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::map<std::string, std::string> files = filesIn(folder);
    std::erase_if(files, [](const auto& file) { return file.first[0] == '#' || file.first[0] == '$' || file.first[0] == '_'; });
    return files;
}

// The first group of each match of `pattern` in `html`, in their order.
std::vector<std::string> values(const std::string& html, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex value(pattern);
    for (auto match = std::sregex_iterator(html.begin(), html.end(), value); match != std::sregex_iterator(); ++match)
        found.push_back((*match)[1]);
    return found;
}

std::string withoutFragment(const std::string& link) { return link.substr(0, link.find('#')); }

// An entry's name and page in a contents or index file.
const char kEntryName[] = R"re(<param name="Name" value="([^"]*)">)re";
const char kEntryPage[] = R"re(<param name="Local" value="([^"]*)">)re";

TEST(HelpFiles, EachCompiledHelpHoldsTheHtmlVersionAndEveryEntryAndLinkNamesOneOfItsPages) {
    cProgramTree tree;
    for (const std::string name : {"Varnix", "VarnixHelp"}) {
        SCOPED_TRACE(name);
        const std::map<std::string, std::string> html = filesIn(VARNIX_TREE_DIR "Help/" + name);
        ASSERT_TRUE(html.count("index.html"));
        fs::create_directories(tree.path(name));
        std::map<std::string, std::string> compiled = compiledFiles(VARNIX_TREE_DIR + name + ".chm", tree.path(name));

        const std::string contents = compiled[name + ".hhc"];
        ASSERT_FALSE(contents.empty());
        EXPECT_NE(contents.find("charset=windows-1251"), std::string::npos);
        std::vector<std::string> entries = values(contents, kEntryPage);
        EXPECT_EQ(entries.front(), "index.html");
        if (compiled.count(name + ".hhk")) {
            const std::vector<std::string> index = values(compiled[name + ".hhk"], kEntryPage);
            EXPECT_FALSE(index.empty());
            entries.insert(entries.end(), index.begin(), index.end());
        }
        compiled.erase(name + ".hhc");
        compiled.erase(name + ".hhk");
        EXPECT_EQ(compiled, html) << "the compiled pages differ from the HTML version";

        for (const std::string& entry : entries) EXPECT_TRUE(html.count(withoutFragment(entry))) << entry;
        for (const auto& [page, text] : html) {
            if (page.ends_with(".html")) {
                EXPECT_NE(text.find("charset=windows-1251"), std::string::npos) << page;
            }
            // Links within the help name its pages; web addresses are not followed.
            for (const std::string& link : values(text, R"re((?:href|src)="([^"]*)")re")) {
                if (link.find(':') == std::string::npos) {
                    EXPECT_TRUE(html.count(withoutFragment(link))) << page << ": " << link;
                }
            }
        }
    }
}

// The text of an HTML fragment without its tags.
std::string textOf(const std::string& html) { return std::regex_replace(html, std::regex("<[^>]*>"), ""); }

TEST(HelpFiles, TheAuthorsHelpHoldsEveryHeadingOfTheGuideInItsContentsAndPages) {
    // The guide's headings outside its fenced blocks, Markdown code marks removed; none holds
    // a character that HTML escapes or Windows-1251 lacks.
    std::vector<std::string> headings;
    std::istringstream guide(fileBytes(VARNIX_SOURCE_DIR "doc/exam-language.md"));
    bool fenced = false;
    for (std::string line; std::getline(guide, line);) {
        if (line.rfind("```", 0) == 0) fenced = !fenced;
        const std::size_t level = line.find_first_not_of('#');
        if (!fenced && level > 0 && level <= 3 && level != std::string::npos && line[level] == ' ') {
            std::string text = line.substr(level + 1);
            std::erase(text, '`');
            headings.push_back(utf8ToCp1251(text));
        }
    }
    ASSERT_GT(headings.size(), 20u);

    cProgramTree tree;
    const std::map<std::string, std::string> compiled = compiledFiles(VARNIX_TREE_DIR "VarnixHelp.chm", tree.dir());
    const std::string contents = compiled.at("VarnixHelp.hhc");
    EXPECT_EQ(values(contents, kEntryName), headings);

    // Each entry's page shows its heading.
    const std::vector<std::string> pages = values(contents, kEntryPage);
    ASSERT_EQ(pages.size(), headings.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string page = compiled.at(withoutFragment(pages[i]));
        std::vector<std::string> shown;
        for (const std::string& heading : values(page, "<h[1-3][^>]*>(.*?)</h[1-3]>")) shown.push_back(textOf(heading));
        EXPECT_NE(std::find(shown.begin(), shown.end(), headings[i]), shown.end()) << pages[i] << ": " << headings[i];
    }
}

}  // namespace

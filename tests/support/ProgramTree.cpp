/*
 * Builds a disposable copy of the program's settings and page templates under the system's
 * temporary directory and opens an installation over it. The destructor releases the installation
 * and deletes the folder, so files named by a tree's paths do not outlive it. The free functions
 * read and write whole files, and the tool runner uses them to collect the output it left in the
 * tree.
 */
#include "support/ProgramTree.h"

#include "platform/Charset.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stdlib.h>
#include <sys/wait.h>

cProgramTree::cProgramTree(const std::string& folderName) {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnix-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `pattern` holds the real folder
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    root_ = pattern + "/";
    dir_ = folderName.empty() ? root_ : root_ + folderName + "/";
    std::filesystem::create_directories(dir_);
    std::filesystem::copy_file(std::string(VARNIX_DATA_DIR) + "Varnix.ini", dir_ + "Varnix.ini");
    std::filesystem::create_directories(dir_ + "HtmlTemplates");
    for (const auto& entry : std::filesystem::directory_iterator(VARNIX_TREE_DIR "HtmlTemplates"))
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), dir_ + "HtmlTemplates/" + entry.path().filename().string());
    // places() reads dir_, so dir_ must be set by now.
    installation_ = std::make_unique<cInstallation>(utf8ToCp1251(dir_), places(), "");
}

sUserPlaces cProgramTree::places() const {
    const std::string dir = utf8ToCp1251(dir_);
    return {dir, dir, dir + "data/"};
}

cProgramTree::~cProgramTree() {
    installation_.reset();
    // With an error code, remove_all reports a failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string withoutPadding(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

sToolRun runTool(const cProgramTree& tree, const std::string& tool, const std::string& args) {
    const std::string out = tree.path("stdout"), err = tree.path("stderr");
    const std::string command = VARNIX_TREE_DIR + tool + " " + args + " >" + out + " 2>" + err;
    // system() returns a wait status, which has to be decoded before it is an exit code.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileBytes(out), fileBytes(err)};
}

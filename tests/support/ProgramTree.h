#pragma once
// A throw-away program directory for one test: a fresh temporary folder holding the
// delivered settings and page templates, and the installation over it. The tree is also the
// user's runtime and configuration folder, so the lock, the last user, the help record and
// the copy's image folder all lie inside it, and results go to its "Rez/". Its dir() and
// path() are UTF-8 file-system names; the installation's paths are Windows-1251.

#include "storage/Installation.h"

#include <memory>
#include <string>

class cProgramTree {
public:
    // `folderName` (UTF-8), when given, names the program directory itself, made inside the
    // temporary folder: a name with the characters that paths and addresses must carry.
    explicit cProgramTree(const std::string& folderName = "");
    ~cProgramTree();
    cProgramTree(const cProgramTree&) = delete;
    cProgramTree& operator=(const cProgramTree&) = delete;

    // The folder, ending in "/".
    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + name; }
    // The file `name` of the installation's image folder.
    std::string image(const std::string& name) const { return installation_->imagesDir() + name; }
    const cInstallation& installation() const { return *installation_; }
    // The user places of the tree.
    sUserPlaces places() const;

private:
    std::string root_;  // the temporary folder, removed with everything in it
    std::string dir_;
    std::unique_ptr<cInstallation> installation_;
};

// Whole-file helpers for fixtures.
std::string fileBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// A block-cipher text without the spaces that pad it to whole blocks.
std::string withoutPadding(std::string text);

// What a tool of the program tree did: its exit status (-1 when it did not exit) and its
// standard output and error.
struct sToolRun {
    int status;
    std::string out, err;
};

// Runs the tool `tool` of the program tree with the shell arguments `args`, its output
// caught in files of `tree`.
sToolRun runTool(const cProgramTree& tree, const std::string& tool, const std::string& args);

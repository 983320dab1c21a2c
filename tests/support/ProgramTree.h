#pragma once
// A throw-away program directory for one test: a fresh temporary folder holding the
// delivered settings and page templates and an empty "Images" folder, made the program
// directory while the object lives. Its paths are UTF-8 file-system names.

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

private:
    std::string previous_;
    std::string root_;  // the temporary folder, removed with everything in it
    std::string dir_;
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

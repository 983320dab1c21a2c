#pragma once
// Finding the program's files by name: the exam list that decides the start mode and offers
// the exams, an exam file named on the command line, a student's saved protocols. It lives
// with the container reader because the registration page and the protocol lookup, both
// above it, search folders too.

#include <string>
#include <vector>

// One entry of a folder: its full path and whether it is a sub-folder.
struct sDirList {
    std::string path;
    bool isDirectory;
};

// The entries of `directory` (without "." and ".."), each as directory + "/" + name, in the
// order the file system returns them; empty when it cannot be listed.
std::vector<sDirList> listDirectory(const std::string& directory);

// The full path of the first file at or below `directory`, depth first, whose path contains
// `name`; empty when there is none. The match is by containment, so a longer file name that
// holds `name` is accepted when it comes first.
std::string findFile(const std::string& directory, const std::string& name);

// The exam list of the library folder `libraryDir` (ending in "/"): "ListExamSchool.vxt"
// when it exists, else "ListExamStud.txt", else empty.
std::string findExamList(const std::string& libraryDir);

#include "results/SavedProtocol.h"

#include "platform/Files.h"
#include "platform/ProgramDir.h"
#include "results/ProtocolDocument.h"
#include "results/ResultPage.h"
#include "storage/Container.h"
#include "storage/FileKind.h"
#include "text/PageText.h"
#include "text/TextHelpers.h"

#include <string_view>

std::string SafeFileName(const std::string& text) {
    if (text.empty()) return "_";
    std::string name = text;
    bool leading = true;
    for (char& c : name) {
        leading = leading && c == '.';
        if (leading || c == '\0' || std::string_view("/\\<>\"'&#").find(c) != std::string_view::npos) c = '_';
    }
    return name;
}

std::string ProtocolDirectory(const cStudentReg& student) {
    std::string folder = student.surname().substr(0, 16) + "_" + student.name().substr(0, 1);
    if (!student.patron().empty()) folder += student.patron().substr(0, 1);
    return programDir() + "Rez/" + SafeFileName(folder);
}

std::string ProtocolBaseName(const std::string& examName) {
    std::string base = examName.size() > 16 ? examName.substr(0, 8) + "_" + examName.substr(examName.size() - 8) : examName;
    return SafeFileName(ReplaceAll(base, " ", "_"));
}

std::string UniqueProtocolPath(const std::string& directory, const std::string& base) {
    std::string path = directory + "/" + base + kProtocolExtension;
    for (int n = 1; pathExists(path); ++n) path = directory + "/" + base + std::to_string(n) + kProtocolExtension;
    return path;
}

namespace {

// Without the blanks around it.
std::string trimmed(const std::string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool FindSavedProtocol(sRunState& run, const cStudentReg& student, std::string& path) {
    path.clear();
    const std::string& examPath = student.examPath();
    // The exam is read as the loader reads it: plain ".txt" sources as they are.
    const std::string exam =
        fileExtension(examPath) == ".txt" ? readPlainFile(examPath) : readContainer(examPath, run.bstStream);
    const std::string wanted = trimmed(Between(exam, "#numberwork", "#end"));
    const std::string directory = ProtocolDirectory(student);
    for (const std::string& name : regularFilesIn(directory)) {
        if (!endsWith(name, kProtocolExtension)) continue;
        const std::string candidate = directory + "/" + name;
        if (trimmed(ProtocolValue(readContainer(candidate, run.bstStream), "NUMBERWORK")) == wanted) {
            path = candidate;
            return true;
        }
    }
    return false;
}

std::string ShowSavedProtocol(sRunState& run, const cStudentReg& student) {
    std::string path;
    FindSavedProtocol(run, student, path);
    std::string page = BuildResultPage(run, readContainer(path, run.bstStream), student.ExamCaption());
    ReplaceField(page, "#SAVEDPROTOCOL#", path);
    ReplaceField(page, "#SAVEDPROTOCOL#", path);
    return page;
}

/*
 * Stores passed protocols in per-student folders and finds them again. Saving and searching meet
 * in the names: ProtocolDirectory gives the folder, and the search filters on the extension that
 * SaveNewProtocol writes. Because a file name is shortened and may carry a counter,
 * FindSavedProtocol goes by the decoded contents instead. ShowSavedProtocol then passes the
 * document found to both the launcher's block and the result page.
 */
#include "results/SavedProtocol.h"

#include "errors/Messages.h"
#include "platform/Files.h"
#include "results/ProtocolDocument.h"
#include "results/ResultBlock.h"
#include "results/ResultPage.h"
#include "storage/Container.h"
#include "storage/FileKind.h"
#include "text/PageText.h"
#include "text/TextHelpers.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

std::string SafeFileName(const std::string& text) {
    if (text.empty()) return "_";
    std::string name = text;
    bool leading = true;
    for (char& c : name) {
        // Stays true only while every byte so far was a full stop, so "..a.b" becomes "__a.b" and
        // the extension's stop survives.
        leading = leading && c == '.';
        if (leading || c == '\0' || std::string_view("/\\<>\"'&#").find(c) != std::string_view::npos) c = '_';
    }
    return name;
}

std::string ProtocolDirectory(const sRunState& run, const cStudentReg& student) {
    std::string folder = student.surname().substr(0, 16) + "_" + student.name().substr(0, 1);
    if (!student.patron().empty()) folder += student.patron().substr(0, 1);
    // Only the last part is made safe, since the results folder's own separators must stay. The
    // "_" in the middle keeps the part from being empty.
    return run.installation->resultsDir() + SafeFileName(folder);
}

std::string ProtocolBaseName(const std::string& examName) {
    // "Organic chemistry 2" has 19 bytes, so it becomes "Organic " + "_" + "mistry 2", and with
    // its blanks replaced "Organic__mistry_2". A name of exactly 16 bytes is not shortened.
    std::string base = examName.size() > 16 ? examName.substr(0, 8) + "_" + examName.substr(examName.size() - 8) : examName;
    return SafeFileName(ReplaceAll(base, " ", "_"));
}

std::string SaveNewProtocol(const std::string& directory, const std::string& base, const std::string& bytes) {
    removeInterruptedWrites(directory, kProtocolExtension);
    // Tries base.rez, base1.rez, base2.rez and so on. The loop has no limit of its own: it ends
    // when a file is created or a write fails.
    for (int n = 0;; ++n) {
        const std::string path = directory + "/" + base + (n > 0 ? std::to_string(n) : "") + kProtocolExtension;
        std::string reason;
        switch (createNewFile(path, bytes, &reason)) {
            case eFileCreate::Created: return path;
            // Leaves the switch, not the loop, so the next counter is tried.
            case eFileCreate::Taken: break;
            case eFileCreate::Failed:
                if (reason.empty()) Raise(eMessage::CannotWriteFile, {path});
                RaiseChained(eMessage::CannotWriteFile, reason, {path});
        }
    }
}

namespace {

// Without the blanks around it.
std::string trimmed(const std::string& text) {
    // For a text of blanks alone both ends meet and the result is empty.
    std::size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size test guards the subtraction, which would wrap for a text shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool FindSavedProtocol(sRunState& run, const cStudentReg& student, std::string& path) {
    // Cleared before anything can throw, so a failed search does not leave an old path behind.
    path.clear();
    const std::string& examPath = student.examPath();
    // The exam is read as the loader reads it: plain ".txt" sources as they are.
    const std::string exam =
        fileExtension(examPath) == ".txt" ? readPlainFile(examPath) : readContainer(examPath, run.codec);
    const std::string wanted = trimmed(Between(exam, "#numberwork", "#end"));
    // The folder is shared by students with the same surname and initials: a protocol is
    // this student's only when every detail that names the student matches.
    const std::pair<const char*, std::string> owner[] = {
        {"STUDENTSURNAME", student.surname()},
        {"STUDENTNAME", student.name()},
        {"STUDENTPATRON", student.patron()},
        {"STUDENTBIRTHDAY", cStudentReg::FormatDate(student.birthDate())},
    };
    const std::string directory = ProtocolDirectory(run, student);
    for (const std::string& name : regularFilesIn(directory)) {
        if (!endsWith(name, kProtocolExtension)) continue;
        const std::string candidate = directory + "/" + name;
        // A container that cannot be read ends the whole search with its exception; later files
        // are not tried.
        const std::string document = readContainer(candidate, run.codec);
        const bool owned = std::all_of(std::begin(owner), std::end(owner),
                                       [&](const auto& detail) { return ProtocolValue(document, detail.first) == detail.second; });
        if (owned && trimmed(ProtocolValue(document, "NUMBERWORK")) == wanted) {
            path = candidate;
            return true;
        }
    }
    return false;
}

std::string ShowSavedProtocol(sRunState& run, const cStudentReg& student) {
    std::string path;
    FindSavedProtocol(run, student, path);
    const std::string document = readContainer(path, run.codec);
    // The launcher reads a result shown again as it reads a new one.
    PublishResult(run, document);
    std::string page = BuildResultPage(run, document, student.ExamCaption());
    // One call fills one placeholder, so the path is put in twice.
    ReplaceField(page, "#SAVEDPROTOCOL#", path);
    ReplaceField(page, "#SAVEDPROTOCOL#", path);
    return page;
}

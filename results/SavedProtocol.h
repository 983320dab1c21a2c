#pragma once
// Saved protocols: one folder per student in the installation's results folder, one
// ".rez" container per passed result. The folder and file names come from what the student
// typed, so each is made a single safe file name: no registration text chooses where a file
// is written.

#include "results/StudentReg.h"
#include "run/RunState.h"

#include <string>

// `text` as one file name: "/", "\" and NUL become "_", and so do leading full stops, so
// that it can be neither a path nor "." or ".."; so do the bytes that mean something in a
// page (< > " ' & #), because a protocol's path is shown on the result page. An empty text
// becomes "_".
std::string SafeFileName(const std::string& text);

// The student's folder: the installation's results folder + the first 16 bytes of the surname,
// "_", the first byte of the name and, when there is one, of the patronymic; the last part
// made a safe file name.
std::string ProtocolDirectory(const sRunState& run, const cStudentReg& student);

// The file's base name from the exam's short name: longer than 16 bytes it becomes its
// first 8 bytes, "_" and its last 8; blanks become "_"; then a safe file name.
std::string ProtocolBaseName(const std::string& examName);

// Writes the protocol container `bytes` as a new file: directory + "/" + base + ".rez", or
// with the first counter 1, 2, ... before ".rez" whose name is free at the moment it is
// written. A name is taken exclusively, never replaced, so that runs saving at once each
// keep their protocol. First removes the temporary files of interrupted saves in the
// folder. Returns the path; throws EReadExamException (13) naming the path, with the
// system's reason, when the file cannot be written.
std::string SaveNewProtocol(const std::string& directory, const std::string& base, const std::string& bytes);

// Whether the student's folder holds a protocol of this student for the exam named by the
// record's exam path: the first ".rez" file, in listing order, whose work number equals the
// exam's (blanks around either ignored) and whose surname, name, patronymic and birth date
// are the record's (students with the same initials share the folder). Sets `path` to its full path, or empty. The container reader's
// failures (the exam file, a saved protocol) pass through.
bool FindSavedProtocol(sRunState& run, const cStudentReg& student, std::string& path);

// The result page of that saved protocol, with its path in the first two "#SAVEDPROTOCOL#";
// the protocol goes to the launcher's result block as a new one would.
// Throws what FindSavedProtocol and reading the protocol raise, and (12) of the result page.
std::string ShowSavedProtocol(sRunState& run, const cStudentReg& student);

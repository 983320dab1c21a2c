#pragma once
// Exams produced on the fly: a generator plug-in is a shared library exporting
// `GenMathExam` (returns its NUL-terminated Windows-1251 exam source, which the library owns)
// and `DeleteExam` (frees it).

#include <string>

// Loads the library by its path (a relative one from the current folder, never from the
// system's library search), asks it for an exam source and returns a copy with CR LF line
// ends. Throws EReadExamException (3) when the library or `GenMathExam` is missing and (92)
// when generating fails: a failure raised by the library, no text, or a text without its NUL
// in the first 4 MiB. The library stays loaded until the program ends, with one reference
// however often it is read.
std::string generateExam(const std::string& path);

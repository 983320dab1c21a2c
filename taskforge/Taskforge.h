#pragma once
// Taskforge.so, the math exam generator plug-in: a fresh exam source on every call, for the
// program's generator binding. Both exports have C linkage and are safe to call in any order.
//
// The title block comes from the section [Title] of "Taskforge.ini" beside the plug-in, keys
// Centre, University, Department, PaperTitle, Discipline, Author and CityAndYear, each a
// text without "#end". The file is Windows-1251, or UTF-8 (with or without a byte order
// mark) holding only characters Windows-1251 has.

#if defined(TASKFORGE_BUILD)
#define TASKFORGE_EXPORT __attribute__((visibility("default")))
#else
#define TASKFORGE_EXPORT
#endif

extern "C" {

// Generates an exam and returns its NUL-terminated Windows-1251 source (LF line ends), which
// the library owns until DeleteExam or the next GenMathExam. Null when the settings cannot be
// read or the exam cannot be written; the reason goes to standard error, in Russian (UTF-8).
TASKFORGE_EXPORT const char* GenMathExam(void);

// Frees the exam that GenMathExam returned; nothing when none is held.
TASKFORGE_EXPORT void DeleteExam(void);

}

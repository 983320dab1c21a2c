#pragma once
// Taskforge.so, the math exam generator plug-in: a fresh exam source on every call, for the
// program's generator binding. Both exports have C linkage and are safe to call in any order.
//
// The title block comes from the section [Title] of "Taskforge.ini" beside the plug-in, keys
// Centre, University, Department, PaperTitle, Discipline, Author and CityAndYear, each a
// Windows-1251 text without "#end".

#if defined(TASKFORGE_BUILD)
#define TASKFORGE_EXPORT __attribute__((visibility("default")))
#else
#define TASKFORGE_EXPORT
#endif

extern "C" {

// Generates an exam and returns its NUL-terminated Windows-1251 source (LF line ends), which
// the library owns until DeleteExam or the next GenMathExam. Null when the settings cannot be
// read or the exam cannot be written; the reason goes to standard error.
TASKFORGE_EXPORT const char* GenMathExam(void);

// Frees the exam that GenMathExam returned; nothing when none is held.
TASKFORGE_EXPORT void DeleteExam(void);

}

#pragma once
// The program's command line: seven flag and value pairs, each flag one argument compared
// exactly, its value the next argument.
//
//   -sm  name of the launcher's shared-memory section     -ln  surname
//   -fn  first name        -pt  patronymic        -l  login        -c  city
//   -tp  path of the exam file
//
// A start with all seven is a launcher start; one with the six student flags a student start.

#include <string>
#include <vector>

struct sCommandLine {
    std::string sharedMemory, surname, firstName, patronymic, login, city, examPath;
    // Every flag found adds to `flagCount`, every one but "-sm" to `studentFlagCount`; a flag
    // given twice counts twice. A flag as the very last argument is not recognised.
    int flagCount = 0;
    int studentFlagCount = 0;
};

// Reads `arguments` (without the program name). Later values of a flag overwrite earlier ones.
sCommandLine readCommandLine(const std::vector<std::string>& arguments);

// The registration request of a command-line start, as if the student had filled in the
// form: the exam as compulsory, a fixed birth date and state, the exam's short name (the
// file name up to its first full stop), speciality "0000" and kind of examination 3.
std::string launcherRequest(const sCommandLine& line);

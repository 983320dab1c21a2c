/*
 * Carries a command-line start from raw arguments to a request text. readCommandLine fills an
 * sCommandLine and counts the flags it meets; cController::Start judges the start mode by those
 * counts and then has launcherRequest turn the same structure into a form submission.
 */
#include "app/CommandLine.h"

#include "text/TextHelpers.h"

#include <array>
#include <utility>

sCommandLine readCommandLine(const std::vector<std::string>& arguments) {
    sCommandLine line;
    const std::array<std::pair<const char*, std::string*>, 7> flags = {{
        {"-sm", &line.sharedMemory}, {"-ln", &line.surname}, {"-fn", &line.firstName},
        {"-pt", &line.patronymic},   {"-l", &line.login},    {"-c", &line.city},
        {"-tp", &line.examPath},
    }};
    // Comparing i + 1 with the size keeps the value's index in range and copes with an empty list,
    // where size() - 1 would wrap round.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        for (const auto& [flag, value] : flags)
            if (arguments[i] == flag) {
                *value = arguments[i + 1];
                ++line.flagCount;
                if (value != &line.sharedMemory) ++line.studentFlagCount;
                break;
            }
    return line;
}

namespace {

// A value as the page script sends typed text: "&" separates the fields, so it travels as
// "~amp;".
std::string field(const std::string& value) { return ReplaceAll(value, "&", "~amp;"); }

}  // namespace

std::string launcherRequest(const sCommandLine& line) {
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is the file name.
    // "tests/phys.v1.vxt" gives "phys.v1.vxt" and then "phys".
    const std::string file = line.examPath.substr(line.examPath.rfind('/') + 1);
    const std::string exam = file.substr(0, file.find('.'));
    return "BUTTON=1&st_examname=" + field(line.examPath) + "&st_examoptional=Обязательно&st_surname=" +
           field(line.surname) + "&st_name=" + field(line.firstName) + "&st_patron=" + field(line.patronymic) +
           "&st_birthdate=01.01.1930&st_state=blank&st_city=" + field(line.city) + "&st_exam=" + field(exam) +
           "&speccode=0000&st_login=" + field(line.login) + "&baseType=3";
}

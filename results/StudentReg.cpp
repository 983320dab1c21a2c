/*
 * Moves one student's record between the last-user file, the registration page and the request the
 * form sends back. BuildRegistrationPage fills the record from demo values or, outside launcher
 * and student starts, from the last-user file, and writes it into the page template.
 * ParseRegistration later overwrites the record from the request, checks it and saves it for the
 * next start. The demo flag in the shared run state, set while the page is built, keeps demo
 * values out of that file.
 */
#include "results/StudentReg.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "pages/PageTemplate.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "storage/Container.h"
#include "storage/FileKind.h"
#include "text/PageText.h"
#include "text/Parser.h"
#include "text/TextHelpers.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <vector>

namespace {

constexpr std::size_t kNameLength = 64, kLoginLength = 8;

// A list or exam file: plain ".txt" files as they are, every other kind through the container
// reader.
std::string readDataFile(sRunState& run, const std::string& path) {
    return fileExtension(path) == ".txt" ? readPlainFile(path) : readContainer(path, run.codec);
}

// The exam's name and speciality from its title block, as the registration page names the
// exam of a command-line start.
std::string examTitle(const std::string& source) {
    // The source is read raw here, so the tag is still "#name"; normalisation renames it to
    // "#examname" later.
    std::string title = SqueezeSpaces(Between(source, "#name", "#end")) + ". " + Between(source, "#spec", "#end");
    // Joining can double a blank or a full stop: the name "Physics." and the speciality " 010"
    // give "Physics..  010", which ends as "Physics. 010".
    return ReplaceAll(ReplaceAll(title, "  ", " "), "..", ".");
}

}  // namespace

std::string cStudentReg::ShortName(const sRunState& run) const {
    if (run.demoMode) return "Demo";
    // One byte is one letter in Windows-1251, so substr(0, 1) is the initial. An empty name gives
    // no initial but keeps its full stop: "Petrov", "Anna" and no patronymic give "Petrov A..".
    return surname_ + " " + name_.substr(0, 1) + "." + patron_.substr(0, 1) + ".";
}

std::string cStudentReg::FormatDate(const sBirthDate& date) {
    char text[48];
    // Undoes the record's offsets: year 101, month 0, day 1 becomes "01.01.2001".
    std::snprintf(text, sizeof text, "%02u.%02u.%ld", static_cast<unsigned>(date.day),
                  static_cast<unsigned>(date.month) + 1, static_cast<long>(date.year) + 1900);
    return text;
}

sBirthDate cStudentReg::ParseDate(const std::string& text, const sBirthDate& today) {
    std::istringstream words(ReplaceAll(text, ".", " "));
    std::vector<std::int32_t> parts;
    for (std::string word; parts.size() < 3 && words >> word;) parts.push_back(LeadingInt(word, 0));
    // Starting from today's date lets missing words keep its components: "15.3" gives day 15,
    // month 2 and the current year.
    sBirthDate date = today;
    // Clamping comes before the narrowing cast; otherwise 300 would wrap to 44 in the byte.
    if (parts.size() > 0) date.day = static_cast<std::uint8_t>(std::clamp(parts[0], 1, 31));
    if (parts.size() > 1) date.month = static_cast<std::uint8_t>(std::clamp(parts[1], 1, 12) - 1);
    if (parts.size() > 2) date.year = parts[2] - 1900;
    return date;
}

sBirthDate cStudentReg::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm already counts years from 1900 and months from 0, as the record does, so nothing is
    // converted.
    return {local.tm_year, static_cast<std::uint8_t>(local.tm_mday), static_cast<std::uint8_t>(local.tm_mon)};
}

std::string cStudentReg::ExamCaption() const {
    if (baseType_ == 1) return "Вступительное испытание по направлению " + specCode_;
    if (baseType_ == 2) return "Аттестационное испытание по направлению " + specCode_;
    return {};
}

void cStudentReg::LoadLastUser(const std::string& path) {
    const cIniFile ini = cIniFile::load(path).value_or(cIniFile::parse(""));
    const auto user = [&](const char* key) { return ini.value("User", key).value_or(""); };
    surname_ = user("Surname");
    name_ = user("Name");
    patron_ = user("Patron");
    const std::optional<std::string> birthDate = ini.value("User", "Birthdate");
    // A missing key gives year 0, which the registration page shows as a blank date. Saved, it
    // becomes "01.01.1900" and loads as year 0 again.
    birthDate_ = birthDate ? ParseDate(*birthDate, Today()) : sBirthDate{};
    city_ = user("City");
    country_ = user("Country");
    login_ = user("Login");
    onlyOneItemFromSection_ = ini.value("Application", "OnlyOneItemFromSection").value_or("0");
}

void cStudentReg::SaveLastUser(const std::string& path) const {
    // Loading the file first is what preserves its other keys, since save writes this whole object
    // back.
    cIniFile ini = cIniFile::load(path).value_or(cIniFile::parse(""));
    ini.setValue("User", "Surname", surname_);
    ini.setValue("User", "Name", name_);
    ini.setValue("User", "Patron", patron_);
    ini.setValue("User", "Birthdate", FormatDate(birthDate_));
    ini.setValue("User", "City", city_);
    ini.setValue("User", "Country", country_);
    ini.setValue("User", "Login", login_);
    ini.setValue("Application", "OnlyOneItemFromSection", onlyOneItemFromSection_);
    ini.save(path);
}

std::string cStudentReg::BuildRegistrationPage(sRunState& run, const std::string& startExamPath) {
    try {
        const std::string list = run.examListPath.empty() ? std::string() : readDataFile(run, run.examListPath);
        // The marker may stand anywhere in the list. It must be looked for before any field is
        // replaced, because it decides which student the page shows.
        const bool demo = list.find("#demo#") != std::string::npos;
        if (demo) {
            run.demoMode = true;
            surname_ = name_ = patron_ = "Demo";
            birthDate_ = ParseDate("01.01.2001", Today());
            city_ = country_ = "Demo";
            login_ = "ab123cde";
            onlyOneItemFromSection_ = "0";
        } else if (!run.studentMode && !run.launcherMode) {
            // A command-line start shows its own student, never the last one of this place.
            LoadLastUser(run.installation->lastUserPath());
        }
        std::string page = readTemplate(run, "RegistrationSchool");
        if (univer_.empty()) univer_ = "KARVO";

        ReplaceField(page, "#LISTEXAM#", list);
        const std::pair<const char*, const std::string*> fields[] = {
            {"#UNIVER#", &univer_}, {"#STGROUP#", &group_}, {"#STSURNAME#", &surname_},
            {"#STNAME#", &name_},   {"#STPATRON#", &patron_},
        };
        for (const auto& [field, value] : fields) ReplaceField(page, field, toPageText(*value));
        // Year 0 stands for "no date given", so the field stays blank instead of showing 1900.
        ReplaceField(page, "#STBIRTHDATE#", birthDate_.year != 0 ? FormatDate(birthDate_) : std::string());
        ReplaceField(page, "#STLOGIN#", toPageText(login_));
        ReplaceField(page, "#STCODE#", toPageText(password_));
        ReplaceField(page, "#COUNTRY#", toPageText(country_));
        ReplaceField(page, "#STEXAMNAME#", toPageText(examPath_));

        // The start exam's fields stand in string literals of the page's script.
        if (!startExamPath.empty()) {
            ReplaceField(page, "#EXAM#", toScriptText(examTitle(readDataFile(run, startExamPath))));
            ReplaceField(page, "#EXAMOPTIONAL#", "Обязательно");
            ReplaceField(page, "#EXAMNAME#", toScriptText(startExamPath));
        }
        ReplaceField(page, "#STSTATE#", toPageText(state_));
        ReplaceField(page, "#STCITY#", toPageText(city_));
        ReplaceField(page, "#SPECCODE#", toPageText(specCode_));
        ReplaceField(page, "#FORMDEMOMODE#", demo ? "true" : "false");
        return page;
    } catch (const EReadExamException& e) {
        // Covers the list, the template and the start exam alike. RaiseChained has to throw, as no
        // page is returned on this path.
        RaiseChained(eMessage::RegistrationTemplateUnreadable, e.message());
    }
}

void cStudentReg::ParseRegistration(const sRunState& run, const std::string& request) {
    cParser parser(request);
    // Each call reads on from where the last one stopped, so the calls below must keep the form's
    // field order; swapping two of them would leave fields empty.
    const auto field = [&](const char* key) {
        std::string value;
        parser.ReadBlock(key, "&", value, true);
        return value;
    };
    // The exam's path names a file: a typed "&" travels as "~amp;" and is one again here.
    examPath_ = ReplaceAll(field("st_examname="), "~amp;", "&");
    std::replace(examPath_.begin(), examPath_.end(), '\\', '/');
    examPath_ = run.installation->programPath(examPath_);
    // Only this exact word, the one BuildRegistrationPage puts into the page, makes the exam
    // compulsory; an empty or different value counts as an elective.
    optional_ = field("st_examoptional=") != "Обязательно";
    surname_ = field("st_surname=").substr(0, kNameLength);
    name_ = field("st_name=").substr(0, kNameLength);
    patron_ = field("st_patron=").substr(0, kNameLength);
    birthDate_ = ParseDate(field("st_birthdate="), Today());
    state_ = field("st_state=").substr(0, kNameLength);
    city_ = field("st_city=").substr(0, kNameLength);
    examName_ = field("st_exam=");
    specCode_ = field("speccode=");
    login_ = field("st_login=").substr(0, kLoginLength);
    std::string baseType;
    parser.ReadBlock("baseType=", "", baseType, true);
    // An absent type is -1 and one without leading digits is 0; ExamCaption returns an empty text
    // for both.
    baseType_ = baseType.empty() ? -1 : LeadingInt(baseType, 0);

    // Runs before the save, so an incomplete form never replaces the remembered student. Login,
    // birth date and examination type may be missing.
    for (const std::string* required : {&surname_, &name_, &patron_, &examPath_, &state_, &city_, &examName_, &specCode_})
        if (required->empty()) Raise(eMessage::RegistrationIncomplete);
    // Saved before the exam file is checked, so a wrong path does not cost the student the details
    // already typed.
    if (!run.demoMode) SaveLastUser(run.installation->lastUserPath());
    if (!isRegularFile(examPath_)) Raise(eMessage::ExamFileAbsent, {examPath_});
}

#pragma once
// cStudentReg: who takes the exam and which exam: the student's details, the exam file and
// the kind of examination. It is kept between runs in "LastUser.ini", shown by the
// registration page and filled from the registration form, or from the start string that
// the command line of a launcher start makes, through the same checks.

#include "run/RunState.h"

#include <cstdint>
#include <string>

// A date as the record keeps it: the year less 1900, the day of the month, the month less 1.
struct sBirthDate {
    std::int32_t year = 0;
    std::uint8_t day = 1;
    std::uint8_t month = 0;
    bool operator==(const sBirthDate&) const = default;
};

class cStudentReg {
public:
    // Texts as stored, Windows-1251. The name fields, state and city are at most 64 bytes and
    // the login at most 8 once a registration has been parsed.
    const std::string& univer() const { return univer_; }
    const std::string& group() const { return group_; }
    const std::string& surname() const { return surname_; }
    const std::string& name() const { return name_; }
    const std::string& patron() const { return patron_; }
    const std::string& login() const { return login_; }
    const std::string& password() const { return password_; }  // never assigned: stays empty
    const std::string& examPath() const { return examPath_; }  // absolute path of the exam file
    const std::string& examName() const { return examName_; }  // the exam's short name; names the protocol file
    const sBirthDate& birthDate() const { return birthDate_; }
    const std::string& state() const { return state_; }
    const std::string& city() const { return city_; }
    const std::string& specCode() const { return specCode_; }
    bool optional() const { return optional_; }             // an elective, not a compulsory exam
    std::int32_t baseType() const { return baseType_; }     // 1 entrance, 2 attestation, -1 not given
    const std::string& country() const { return country_; }
    const std::string& onlyOneItemFromSection() const { return onlyOneItemFromSection_; }

    // The record as a registration leaves it, for the protocol's tests and tools that make
    // one without a form.
    void setExamPath(std::string path) { examPath_ = std::move(path); }
    void setName(std::string surname, std::string name, std::string patron) {
        surname_ = std::move(surname);
        name_ = std::move(name);
        patron_ = std::move(patron);
    }
    void setLogin(std::string login) { login_ = std::move(login); }
    void setExamName(std::string name) { examName_ = std::move(name); }
    void setBirthDate(sBirthDate date) { birthDate_ = date; }
    void setState(std::string state) { state_ = std::move(state); }
    void setCity(std::string city) { city_ = std::move(city); }
    void setSpecCode(std::string code) { specCode_ = std::move(code); }
    void setBaseType(std::int32_t type) { baseType_ = type; }

    // "Surname N.P.", or "Demo" in the run's demonstration mode: how pages show the student.
    std::string ShortName(const sRunState& run) const;

    // "DD.MM.YYYY", day and month with a leading zero below 10.
    static std::string FormatDate(const sBirthDate& date);
    // Each "." read as a blank, then the day, the month and the year as whitespace-separated
    // words, each by its leading decimal digits (0 when none). A missing word takes today's
    // component from `today`; the day is clamped to 1..31 and the month to 1..12.
    static sBirthDate ParseDate(const std::string& text, const sBirthDate& today);
    // The local calendar date now.
    static sBirthDate Today();

    // The kind of examination with its speciality code ("Вступительное испытание по
    // направлению 0000" for entrance, attestation likewise); empty for any other kind.
    std::string ExamCaption() const;

    // Replaces the persisted fields by those of the last-user file `path` ("LastUser.ini"
    // of the installation), each missing key by its default (empty; birth date in the year
    // 1900; the section setting "0").
    void LoadLastUser(const std::string& path);
    // Writes the persisted fields into the last-user file `path`, keeping its other keys and
    // sections. A file that cannot be written is left as it was: remembering the last user
    // is a convenience that never stops a registration.
    void SaveLastUser(const std::string& path) const;

    // The registration page: the record as "LastUser.ini" (or, for a demo exam list, the demo
    // values) fills it, with the exam list; `startExamPath`, the exam of a command-line start
    // or empty, fills the exam fields of the page's script, escaped for a script string.
    // Every text of the record goes in through the page escaping. Sets the run's demo mode for a demo list. Throws EStudentRegException (7)
    // with the reader's message when the template, the list or the exam cannot be read.
    std::string BuildRegistrationPage(sRunState& run, const std::string& startExamPath);

    // Fills the record from the registration fields that follow "BUTTON=1&": the twelve keys
    // in their order, each directly after the previous field's "&" (a key missing or out of
    // place leaves its field empty). Saves "LastUser.ini" unless in demo mode. Throws
    // EStudentRegException (21) when a required field is empty and (22) when the exam file
    // does not exist.
    void ParseRegistration(const sRunState& run, const std::string& request);

private:
    std::string univer_, group_;
    std::string surname_, name_, patron_;
    std::string login_, password_;
    std::string examPath_, examName_;
    sBirthDate birthDate_;
    std::string state_, city_, specCode_;
    bool optional_ = false;
    std::int32_t baseType_ = -1;
    std::string country_;
    std::string onlyOneItemFromSection_;
};

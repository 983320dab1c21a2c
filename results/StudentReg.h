#pragma once
// cStudentReg: who takes the exam and which exam.

#include "run/RunState.h"

#include <cstdint>
#include <string>

// A birth date as the record keeps it: the year less 1900, the day of the month and the
// month less 1.
struct sBirthDate {
    std::int32_t year = 0;
    std::uint8_t day = 1;
    std::uint8_t month = 0;
};

class cStudentReg {
public:
    const std::string& examPath() const { return examPath_; }
    void setExamPath(std::string path) { examPath_ = std::move(path); }

    void setName(std::string surname, std::string name, std::string patron) {
        surname_ = std::move(surname);
        name_ = std::move(name);
        patron_ = std::move(patron);
    }
    const std::string& surname() const { return surname_; }
    const std::string& name() const { return name_; }
    const std::string& patron() const { return patron_; }

    const std::string& login() const { return login_; }
    void setLogin(std::string login) { login_ = std::move(login); }
    // The exam's short name, which names the protocol file.
    const std::string& examName() const { return examName_; }
    void setExamName(std::string name) { examName_ = std::move(name); }
    const sBirthDate& birthDate() const { return birthDate_; }
    void setBirthDate(sBirthDate date) { birthDate_ = date; }
    const std::string& state() const { return state_; }
    void setState(std::string state) { state_ = std::move(state); }
    const std::string& city() const { return city_; }
    void setCity(std::string city) { city_ = std::move(city); }
    const std::string& specCode() const { return specCode_; }
    void setSpecCode(std::string code) { specCode_ = std::move(code); }
    // An elective exam rather than a compulsory one.
    bool optional() const { return optional_; }
    void setOptional(bool optional) { optional_ = optional; }
    // 1 entrance, 2 attestation, other values none; -1 when registration carried no value.
    std::int32_t baseType() const { return baseType_; }
    void setBaseType(std::int32_t type) { baseType_ = type; }

    // "Surname N.P.", or "Demo" in the run's demonstration mode: how the ticket page shows
    // the student.
    std::string ShortName(const sRunState& run) const;
    // The kind of examination with the speciality code, as the title and result pages show
    // it; empty when `baseType` names none.
    std::string ExamCaption() const;
    // "DD.MM.YYYY".
    static std::string FormatDate(const sBirthDate& date);

private:
    std::string surname_, name_, patron_;
    std::string login_;
    std::string examPath_;  // absolute path of the exam file
    std::string examName_;
    sBirthDate birthDate_;
    std::string state_, city_;
    std::string specCode_;
    bool optional_ = false;
    std::int32_t baseType_ = -1;
};

#pragma once
// cStudentReg: who takes the exam and which exam.

#include <cstdint>
#include <string>

class cStudentReg {
public:
    const std::string& examPath() const { return examPath_; }
    void setExamPath(std::string path) { examPath_ = std::move(path); }

    void setName(std::string surname, std::string name, std::string patron) {
        surname_ = std::move(surname);
        name_ = std::move(name);
        patron_ = std::move(patron);
    }
    // "Surname N.P.", or "Demo" in demonstration mode: how the ticket page shows the student.
    std::string ShortName() const;

    // The kind of examination, for the title and result pages: empty unless the exam is an
    // entrance (1) or attestation (2) examination.
    std::string ExamCaption() const;

private:
    std::string surname_, name_, patron_;
    std::string examPath_;     // absolute path of the exam file
    std::string specCode_;     // speciality code
    std::int32_t baseType_ = -1;  // 1 entrance, 2 attestation, -1 when not given
};

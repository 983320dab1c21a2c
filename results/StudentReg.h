#pragma once
// cStudentReg: who takes the exam and which exam.

#include "run/RunState.h"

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
    // "Surname N.P.", or "Demo" in the run's demonstration mode: how the ticket page shows
    // the student.
    std::string ShortName(const sRunState& run) const;

private:
    std::string surname_, name_, patron_;
    std::string examPath_;  // absolute path of the exam file
};

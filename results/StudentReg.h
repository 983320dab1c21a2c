#pragma once
// cStudentReg: who takes the exam and which exam.

#include <cstdint>
#include <string>

class cStudentReg {
public:
    const std::string& examPath() const { return examPath_; }
    void setExamPath(std::string path) { examPath_ = std::move(path); }

    // The kind of examination, for the title and result pages: empty unless the exam is an
    // entrance (1) or attestation (2) examination.
    std::string ExamCaption() const;

private:
    std::string examPath_;     // absolute path of the exam file
    std::string specCode_;     // speciality code
    std::int32_t baseType_ = -1;  // 1 entrance, 2 attestation, -1 when not given
};

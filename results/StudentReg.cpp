#include "results/StudentReg.h"

#include <cstdio>

std::string cStudentReg::ShortName(const sRunState& run) const {
    if (run.demoMode) return "Demo";
    return surname_ + " " + name_.substr(0, 1) + "." + patron_.substr(0, 1) + ".";
}

std::string cStudentReg::ExamCaption() const {
    if (baseType_ == 1) return "Вступительное испытание по направлению " + specCode_;
    if (baseType_ == 2) return "Аттестационное испытание по направлению " + specCode_;
    return {};
}

std::string cStudentReg::FormatDate(const sBirthDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u.%02u.%d", static_cast<unsigned>(date.day),
                  static_cast<unsigned>(date.month) + 1, date.year + 1900);
    return text;
}

#include "results/StudentReg.h"

#include "exam/RunState.h"

std::string cStudentReg::ShortName() const {
    if (runState().demoMode) return "Demo";
    return surname_ + " " + name_.substr(0, 1) + "." + patron_.substr(0, 1) + ".";
}

std::string cStudentReg::ExamCaption() const {
    if (baseType_ == 1) return "Вступительное испытание по направлению " + specCode_;
    if (baseType_ == 2) return "Аттестационное испытание по направлению " + specCode_;
    return {};
}

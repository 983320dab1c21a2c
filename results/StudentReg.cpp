#include "results/StudentReg.h"

std::string cStudentReg::ExamCaption() const {
    if (baseType_ == 1) return "Вступительное испытание по направлению " + specCode_;
    if (baseType_ == 2) return "Аттестационное испытание по направлению " + specCode_;
    return {};
}

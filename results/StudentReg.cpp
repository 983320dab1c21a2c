#include "results/StudentReg.h"

std::string cStudentReg::ShortName(const sRunState& run) const {
    if (run.demoMode) return "Demo";
    return surname_ + " " + name_.substr(0, 1) + "." + patron_.substr(0, 1) + ".";
}

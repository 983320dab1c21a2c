#pragma once
// cExamParams: the exam-wide settings a source declares before its title block. The blocks
// are optional but must come in this order: "#printable" (at the very start),
// "#numberwork", "#bmplib", "#estimtype [...]", "#estim", "#time".

#include "run/RunState.h"

#include <cstdint>
#include <string>

class cExamParams {
public:
    // Throws EExamParamsException when anything else is left in the parameter part.
    // A work number "demo" switches the run into demo mode; the time limit follows the
    // run's start mode.
    cExamParams(sRunState& run, std::string text);

    const std::string& bmplib() const { return bmplib_; }
    std::int32_t estim() const { return estim_; }
    std::int32_t timeLimit() const { return timeLimit_; }  // seconds, decided by the start mode
    const std::string& numberwork() const { return numberwork_; }
    bool printable() const { return printable_; }

private:
    std::string bmplib_;
    std::int32_t estim_ = 0;
    std::int32_t timeLimit_ = 7200;
    std::string numberwork_;
    bool printable_ = false;
};

#pragma once
// cExamLogo: the title block "#zast ... #end" of a source. Its lines name the institution,
// the exam and its author; they fill the title page, the header of every ticket page and
// the title of the protocol. Each line is optional, but they must come in this order.

#include "run/RunState.h"

#include <string>

class cExamLogo {
public:
    // Throws EExamLogoException (86) when the block holds anything else.
    explicit cExamLogo(const std::string& titleText);

    // The title page template filled with the lines; `caption` (the kind of examination,
    // when there is one) takes the place of the discipline line. Throws
    // EExamLogoException (11) when the template cannot be read.
    std::string TitlePage(sRunState& run, const std::string& caption) const;

    // The discipline line of the ticket page.
    std::string HeaderLine(const std::string& caption) const;

    // The lines as read, each empty when absent, with the blank that normalisation put after
    // each tag.
    const std::string& delko() const { return delko_; }            // the distance-education centre
    const std::string& vuz() const { return vuz_; }                // the university
    const std::string& kaf() const { return kaf_; }                // the department
    const std::string& examName() const { return examName_; }      // the exam's name
    const std::string& speciality() const { return speciality_; }  // the discipline or speciality
    const std::string& ranva() const { return ranva_; }            // the laboratory or author line
    const std::string& virsk() const { return virsk_; }            // the city and year

private:
    std::string delko_, vuz_, kaf_, examName_, speciality_, ranva_, virsk_;
};

#pragma once
// cExamLogo: the title block "#zast ... #end" of a source. Its lines name the institution,
// the exam and its author; they fill the title page, the header of every ticket page and
// the title of the protocol. Each line is optional, but they must come in this order.

#include <string>

class cExamLogo {
public:
    // Throws EExamLogoException (86) when the block holds anything else.
    explicit cExamLogo(const std::string& titleText);

    // The title page template filled with the lines; `caption` (the kind of examination,
    // when there is one) takes the place of the discipline line. Throws
    // EExamLogoException (11) when the template cannot be read.
    std::string TitlePage(const std::string& caption) const;

    // The discipline line of the ticket page.
    std::string HeaderLine(const std::string& caption) const;

    const std::string& delko() const { return delko_; }
    const std::string& vuz() const { return vuz_; }
    const std::string& kaf() const { return kaf_; }
    const std::string& examName() const { return examName_; }
    const std::string& spec() const { return spec_; }
    const std::string& ranva() const { return ranva_; }
    const std::string& virsk() const { return virsk_; }

private:
    std::string delko_, vuz_, kaf_, examName_, spec_, ranva_, virsk_;
};

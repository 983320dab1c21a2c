#include "source/ExamLogo.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "pages/PageTemplate.h"
#include "text/PageText.h"
#include "text/Parser.h"

cExamLogo::cExamLogo(const std::string& titleText) {
    cParser parser(titleText);
    // A line that is not at the current position stays empty and is not looked for later.
    parser.ReadBlock("#delko", "#end", delko_, true);
    parser.ReadBlock("#vuz", "#end", vuz_, true);
    parser.ReadBlock("#kaf", "#end", kaf_, true);
    parser.ReadBlock("#examname", "#end", examName_, true);
    parser.ReadBlock("#spec", "#end", speciality_, true);
    parser.ReadBlock("#ranva", "#end", ranva_, true);
    parser.ReadBlock("#virsk", "#end", virsk_, true);
    if (!parser.AtEnd()) Raise(eMessage::TitleBlock);
}

std::string cExamLogo::TitlePage(sRunState& run, const std::string& caption) const {
    std::string page;
    try {
        page = readTemplate(run, "Logo");
    } catch (const EReadExamException& e) {
        RaiseChained(eMessage::TitleTemplateUnreadable, e.message());
    }
    // The university appears twice: above and below the centre's line.
    ReplaceField(page, "#VUZ#", vuz_);
    ReplaceField(page, "#DELKO#", delko_);
    ReplaceField(page, "#VUZ#", vuz_);
    ReplaceField(page, "#KAF#", kaf_);
    ReplaceField(page, "#NAME#", examName_);
    ReplaceField(page, "#SPEC#", caption.empty() ? speciality_ : caption);
    ReplaceField(page, "#RANVA#", ranva_);
    ReplaceField(page, "#VIRSK#", virsk_);
    return page;
}

std::string cExamLogo::HeaderLine(const std::string& caption) const {
    if (!caption.empty()) return caption;
    // The quoted title of the discipline, quotes included, when the line has one.
    std::string discipline = speciality_;
    const std::size_t open = speciality_.find('"');
    if (open != std::string::npos) {
        const std::size_t close = speciality_.find('"', open + 1);
        discipline = speciality_.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
    }
    return discipline + "<BR>" + ranva_;
}

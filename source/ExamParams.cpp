#include "source/ExamParams.h"

#include "errors/Messages.h"
#include "text/Parser.h"
#include "text/TextHelpers.h"

#include <algorithm>

cExamParams::cExamParams(sRunState& run, std::string text) {
    const std::string printableTag = "#printable";
    if (text.compare(0, printableTag.size(), printableTag) == 0) {
        printable_ = true;
        text.erase(0, printableTag.size());
    }
    cParser parser(std::move(text));
    std::string block;
    if (parser.ReadBlock("#numberwork", "#end", numberwork_, true) && SqueezeSpaces(numberwork_) == "demo")
        run.demoMode = true;
    if (parser.ReadBlock("#bmplib", "#end", block, true)) bmplib_ = SqueezeSpaces(block);
    parser.ReadBlock("#estimtype [", "]", block, true);  // "standard" or "onemenu": accepted, no effect
    if (parser.ReadBlock("#estim", "#end", block, true))
        estim_ = LeadingInt(SqueezeSpaces(block), 0);
    parser.ReadBlock("#time", "#end", block, true);  // accepted; the limit depends on the start mode
    // A launcher start keeps the launcher's limit even where a student list is installed.
    if (!run.launcherMode && (run.studentMode || run.studentListMode)) timeLimit_ = 14400;
    if (!parser.AtEnd()) Raise(eMessage::ParamsUnrecognised);
}

#include "text/PageText.h"

#include "exam/Exam.h"
#include "exam/RunState.h"
#include "platform/ProgramDir.h"
#include "text/TextHelpers.h"

#include <utility>

bool ReplaceField(std::string& page, const std::string& field, const std::string& value) {
    // An empty field name would "occur" everywhere and a replace-until-false loop never ends.
    if (field.empty()) return false;
    const std::size_t at = page.find(field);
    if (at == std::string::npos) return false;
    page.replace(at, field.size(), value);
    return true;
}

bool ReplaceRange(std::string& page, const std::string& startMark, const std::string& endMark,
                  const std::string& value) {
    const std::size_t start = page.find(startMark);
    if (start == std::string::npos) return false;
    const std::size_t end = page.find(endMark, start);
    if (end == std::string::npos || end == 0) return false;
    page.replace(start, end + endMark.size() - start, value);
    return true;
}

std::string finishPage(const cExam& exam, std::string page) {
    const sRunState& state = runState();
    const bool student = state.studentMode || state.studentListMode;
    const std::string skin = "file://" + programDir() + "HtmlTemplates/Skins/Default/";
    for (int i = 0; i < 2; ++i) ReplaceField(page, "#BASEPATH#", skin);

    const auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
    ReplaceField(page, "#DEBUGMODE#", "false");
    ReplaceField(page, "#SOLVETEST#", flag(exam.hasSolutions()));
    ReplaceField(page, "#STUDMODE#", flag(student));
    ReplaceField(page, "#ENTRANTMODE#", flag(state.entrantMode));
    ReplaceField(page, "#DEMOMODE#", flag(exam.params() != nullptr && state.demoMode));

    const auto shown = [](bool visible) { return std::string(visible ? "" : "hidden"); };
    const std::pair<const char*, std::string> classes[] = {
        {"#STUDCLASS#", shown(student)},
        {"#ENTRANTCLASS#", shown(state.entrantMode)},
        {"#NOTCHECKERCLASS#", shown(true)},
        {"#CHECKERCLASS#", shown(false)},
        {"#DEMOCLASS#", shown(!state.demoMode)},
        {"#NOTDEMOCLASS#", shown(state.demoMode)},
    };
    for (const auto& [field, value] : classes) page = ReplaceAll(page, field, value);
    return page;
}

std::string toPageText(const std::string& text) {
    std::string page = ReplaceAll(text, "#", "&#x0023;");
    page = ReplaceAll(page, "'", "&#39;");
    page = ReplaceAll(page, "<", "&lt;");
    page = ReplaceAll(page, ">", "&gt;");
    return ReplaceAll(page, "~amp;", "&");
}

std::string fromPageText(const std::string& text) {
    std::string plain = ReplaceAll(text, "~amp;", "&");
    plain = ReplaceAll(plain, "&gt;", ">");
    plain = ReplaceAll(plain, "&lt;", "<");
    plain = ReplaceAll(plain, "&#39;", "'");
    return ReplaceAll(plain, "&#x0023;", "#");
}

/*
 * Fills the fields that normal pages share, working on its own copy of the page. The skin address
 * and the mode flags go in through ReplaceField, the CSS classes through ReplaceAll, since a class
 * field may stand on many elements.
 */
#include "pages/FinishPage.h"

#include "platform/FileAddress.h"
#include "text/PageText.h"
#include "text/TextHelpers.h"

#include <utility>

std::string finishPage(std::string page, const sRunState& state, bool hasSolutions, bool paramsRead) {
    const bool student = state.studentMode || state.studentListMode;
    const std::string skin = fileAddress(state.installation->programDir() + "HtmlTemplates/Skins/Default/");
    // One call fills one occurrence, hence two rounds for the two places a page may have.
    for (int i = 0; i < 2; ++i) ReplaceField(page, "#BASEPATH#", skin);

    const auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
    ReplaceField(page, "#DEBUGMODE#", "false");
    ReplaceField(page, "#SOLVETEST#", flag(hasSolutions));
    ReplaceField(page, "#STUDMODE#", flag(student));
    ReplaceField(page, "#ENTRANTMODE#", flag(state.entrantMode));
    ReplaceField(page, "#DEMOMODE#", flag(paramsRead && state.demoMode));

    // A visible element gets an empty class: in a student run "#STUDCLASS#" becomes "", otherwise
    // "hidden".
    const auto shown = [](bool visible) { return std::string(visible ? "" : "hidden"); };
    const std::pair<const char*, std::string> classes[] = {
        {"#STUDCLASS#", shown(student)},
        {"#ENTRANTCLASS#", shown(state.entrantMode)},
        {"#NOTCHECKERCLASS#", shown(true)},
        {"#CHECKERCLASS#", shown(false)},
        {"#DEMOCLASS#", shown(!state.demoMode)},
        {"#NOTDEMOCLASS#", shown(state.demoMode)},
        // A run that a launcher started saves no protocol: the launcher keeps the result.
        {"#LAUNCHERCLASS#", shown(state.launcherMode)},
        {"#NOTLAUNCHERCLASS#", shown(!state.launcherMode)},
    };
    for (const auto& [field, value] : classes) page = ReplaceAll(page, field, value);
    return page;
}

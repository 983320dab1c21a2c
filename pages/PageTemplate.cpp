#include "pages/PageTemplate.h"

#include "storage/Container.h"

std::string readTemplate(sRunState& run, const std::string& name) {
    const std::string path = run.installation->programDir() + "HtmlTemplates/" + name + ".vxt";
    // Stamped before reading: a file changed while it is read is read again next time.
    const std::optional<sFileStamp> stamp = fileStamp(path);
    if (stamp) {
        const auto kept = run.templates.find(path);
        if (kept != run.templates.end() && kept->second.stamp == *stamp) return kept->second.text;
    }
    run.templates.erase(path);
    std::string text = readContainer(path, run.codec);
    if (stamp) run.templates[path] = {*stamp, text};
    return text;
}

#include "pages/PageTemplate.h"

#include "storage/Container.h"

std::string readTemplate(sRunState& run, const std::string& name) {
    return readContainer(run.installation->programDir() + "HtmlTemplates/" + name + ".vxt", run.codec);
}

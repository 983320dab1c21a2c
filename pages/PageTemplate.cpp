#include "pages/PageTemplate.h"

#include "platform/ProgramDir.h"
#include "storage/Container.h"

std::string readTemplate(sRunState& run, const std::string& name) {
    return readContainer(programDir() + "HtmlTemplates/" + name + ".vxt", run.bstStream);
}

/*
 * Builds the critical-error page; an EReadExamException from the template becomes the page's text,
 * so reporting one failure does not raise another of that kind.
 */
#include "pages/ErrorPage.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "pages/PageTemplate.h"
#include "text/PageText.h"

std::string CriticalErrorPage(sRunState& run, const std::string& message) {
    try {
        std::string page = readTemplate(run, "Error");
        ReplaceField(page, "#TEXT#", message);
        return page;
    } catch (const EReadExamException& e) {
        return Chained(Message(eMessage::ErrorTemplateUnreadable), e.message());
    }
}

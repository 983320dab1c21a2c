/*
 * Builds the page of a critical failure while its exception is being constructed; when the
 * template cannot be read, message (8) and the reader's own message take the page's place as plain
 * text.
 */
#include "errors/AppException.h"

#include "platform/ProgramDir.h"
#include "storage/Container.h"
#include "text/PageText.h"

namespace {

std::string criticalErrorPage(const std::string& message) {
    try {
        std::string page = readContainer(programDir() + "HtmlTemplates/Error" + ".vxt");
        ReplaceField(page, "#TEXT#", message);
        return page;
    } catch (const EReadExamException& e) {
        return "(8) Ошибка при чтении шаблона формы критической ошибки\n" + e.message();
    }
}

}  // namespace

EExamException::EExamException(const std::string& message)
    : EAppException(criticalErrorPage(message)), text_(message) {}

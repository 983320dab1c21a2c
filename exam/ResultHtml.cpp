#include "errors/AppException.h"
#include "errors/Messages.h"
#include "exam/Exam.h"
#include "results/SavedProtocol.h"

std::string cExam::ResultHtml(bool earlierResult) {
    try {
        if (earlierResult) return FinishPage(ShowSavedProtocol(run_, student_));
        if (!protocol_) return {};
        std::string page = protocol_->FinishProtocol();
        return page.empty() ? page : FinishPage(std::move(page));
    } catch (const EProtocolException1& e) {
        RaiseChained(eMessage::ResultFailure, e.message());
    }
}

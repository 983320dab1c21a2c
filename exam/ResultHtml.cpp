/*
 * Returns the result page, either of a saved protocol or of the run's own, which is finished on
 * the way.
 */
#include "errors/AppException.h"
#include "errors/Messages.h"
#include "exam/Exam.h"
#include "platform/Files.h"
#include "results/SavedProtocol.h"

std::string cExam::ResultHtml(bool earlierResult) {
    try {
        if (earlierResult) return FinishPage(ShowSavedProtocol(run_, student_));
        if (!protocol_) return {};
        std::string page = protocol_->FinishProtocol();
        // The earlier file goes only once the new protocol has a path, so a failed save keeps it.
        if (!earlierProtocol_.empty() && !protocol_->savedPath().empty()) {
            removeFile(earlierProtocol_);
            earlierProtocol_.clear();
        }
        return page.empty() ? page : FinishPage(std::move(page));
    } catch (const EProtocolException1& e) {
        RaiseChained(eMessage::ResultFailure, e.message());
    }
}

/*
 * Answers are matched against a lazily built list: both public checks go through Forms(), which
 * either returns the stored expansion or throws.
 */
#include "tickets/AcceptedForms.h"

#include "errors/AppException.h"
#include "tickets/TranslateInput.h"

#include <algorithm>

const std::vector<std::string>& cAcceptedForms::Forms() {
    if (!failure_.empty()) throw ETranslateInputException(failure_);
    if (!forms_) {
        try {
            forms_ = cTranslateInput(budget_).Expand(cTranslateInput::Normalise(standard_));
        } catch (const ETranslateInputException& e) {
            // forms_ stays unset after a failure, so this message is what stops the next call from
            // running Expand, and drawing on the shared budget, again.
            failure_ = e.message();
            throw;
        }
    }
    return *forms_;
}

bool cAcceptedForms::Accepts(const std::string& answer) {
    if (answer.empty()) return false;
    const std::vector<std::string>& forms = Forms();
    return std::find(forms.begin(), forms.end(), cTranslateInput::Normalise(answer)) != forms.end();
}

bool cAcceptedForms::OccursIn(const std::string& normalisedText) {
    const std::vector<std::string>& forms = Forms();
    return std::any_of(forms.begin(), forms.end(),
                       [&](const std::string& form) { return normalisedText.find(form) != std::string::npos; });
}

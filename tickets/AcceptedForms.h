#pragma once
// cAcceptedForms: the accepted answers of one standard of a text input ticket, expanded on
// first use and kept for the run. A standard can expand into up to a million forms, so a
// ticket that is checked and rendered again and again pays for the expansion once; a
// standard that cannot be expanded keeps its failure and raises it again at once.

#include "tickets/TranslateInput.h"

#include <optional>
#include <string>
#include <vector>

class cAcceptedForms {
public:
    // `standard` as written in the source, in the alternatives language; its expansion
    // counts against `budget`, which the ticket's standards share and which outlives this.
    cAcceptedForms(std::string standard, sExpansionBudget& budget)
        : standard_(std::move(standard)), budget_(&budget) {}

    // Whether `answer`, without blanks and in small letters, is one of the forms; an empty
    // answer never is. Throws ETranslateInputException (63) when the standard cannot be
    // expanded.
    bool Accepts(const std::string& answer);

    // Whether one of the forms occurs in `normalisedText` (see cTranslateInput::Normalise).
    // Throws as Accepts.
    bool OccursIn(const std::string& normalisedText);

private:
    const std::vector<std::string>& Forms();

    std::string standard_;
    sExpansionBudget* budget_;
    std::optional<std::vector<std::string>> forms_;
    std::string failure_;  // the (63) message once the expansion has failed
};

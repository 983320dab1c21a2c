#pragma once
// Brings a hand-written exam source into the canonical form the loader reads: tag case and
// spacing, missing "#end"s, quoted texts, line breaks inside question text, theory, comment
// and link blocks turned into HTML, markup escaped, raw-HTML and formula regions checked.

#include <string>

struct sNormalisedSource {
    std::string text;
    bool hasSolutions = false;  // the source has a comment for a wrong or partly right answer
};

// Throws EExamException (90) for an unbalanced "#ttstart" or "#math", and
// EReadExamException when the source has no "#name" (it cannot be loaded).
sNormalisedSource normaliseSource(const std::string& source);

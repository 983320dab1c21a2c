#pragma once
// The result page: the template "HtmlTemplates/GraduationSchool.vxt" filled from a protocol
// document, so that one builder serves a run just finished and a protocol read back from
// disk. The caller still fills "#SAVEDPROTOCOL#" and finishes the page for showing.

#include "run/RunState.h"

#include <string>

// The page for `document` (read strictly in the document's element order; missing elements
// give empty values). `caption`, the kind of examination, takes the place of the exam's
// discipline when it is not empty. Texts from the document go in through the page
// escaping. "#PROCUNIT#" follows the result number: "%", or points ("балл", "балла",
// "баллов") when a weighted ticket counted. Throws EProtocolException1 (12) with the reader's message when the template
// cannot be read.
std::string BuildResultPage(sRunState& run, const std::string& document, const std::string& caption);

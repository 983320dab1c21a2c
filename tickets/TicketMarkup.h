#pragma once
// Text operations on the HTML of a ticket: break trimming, side-by-side tables, the cut of
// a comment box and showing an answer in a page's form field.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// "<BR>" as "<br/>", blanks squeezed, and no line break at either end.
std::string TrimBreaks(const std::string& text);

// Lets generated tables ("<TABLE" ... "</Table>") float side by side with the short texts
// between them.
std::string FloatTables(const std::string& text);

// The coloured box of a comment block without its caption and outer wrappers; empty when
// the text has no box.
std::string SolutionBox(const std::string& text);

// Shows `value` (escaped for the page) in the form field `name` of `page`: as the VALUE of
// an input, inserted before the closing ">" of an input tag (`insert`), or as the content of
// a textarea (`textarea`). False when the page has no such field.
bool SetFieldValue(std::string& page, const std::string& name, const std::string& value, bool insert,
                   bool textarea);

// Rewrites the width and height of every image tag of `text` whose id is `idPrefix` (such
// as "id=\"frml") followed by the number of an image of the run: `sizeOf(number)` gives the
// new size, or nothing for a number that is no image of the run.
using tImageSize = std::function<std::optional<std::pair<int, int>>(std::size_t number)>;
std::string RescaleImageTags(const std::string& text, const std::string& idPrefix, const tImageSize& sizeOf);

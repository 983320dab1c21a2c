#pragma once
// Text operations on the HTML of a ticket: break trimming, side-by-side tables, the cut of
// a comment box and showing an answer in a page's form field.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// "<BR>" as "<br/>", blanks squeezed, and no line break at either end.
std::string TrimBreaks(const std::string& text);

// Lets generated tables ("<TABLE" ... "</Table>") float side by side with the short texts
// between them.
std::string FloatTables(const std::string& text);

// The coloured box of a comment block without its caption and outer wrappers; empty when
// the text has no box.
std::string SolutionBox(const std::string& text);

// Every tag that starts with `tagStart` (through its ">") replaced by `by`, until none is
// left.
std::string ReplaceTags(const std::string& text, const std::string& tagStart, const std::string& by);

// A change of a text: the `length` bytes at `at` replaced by `text`.
struct sSplice {
    std::size_t at;
    std::size_t length;
    std::string text;
};

// The text with the changes made; they lie in ascending order and do not overlap, so a page
// with many changes is written once.
std::string ApplySplices(const std::string& text, const std::vector<sSplice>& splices);

// Plain text as the value of a quoted attribute: "&" "<" ">" both quotes and "#" (so that no
// field name can form) written as character references.
std::string AttributeText(const std::string& text);

// What a screen reader should say for a piece of ticket HTML, ready for a quoted attribute:
// the tags gone (an image says its text alternative, any other tag parts words), blanks
// squeezed, both quotes escaped. The HTML's own character references stay as they are.
std::string AccessibleText(const std::string& html);

// " aria-label=\"...\"" naming a control by `html` as AccessibleText says; empty when the
// HTML says nothing.
std::string AriaLabel(const std::string& html);

// The form field `name` of `page`, the first at or after `from`, and how showing `value`
// there changes the page: the value escaped for the page becomes the VALUE of an input,
// goes before the closing ">" of an input tag (`insert`), or becomes the content of a
// textarea (`textarea`).
struct sField {
    std::size_t tag;  // position of the field's tag
    sSplice value;
};
std::optional<sField> FindFieldValue(const std::string& page, const std::string& name, const std::string& value,
                                     bool insert, bool textarea, std::size_t from = 0);

// Shows `value` in the form field `name` as FindFieldValue says; false when the page has
// no such field.
bool SetFieldValue(std::string& page, const std::string& name, const std::string& value, bool insert, bool textarea);

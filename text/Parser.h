#pragma once
// cParser: the sequential scanner that takes apart every structured text the program
// reads: exam sources, parameter and title blocks, theme headers, ticket bodies and the
// request texts that come back from pages. Text is Windows-1251; comparisons are byte-exact.

#include <cstddef>
#include <string>

class cParser {
public:
    explicit cParser(std::string text);

    // Skips white space (space, CR, LF, TAB), then consumes `tag` if it follows.
    // The skip stays even when the match fails. Nothing needs to follow the tag, so
    // "#quest" matches the start of "#questtabl": callers try longer tags first.
    bool MatchTag(const std::string& tag);

    // Consumes `startTag` and returns in `out` the text up to `endTag`. With the end tag
    // "#end" blocks nest; an empty end tag takes the rest of the text. Trailing spaces of
    // the block are dropped. The position goes behind the end tag when `consumeEnd` is set,
    // otherwise onto it. A missing end tag takes the rest and leaves the position at the end.
    bool ReadBlock(const std::string& startTag, const std::string& endTag, std::string& out,
                   bool consumeEnd);

    // Returns the free text up to the next known tag and moves onto that tag.
    void ReadText(std::string& out);

    // True when nothing but blanks (and at most the very last non-blank byte) remains.
    bool AtEnd() const;

    std::size_t Position() const { return position_; }
    const std::string& Text() const { return text_; }

private:
    std::size_t position_ = 0;
    std::string text_;
};

#pragma once
// Where the parts of an exam source begin, by line, for the exam checker's diagnostics: the
// themes ("#them", any case) and tickets ("#{") in source order, found in the text as the
// author wrote it (before normalisation, which moves line breaks), and the formulas
// ("#math" ... "#end") with their lines. Lines count from 1.

#include <cstddef>
#include <string>
#include <vector>

// A formula of the source: the line of its "#math" and its text with the source's escapes
// undone, as the formula element hands it to the renderer.
struct sSourceFormula {
    int line;
    std::string text;
};

class cSourceMap {
public:
    explicit cSourceMap(const std::string& text);

    // The line of the k-th theme or ticket (0-based, source order); 0 when there is none.
    int themeLine(std::size_t k) const;
    int ticketLine(std::size_t k) const;
    // The line of the first occurrence of `tag` (any case); 0 when it does not occur.
    int tagLine(const std::string& tag) const;
    // The line of the first `open` tag (any case) that its `close` does not follow before the
    // next `open`; 0 when every one is closed.
    int unclosedLine(const std::string& open, const std::string& close) const;
    // The line of the first text behind the `count`-th ticket (behind the title block when
    // `count` is 0): where text that belongs to no ticket stands.
    int lineAfterTickets(std::size_t count) const;
    // Every closed formula block, in source order.
    const std::vector<sSourceFormula>& formulas() const { return formulas_; }

private:
    int lineAt(std::size_t position) const;
    int firstTextAfter(std::size_t position) const;

    std::string lower_;                // the text in small letters (LowerCase)
    std::vector<std::size_t> lineStarts_;
    std::vector<std::size_t> themes_;  // positions of "#them"
    std::vector<std::size_t> tickets_, ticketEnds_;  // positions of "#{" and "#}"
    std::vector<sSourceFormula> formulas_;
};

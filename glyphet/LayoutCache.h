#pragma once
// The laid-out trees of the formulas measured or drawn last, keyed by formula text and size,
// so that measuring a formula and then drawing it at the same size lays it out once. A
// layout depends on nothing else: the fonts, pens and ink measurements are those of the size.
// The cache is bounded by kEntries trees and kTextBudget bytes of their texts together; the
// least recently used tree goes first, and a text longer than the budget is never kept.
// Trees are shared read-only, so a caller may draw one while another call replaces it; all
// members may be called from several threads at once.

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "glyphet/DrawingContext.h"
#include "glyphet/FormulaTree.h"

namespace glyphet {

class LayoutCache {
public:
    static constexpr std::size_t kEntries = 16;
    static constexpr std::size_t kTextBudget = 16 * 1024;

    using Tree = std::shared_ptr<const FormulaNode>;

    // The tree of `text` laid out at `size`: the kept one, or a new one parsed and laid out
    // with `dc` (set up at `size`) and then kept. Null when the text cannot be parsed (nested
    // too deep). Throws std::bad_alloc.
    Tree Get(DrawingContext& dc, std::string_view text, int size);

private:
    struct sEntry {
        std::string text;
        int size;
        Tree tree;
    };

    std::mutex mutex_;
    std::list<sEntry> entries_;  // the most recently used first
    std::size_t textBytes_ = 0;
};

}  // namespace glyphet

/*
 * Answers a formula from the list of recent ones, or parses and lays it out, puts it at the front
 * and drops entries from the back until both bounds hold.
 */
#include "glyphet/LayoutCache.h"

#include "glyphet/Layout.h"
#include "glyphet/Translator.h"

namespace glyphet {

LayoutCache::Tree LayoutCache::Get(DrawingContext& dc, std::string_view text, int size) {
    {
        const std::lock_guard lock(mutex_);
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
            if (entry->size == size && entry->text == text) {
                entries_.splice(entries_.begin(), entries_, entry);
                return entry->tree;
            }
    }
    // Laid out outside the lock: other formulas are not held up by a long one.
    std::shared_ptr<FormulaNode> root;
    try {
        root = ParseFormula(text);
        LayoutExpression(dc, *root, size);
    } catch (const FormulaTooDeep&) {
        return nullptr;
    }
    // Kept, such a text would push out every other entry and then itself.
    if (text.size() > kTextBudget) return root;
    const std::lock_guard lock(mutex_);
    // Two calls that missed the same formula at once each add an entry; searches meet the newer
    // first and the older drifts out.
    entries_.push_front({std::string(text), size, root});
    textBytes_ += text.size();
    while (entries_.size() > kEntries || textBytes_ > kTextBudget) {
        textBytes_ -= entries_.back().text.size();
        entries_.pop_back();
    }
    return root;
}

}  // namespace glyphet

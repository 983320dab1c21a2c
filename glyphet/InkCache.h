#pragma once
// The ink boxes of the texts measured last, keyed by face, size and text: a formula's names
// and signs ("x", "(", "=", "1") recur from formula to formula, and each measurement draws
// and scans the text. Bounded: at most kEntries boxes of texts up to kLongestText bytes; when
// full it starts afresh. All members may be called from several threads at once.

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "glyphet/InkBox.h"

namespace glyphet {

class InkCache {
public:
    static constexpr std::size_t kEntries = 4096;
    static constexpr std::size_t kLongestText = 64;

    // The kept box of `text` at `size` in `face`, if any.
    std::optional<sInk> Find(std::string_view face, int size, std::string_view text);
    // Keeps the box of `text` at `size` in `face`; a longer text than kLongestText is not kept.
    // Throws std::bad_alloc.
    void Keep(std::string_view face, int size, std::string_view text, const sInk& ink);

private:
    static std::string keyOf(std::string_view face, int size, std::string_view text);

    std::mutex mutex_;
    std::unordered_map<std::string, sInk> inks_;
};

}  // namespace glyphet

/*
 * Finds and stores ink boxes under one string key made of face, size and text. Both calls build
 * the key before taking the lock, so the mutex covers only the map.
 */
#include "glyphet/InkCache.h"

namespace glyphet {

std::string InkCache::keyOf(std::string_view face, int size, std::string_view text) {
    // A face name holds no NUL, so the key parts cannot run into each other.
    std::string key(face);
    key += '\0';
    key += std::to_string(size);
    key += '\0';
    key += text;
    return key;
}

std::optional<sInk> InkCache::Find(std::string_view face, int size, std::string_view text) {
    if (text.size() > kLongestText) return std::nullopt;
    const std::string key = keyOf(face, size, text);
    const std::lock_guard lock(mutex_);
    const auto kept = inks_.find(key);
    if (kept == inks_.end()) return std::nullopt;
    return kept->second;
}

void InkCache::Keep(std::string_view face, int size, std::string_view text, const sInk& ink) {
    if (text.size() > kLongestText) return;
    std::string key = keyOf(face, size, text);
    const std::lock_guard lock(mutex_);
    // Checked before the insert, so the map never exceeds kEntries; when it is full, even
    // replacing a present key empties it first.
    if (inks_.size() >= kEntries) inks_.clear();
    inks_.insert_or_assign(std::move(key), ink);
}

}  // namespace glyphet

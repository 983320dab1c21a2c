#include "text/Parser.h"
#include "text/TextHelpers.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "text/TagVocabulary.h"

namespace {


// A word ends at space, CR or LF; TAB belongs to the word.

// A set of tags, searched by the length of the word first. The scans below compare the
// word at each '#' with these sets, and the word is only read as far as the longest tag
// allows, so a long run of '#' or of glued text costs a bounded amount per byte.
class TagSet {
public:
    explicit TagSet(const std::vector<std::string>& tags) {
        for (const std::string& tag : tags) {
            if (tag.size() >= byLength_.size()) byLength_.resize(tag.size() + 1);
            byLength_[tag.size()].push_back(tag);
        }
    }
    bool contains(std::string_view word) const {
        if (word.size() >= byLength_.size()) return false;
        const auto& bucket = byLength_[word.size()];
        return std::find(bucket.begin(), bucket.end(), word) != bucket.end();
    }
    std::size_t maxLength() const { return byLength_.empty() ? 0 : byLength_.size() - 1; }

private:
    std::vector<std::vector<std::string_view>> byLength_;  // views into the vocabulary
};

struct TagSets {
    TagSet block{tagVocabulary().BlockTags};
    TagSet known{tagVocabulary().KnownTags};
    std::size_t lookAhead = std::max(block.maxLength(), std::max(known.maxLength(), std::size_t{4}));
};

const TagSets& tagSets() {
    static const TagSets sets;
    return sets;
}

// The word starting at text[p], which is '#', exactly as FirstWord(text, p) gives it, but
// only if it is at most `limit` bytes long; a longer word comes back as an empty view,
// which equals no tag.
std::string_view tagWordAt(const std::string& text, std::size_t p, std::size_t limit) {
    const std::size_t stop = std::min(text.size(), p + limit + 1);
    std::size_t q = p;
    while (q < stop && !IsWordBreak(text[q])) ++q;
    if (q - p > limit) return {};
    return std::string_view(text).substr(p, q - p);
}

// The next '#' at or after `from`, or the text length.
std::size_t nextHash(const std::string& text, std::size_t from) {
    if (from >= text.size()) return text.size();
    const void* hit = std::memchr(text.data() + from, '#', text.size() - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : text.size();
}

}  // namespace

cParser::cParser(std::string text) : text_(std::move(text)) {}

bool cParser::MatchTag(const std::string& tag) {
    if (position_ >= text_.size()) return false;
    while (position_ < text_.size() && IsBlank(text_[position_])) ++position_;
    if (tag.empty()) return true;
    if (text_.size() - position_ < tag.size()) return false;
    if (text_.compare(position_, tag.size(), tag) != 0) return false;
    position_ += tag.size();
    return true;
}

bool cParser::ReadBlock(const std::string& startTag, const std::string& endTag, std::string& out,
                        bool consumeEnd) {
    out.clear();
    if (!MatchTag(startTag)) return false;
    const std::size_t start = position_;
    const std::size_t n = text_.size();

    if (endTag.empty()) {
        out = text_.substr(start);
        position_ = n;
        return true;
    }

    std::size_t end = n;
    if (endTag != "#end") {
        end = std::min(text_.find(endTag, start), n);
    } else {
        // Blocks nest: every block opening adds a level, every "#end" closes one. The byte
        // right behind the start tag is not looked at, so "#zast#end" does not close at once.
        const TagSets& sets = tagSets();
        std::size_t depth = 1;
        for (std::size_t p = nextHash(text_, start + 1); p < n; p = nextHash(text_, p + 1)) {
            const std::string_view word = tagWordAt(text_, p, sets.lookAhead);
            if (sets.block.contains(word)) {
                ++depth;
            } else if (word == "#end" && --depth == 0) {
                end = p;
                break;
            }
        }
    }

    // Spaces in front of the end tag are dropped, but never any before the block's start.
    std::size_t count = 0;
    while (end - count > start && text_[end - count - 1] == ' ') ++count;
    out = text_.substr(start, end - start - count);

    position_ = consumeEnd ? std::min(end + endTag.size(), n) : end;
    return true;
}

void cParser::ReadText(std::string& out) {
    const TagSets& sets = tagSets();
    std::size_t p = nextHash(text_, position_);
    while (p < text_.size() && !sets.known.contains(tagWordAt(text_, p, sets.lookAhead)))
        p = nextHash(text_, p + 1);
    out = text_.substr(position_, p - position_);
    position_ = p;
}

bool cParser::AtEnd() const {
    std::size_t n = text_.size();
    while (n > 0) {
        const char c = text_[n - 1];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\0') break;
        --n;
    }
    if (n == 0) return true;
    if (n == 1) return position_ >= 1;
    return position_ >= n - 1;
}

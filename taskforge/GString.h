#pragma once
// GString: a Windows-1251 text of fixed capacity, the buffer every piece of a generated exam
// is written into. The capacity counts the terminating NUL, so a buffer of capacity c holds
// at most c - 1 bytes of text.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// An append that does not fit its buffer: generating stops rather than writing a shortened
// ticket.
class GStringOverflow : public std::length_error {
public:
    using std::length_error::length_error;
};

class GString {
public:
    static constexpr std::int32_t DefaultCapacity = 180;

    explicit GString(std::int32_t capacity = DefaultCapacity, std::int32_t width = 0);

    // Appends `text`; throws GStringOverflow when length + its length reaches the capacity.
    GString& AppendText(std::string_view text);
    // Appends `n` in decimal, "-" first when negative; with a width, exactly that many
    // digits, zero-padded on the left and keeping the lowest ones (5 at width 2 is "05").
    // Throws GStringOverflow as AppendText.
    GString& AppendInt(std::int32_t n);

    // Length 0, capacity and width kept.
    void Clear() { text_.clear(); }

    const std::string& text() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    std::int32_t length() const { return static_cast<std::int32_t>(text_.size()); }
    std::int32_t capacity() const { return capacity_; }

private:
    std::string text_;
    std::int32_t capacity_;
    std::int32_t width_;
};

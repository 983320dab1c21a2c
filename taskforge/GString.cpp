/*
 * Builds text under a hard byte limit. Numbers are formatted first and then go through AppendText,
 * whose check comes before the write, so a throwing append leaves the text as it was.
 */
#include "taskforge/GString.h"

GString::GString(std::int32_t capacity, std::int32_t width) : capacity_(capacity), width_(width) {
    text_.reserve(static_cast<std::size_t>(capacity));
}

GString& GString::AppendText(std::string_view text) {
    // Reaching the capacity already throws: a buffer of 180 takes 179 bytes.
    if (text_.size() + text.size() >= static_cast<std::size_t>(capacity_))
        throw GStringOverflow(u8"текст из " + std::to_string(text_.size() + text.size()) +
                              u8" байт не помещается в буфер на " + std::to_string(capacity_));
    text_.append(text);
    return *this;
}

GString& GString::AppendInt(std::int32_t n) {
    // Magnitude as unsigned, so that the most negative value has its digits too.
    std::uint32_t magnitude = n < 0 ? 0U - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    std::string digits = std::to_string(magnitude);
    // The sign does not count towards the width: at width 2, -5 becomes "-05" and 123 becomes
    // "23".
    if (width_ > 0) {
        const auto width = static_cast<std::size_t>(width_);
        digits = digits.size() >= width ? digits.substr(digits.size() - width)
                                        : std::string(width - digits.size(), '0') + digits;
    }
    return AppendText((n < 0 ? "-" : "") + digits);
}

#include "tickets/ImageTags.h"

#include "platform/FileAddress.h"
#include "tickets/TicketMarkup.h"

#include <optional>
#include <string_view>

namespace {

constexpr std::size_t npos = std::string::npos;
constexpr std::string_view kWidth = "width=\"", kHeight = "\" height=\"";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the digits from `at`; `at` itself when there are none.
std::size_t digitsEnd(const std::string& text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

bool textAt(const std::string& text, std::size_t at, std::string_view expected) {
    return text.compare(at, expected.size(), expected) == 0;
}

// The number of the image whose digits run from `at` to `end`, when the run gave it out:
// no leading zeros, below `count`.
std::optional<std::size_t> imageNumber(const std::string& text, std::size_t at, std::size_t end, std::size_t count) {
    if (end == at || end - at > 9 || (text[at] == '0' && end - at > 1)) return std::nullopt;
    const std::size_t number = std::stoul(text.substr(at, end - at));
    if (number >= count) return std::nullopt;
    return number;
}

}  // namespace

std::string ImageTag(const sImageTagForm& form, std::size_t number, const std::string& file, sShownSize size,
                     const std::string& alternative) {
    return "<img id=\"" + std::string(form.prefix) + std::to_string(number) + "\" src=\"" + fileAddress(file) +
           "\"" + form.beforeSize + std::string(kWidth) + std::to_string(size.width) + std::string(kHeight) +
           std::to_string(size.height) + "\" alt=\"" + AttributeText(alternative) + "\"" + form.afterSize;
}

// One pass over the text: each tag is checked where it stands and its two numbers are
// replaced while the text is copied.
std::string RescaleImageTags(const std::string& text, const sImageTagForm& form, std::size_t count,
                             const std::function<std::string(std::size_t)>& fileOf,
                             const std::function<sShownSize(std::size_t)>& newSize) {
    const std::string start = "<img id=\"" + std::string(form.prefix);
    std::string result;
    std::size_t copied = 0;
    for (std::size_t at = text.find(start); at != npos; at = text.find(start, at + 1)) {
        const std::size_t digits = at + start.size(), digitsStop = digitsEnd(text, digits);
        const std::optional<std::size_t> number = imageNumber(text, digits, digitsStop, count);
        if (!number) continue;
        const std::string head =
            "\" src=\"" + fileAddress(fileOf(*number)) + "\"" + form.beforeSize + std::string(kWidth);
        if (!textAt(text, digitsStop, head)) continue;
        const std::size_t width = digitsStop + head.size(), widthStop = digitsEnd(text, width);
        if (widthStop == width || !textAt(text, widthStop, kHeight)) continue;
        const std::size_t height = widthStop + kHeight.size(), heightStop = digitsEnd(text, height);
        if (heightStop == height || !textAt(text, heightStop, "\"")) continue;
        const sShownSize size = newSize(*number);
        result.append(text, copied, width - copied);
        result += std::to_string(size.width);
        result += kHeight;
        result += std::to_string(size.height);
        copied = heightStop;
        at = heightStop;
    }
    result.append(text, copied, npos);
    return result;
}

#pragma once
// cTicketSelector: the options of the ticket page's selector, "1" to N, made once per test;
// each page copies them with the current ticket's option marked selected.

#include <cstddef>
#include <string>

class cTicketSelector {
public:
    // The options of a test of `count` tickets, none selected: `count` options of about 30
    // characters, made in one pass.
    explicit cTicketSelector(std::size_t count = 0);

    std::size_t count() const { return count_; }

    // `page` with its first `field` replaced by the options, the one of ticket `current`
    // (0-based, below count()) selected: one copy of the page and the options. False, with
    // the page unchanged, when the field is missing.
    bool WriteInto(std::string& page, const std::string& field, std::size_t current) const;

private:
    // Where the option of ticket `index` (0-based) starts in `options_`.
    static std::size_t optionStart(std::size_t index);

    std::size_t count_;
    std::string options_;
};

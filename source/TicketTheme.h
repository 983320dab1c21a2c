#pragma once
// cTicketTheme: a theme of the exam, its title and how many of its tickets one test draws.

#include <cstdint>
#include <string>

class cTicketTheme {
public:
    // From the content of a "#them ... #end" header: "#nrand [count]" then "#name title".
    explicit cTicketTheme(const std::string& headerText);

    std::int32_t count() const { return count_; }
    const std::string& name() const { return name_; }

private:
    std::int32_t count_ = 0;
    std::string name_;
};

#include "errors/Messages.h"
#include "exam/Exam.h"

#include <algorithm>
#include <numeric>

std::optional<std::size_t> cExam::ThemeShortOfTickets() const {
    std::size_t i = 0;
    for (std::size_t j = 0; j < themes_.size(); ++j) {
        const std::size_t start = i;
        while (i < tickets_.size() && tickets_[i]->themeIndex() == static_cast<std::int32_t>(j)) ++i;
        const std::int32_t count = themes_[j].count();
        if (count > 0 && i - start < static_cast<std::size_t>(count)) return j;
    }
    return std::nullopt;
}

void cExam::Draw() {
    if (const std::optional<std::size_t> j = ThemeShortOfTickets()) Raise(eMessage::ThemeTooSmall, {std::to_string(*j + 1)});
    std::vector<std::unique_ptr<cTicket>> selected;
    std::size_t i = 0;
    for (std::size_t j = 0; j < themes_.size(); ++j) {
        const std::size_t start = i;
        while (i < tickets_.size() && tickets_[i]->themeIndex() == static_cast<std::int32_t>(j)) ++i;
        const std::int32_t count = themes_[j].count();
        // Every position gets a random key and the positions are ordered by key; equal keys
        // keep their order (a stable sort, which orders exactly as exchanging neighbours does).
        std::vector<std::pair<std::int32_t, std::size_t>> shuffled;
        for (std::size_t p = start; p < i; ++p) shuffled.emplace_back(run_.random.next(2147483647), p);
        std::stable_sort(shuffled.begin(), shuffled.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::int32_t k = 0; k < count; ++k) selected.push_back(std::move(tickets_[shuffled[k].second]));
    }
    tickets_ = std::move(selected);  // the tickets not drawn are released here
}

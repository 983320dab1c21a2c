#include "tickets/TicketFactory.h"

#include <array>
#include <string_view>

std::unique_ptr<cTicket> makeTicket(const std::string& kindWord, const std::string& body, std::int32_t themeIndex,
                                    std::int32_t ticketIndex, std::int32_t questionType, std::int32_t weight) {
    static constexpr std::array<std::pair<std::string_view, eTicketKind>, 6> kinds{{
        {"input", eTicketKind::Input},
        {"menu", eTicketKind::Menu},
        {"numinput", eTicketKind::NumInput},
        {"varinput", eTicketKind::VarInput},
        {"choice", eTicketKind::Choice},
        {"essay", eTicketKind::Essay},
    }};
    for (const auto& [word, kind] : kinds)
        if (word == kindWord) return std::make_unique<cTicket>(body, themeIndex, ticketIndex, questionType, weight, kind);
    return nullptr;
}

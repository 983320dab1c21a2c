#include "tickets/TicketFactory.h"

#include "tickets/TicketChoice.h"
#include "tickets/TicketEssay.h"
#include "tickets/TicketInput.h"
#include "tickets/TicketMenu.h"
#include "tickets/TicketNumInput.h"
#include "tickets/TicketVarInput.h"

#include <array>
#include <string_view>

namespace {

template <class Kind>
std::unique_ptr<cTicket> make(const std::string& body, std::int32_t themeIndex, std::int32_t ticketIndex,
                              std::int32_t questionType, std::int32_t weight) {
    return std::make_unique<Kind>(body, themeIndex, ticketIndex, questionType, weight);
}

}  // namespace

std::unique_ptr<cTicket> makeTicket(const std::string& kindWord, const std::string& body, std::int32_t themeIndex,
                                    std::int32_t ticketIndex, std::int32_t questionType, std::int32_t weight) {
    using tMake = std::unique_ptr<cTicket> (*)(const std::string&, std::int32_t, std::int32_t, std::int32_t,
                                               std::int32_t);
    static constexpr std::array<std::pair<std::string_view, tMake>, 6> kinds{{
        {"input", make<cTicketInput>},
        {"menu", make<cTicketMenu>},
        {"numinput", make<cTicketNumInput>},
        {"varinput", make<cTicketVarInput>},
        {"choice", make<cTicketChoice>},
        {"essay", make<cTicketEssay>},
    }};
    for (const auto& [word, construct] : kinds)
        if (word == kindWord) return construct(body, themeIndex, ticketIndex, questionType, weight);
    return nullptr;
}

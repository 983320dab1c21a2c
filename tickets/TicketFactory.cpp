/*
 * Ties each kind word to its enum value and its ticket class in one table, which is searched in
 * both directions: from kind to word, and from word to a newly built ticket. A further kind needs
 * a row here and nothing else in these functions.
 */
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

// A constructor has no address to store, so each class gets an instance of this function, and all
// instances share the signature tMake.
template <class Kind>
std::unique_ptr<cTicket> make(sRunState& run, const std::string& body, std::int32_t themeIndex, std::int32_t ticketIndex,
                              std::int32_t questionType, std::int32_t weight) {
    return std::make_unique<Kind>(run, body, themeIndex, ticketIndex, questionType, weight);
}

using tMake = std::unique_ptr<cTicket> (*)(sRunState&, const std::string&, std::int32_t, std::int32_t, std::int32_t, std::int32_t);

struct KindEntry {
    std::string_view word;
    eTicketKind kind;
    tMake construct;
};

// The size must equal the number of rows. A spare entry would hold an empty word and a null
// construct, which makeTicket would call for an empty kind word.
constexpr std::array<KindEntry, 6> kinds{{
    {"input", eTicketKind::Input, make<cTicketInput>},
    {"menu", eTicketKind::Menu, make<cTicketMenu>},
    {"numinput", eTicketKind::NumInput, make<cTicketNumInput>},
    {"varinput", eTicketKind::VarInput, make<cTicketVarInput>},
    {"choice", eTicketKind::Choice, make<cTicketChoice>},
    {"essay", eTicketKind::Essay, make<cTicketEssay>},
}};

}  // namespace

// The result can be used as a C string because each word views a whole literal, zero-terminated
// and alive as long as the program.
const char* kindWord(eTicketKind kind) {
    for (const KindEntry& k : kinds)
        if (k.kind == kind) return k.word.data();
    return "";
}

// Words are compared exactly, so "menu" builds a ticket while "Menu" gives null.
std::unique_ptr<cTicket> makeTicket(sRunState& run, const std::string& kindWord, const std::string& body, std::int32_t themeIndex,
                                    std::int32_t ticketIndex, std::int32_t questionType, std::int32_t weight) {
    for (const KindEntry& k : kinds)
        if (k.word == kindWord) return k.construct(run, body, themeIndex, ticketIndex, questionType, weight);
    return nullptr;
}

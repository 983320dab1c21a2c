#pragma once
// Constructs the ticket of a kind word, so the loader knows kinds by word alone.

#include "tickets/Ticket.h"

#include <memory>
#include <string>

// The kind word of a kind, as sources write it.
const char* kindWord(eTicketKind kind);

// Null for a word that names no ticket kind. The ticket keeps `run` (see cTicket).
std::unique_ptr<cTicket> makeTicket(sRunState& run, const std::string& kindWord, const std::string& body, std::int32_t themeIndex,
                                    std::int32_t ticketIndex, std::int32_t questionType, std::int32_t weight);

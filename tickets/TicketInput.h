#pragma once
// cTicketInput: one line of free text, compared with the standard, a right answer written
// in the alternatives language, ignoring blanks and letter case.

#include "tickets/Ticket.h"

class cTicketInput : public cTicket {
public:
    cTicketInput(sRunState& run, std::string source, std::int32_t themeIndex, std::int32_t ticketIndex, std::int32_t questionType,
                 std::int32_t weight);

    std::string Render(std::string page, bool forProtocol) override;
    // The answer comes as "Input=" + the typed text.
    bool ReadAnswer(const std::string& request, bool check) override;
    double Check(bool* partial) override;
};

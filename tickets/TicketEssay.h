#pragma once
// cTicketEssay: a longer free text, marked by key phrases (each a standard in the
// alternatives language): the score is the share of phrases found in the text.

#include "tickets/Ticket.h"

class cTicketEssay : public cTicket {
public:
    cTicketEssay(sRunState& run, std::string source, std::int32_t themeIndex, std::int32_t ticketIndex, std::int32_t questionType,
                 std::int32_t weight);

    std::string Render(std::string page, bool forProtocol) override;
    // The text comes as "Essay=" + the text, cut to `MaxLength`.
    bool ReadAnswer(const std::string& request, bool check) override;
    double Check(bool* partial) override;

    std::int32_t maxLength() const { return MaxLength; }

private:
    std::int32_t MaxLength = 0;
};

#pragma once
// cTicketMenu: the answer variants are blocks after the question ("#vars" right, "#varn"
// wrong), shown with check boxes in a random order fixed when the ticket is built; the
// answer is right only when exactly the right variants are ticked.

#include "tickets/Ticket.h"

class cTicketMenu : public cTicket {
public:
    cTicketMenu(sRunState& run, std::string source, std::int32_t themeIndex, std::int32_t ticketIndex, std::int32_t questionType,
                std::int32_t weight);

    std::string Render(std::string page, bool forProtocol) override;
    // The ticked boxes come as "bmenu0=Select", "bmenu1=Select", ... in increasing order.
    bool ReadAnswer(const std::string& request, bool check) override;
    double Check(bool* partial) override;
    std::string StudentAnswer() const override;

private:
    // Reads the variant blocks into `RightAnswers`, in source order; (27) for more than
    // `declared`.
    void readVariants(cParser& source, std::int32_t declared);
    void shuffleVariants();
};

#pragma once
// cTicketChoice: the answer variants stand inside the question text as "#" + length +
// flag ("s" right, "n" wrong) + text; the student marks them by clicking, and the answer is
// right only when exactly the right variants are marked.

#include "tickets/Ticket.h"


class cTicketChoice : public cTicket {
public:
    cTicketChoice(sRunState& run, std::string source, std::int32_t themeIndex, std::int32_t ticketIndex, std::int32_t questionType,
                  std::int32_t weight);

    std::string Render(std::string page, bool forProtocol) override;
    // The marks come as "Choice=" + one character per variant, "s" for a marked one.
    bool ReadAnswer(const std::string& request, bool check) override;
    double Check(bool* partial) override;
    std::string StudentAnswer() const override;

private:
    void readDisplayHeader(cParser& source);
    // The question with each variant marker replaced by its clickable span.
    std::string readVariants(const std::string& question, std::vector<std::string>& variants);

    std::int32_t DisplayStyle = 0;
};

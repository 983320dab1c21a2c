#pragma once
// cTicketNumInput: one number, right when it lies within a relative tolerance of the right
// value ("#number [value] [tolerance] #end"; the tolerance is 0.05 when not given).

#include "tickets/Ticket.h"

// The right value and relative tolerance of a number block.
struct sNumberAnswer {
    double value;
    double tolerance;
};
sNumberAnswer ReadNumberBlock(const std::string& block);

// The leading number of `text` by the C rules, whatever the process locale: blanks skipped,
// the longest valid prefix used, 0 when there is none.
double TextToDouble(const std::string& text);

class cTicketNumInput : public cTicket {
public:
    cTicketNumInput(sRunState& run, std::string source, std::int32_t themeIndex, std::int32_t ticketIndex,
                    std::int32_t questionType, std::int32_t weight);

    std::string Render(std::string page, bool forProtocol) override;
    // The answer comes as "Input=" + the typed number, kept as typed.
    bool ReadAnswer(const std::string& request, bool check) override;
    // A decimal comma in the stored answer becomes a point.
    double Check(bool* partial) override;

    // The longest answer kept.
    static constexpr std::size_t NumberLength = 64;
};

#pragma once
// cTicketVarInput: a question with several blanks, each a one-line field inside the text
// ("#" + width + optional "s" + a run of one character) with its own standard; right only
// when every field is right.

#include "tickets/Ticket.h"

class cTicketVarInput : public cTicket {
public:
    cTicketVarInput(sRunState& run, std::string source, std::int32_t themeIndex, std::int32_t ticketIndex,
                    std::int32_t questionType, std::int32_t weight);

    std::string Render(std::string page, bool forProtocol) override;
    // The answers come as "Input0=", "Input1=", ... in field order.
    bool ReadAnswer(const std::string& request, bool check) override;
    double Check(bool* partial) override;

private:
    // The question with its first `count` field markers as input fields; (75) when it has
    // fewer.
    static std::string placeFields(const std::string& question, std::int32_t count);
    // Gives each of the `count` fields of the question a name: its number and the question
    // with the fields as "...".
    void nameFields(std::int32_t count);
};

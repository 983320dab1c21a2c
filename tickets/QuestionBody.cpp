/*
 * Turns a question's source text into HTML and moves its theory and solution blocks into the
 * ticket. BuildQuestionBody swaps the italics tags, then walkQuestion sends formula, picture and
 * table blocks to their generators and copies the text between them. Table cells come back into
 * BuildQuestionBody through the cell builder, so it is recursive, and the levels share
 * TableNesting and the ticket's Theory, Solve and PartialSolve.
 */
#include "errors/AppException.h"
#include "errors/Messages.h"
#include "text/PageText.h"
#include "text/Parser.h"
#include "text/TextHelpers.h"
#include "tickets/Formula.h"
#include "tickets/Picture.h"
#include "tickets/Table.h"
#include "tickets/Ticket.h"
#include "tickets/TicketMarkup.h"

#include <optional>
#include <string_view>

namespace {

constexpr std::size_t npos = std::string::npos;


// Characters after which a formula image needs no blank of its own.
bool joinsFormula(char c) {
    static constexpr std::string_view joining = "~`!@\"#\xB9$;%^:&?)_}]'\\/,.? ";
    return joining.find(c) != std::string_view::npos;
}

// One blank after every formula image tag, unless punctuation or a blank follows it.
std::string spaceAfterFormulas(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    // The search resumes behind the last copied ">", so a tag is handled once; a tag without ">"
    // ends the loop and is copied with the rest.
    for (std::size_t at = text.find("id=\"frml"); at != npos; at = text.find("id=\"frml", copied)) {
        const std::size_t close = text.find('>', at);
        if (close == npos) break;
        result.append(text, copied, close + 1 - copied);
        copied = close + 1;
        // A letter after the tag gets a blank before it, a comma does not, and a tag ending the
        // text gets none.
        if (copied < text.size() && !joinsFormula(text[copied])) result += ' ';
    }
    result.append(text, copied, npos);
    return result;
}

}  // namespace

// The generated HTML of the question text; nothing when a step makes no progress, which is
// a syntax error of the text.
std::optional<std::string> cTicket::walkQuestion(const std::string& text) {
    cParser parser(text);
    std::string result, piece;
    while (parser.Position() < text.size()) {
        const std::size_t before = result.size();
        if (parser.ReadBlock("#math", "#end", piece, true)) {
            result += FormulaHtml(Run, cFormula(piece));
        } else if (parser.ReadBlock("#ris", "#end", piece, true)) {
            result += PictureHtml(Run, piece);
        } else if (parser.ReadBlock("#tabl", "#end", piece, true)) {
            const auto cellBuilder = [this](const std::string& cell) { return BuildQuestionBody(cell); };
            result += cTable(piece, cellBuilder, TableNesting).TableHtml();
        } else if (parser.Position() < text.size()) {
            parser.ReadText(piece);
            result += piece;
        } else {
            break;  // only blanks were left
        }
        // Progress is measured by the HTML produced, so a pass that appended nothing ends the walk
        // instead of looping on.
        if (result.size() == before) return std::nullopt;
    }
    return result;
}

std::string cTicket::BuildQuestionBody(const std::string& question) {
    if (CountOf(question, "#dec") != CountOf(question, "#norm"))
        Raise(eMessage::ItalicsUnbalanced);
    const std::string text = ReplaceAll(ReplaceAll(question, "#dec", "<i>"), "#norm", "</i>");

    const std::string place =
        Message(eMessage::QuestionPlace, {std::to_string(ThemeIndex + 1), std::to_string(TicketIndex + 1)});
    std::optional<std::string> walked;
    try {
        // An element's failure becomes a ticket failure with the place added. A failure inside a
        // table cell was already converted by the inner call, so it arrives in the second handler,
        // which appends the place again.
        walked = walkQuestion(text);
    } catch (const ETicketElementException& e) {
        throw ETicketException(Chained(Message(eMessage::QuestionElement) + place, e.message()));
    } catch (const ETicketException& e) {
        throw ETicketException(e.message() + place + kMessageBreak);
    }
    if (!walked) throw ETicketException(Message(eMessage::QuestionSyntax) + place);
    std::string body = std::move(*walked);

    // "\r\n" goes first; otherwise its "\n" would be replaced alone and leave a stray "\r".
    body = ReplaceAll(ReplaceAll(body, "\r\n", "<BR>"), "\n", "<BR>");
    // Skipped once one of the three holds text, so a later call cannot overwrite them. The texts
    // are copied out before their ranges are cut from the body.
    if (Theory.empty() && Solve.empty() && PartialSolve.empty()) {
        Theory = Between(body, "<theory>", "</theory>");
        Solve = TrimBreaks(Between(body, "<solve>", "</solve>"));
        PartialSolve = TrimBreaks(Between(body, "<partialsolve>", "</partialsolve>"));
        ReplaceRange(body, "<theory>", "</theory>", "");
        ReplaceRange(body, "<solve>", "</solve>", "");
        ReplaceRange(body, "<partialsolve>", "</partialsolve>", "");
    }
    // Trimming comes last because cutting the blocks out can leave breaks at the ends.
    return spaceAfterFormulas(TrimBreaks(body));
}

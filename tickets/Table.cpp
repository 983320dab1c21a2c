#include "tickets/Table.h"

#include "errors/Messages.h"
#include "text/Parser.h"
#include "text/TextHelpers.h"

#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t npos = std::string::npos;

// A column or row count: negative counts as none.
std::int64_t countOf(const std::string& text) {
    const std::int32_t value = TextToInt(text);
    return value < 0 ? 0 : value;
}

// Source normalisation puts "<br/>" between the quoted texts of the cells. From the first
// double quote at or after index 1, every stretch from the quote after it to the next one
// (the gap between two texts) loses its line breaks; the texts themselves keep theirs. An
// unmatched last quote leaves the rest as it is.
std::string withoutBreaksBetweenTexts(const std::string& text) {
    std::size_t open = text.find('"', 1);
    if (open == npos) return text;
    std::string result(text, 0, open);
    for (;;) {
        const std::size_t gapStart = text.find('"', open + 1);
        if (gapStart == npos) break;
        const std::size_t gapEnd = text.find('"', gapStart + 1);
        if (gapEnd == npos) break;
        result.append(text, open, gapStart - open);
        result += ReplaceAll(text.substr(gapStart, gapEnd - gapStart), "<br/>", "");
        open = gapEnd;
    }
    result.append(text, open, npos);
    return result;
}

// Opens the colour span of a caption or cell when a background colour follows: the text
// colour, when given, goes into the same opening tag. Returns whether a span was opened.
bool openColourSpan(cParser& parser, std::string& html) {
    std::string colour;
    if (!parser.ReadBlock("(", ")", colour, true)) return false;
    html += "<span style=\"background:#" + ColourHex(colour) + "\" ";
    if (parser.ReadBlock("(", ")", colour, true)) html += "style=\"color:#" + ColourHex(colour) + "\"";
    html += ">";
    return true;
}

// Opens one level of tables for as long as it lives; the outermost level starts the count of
// cells afresh. Throws (34) beyond kMaxTableNesting levels.
class NestingLevel {
public:
    explicit NestingLevel(sTableNesting& nesting) : nesting_(nesting) {
        if (nesting_.depth >= kMaxTableNesting) Raise(eMessage::TableTooDeep, {std::to_string(kMaxTableNesting)});
        if (nesting_.depth == 0) nesting_.cells = 0;
        ++nesting_.depth;
    }
    ~NestingLevel() { --nesting_.depth; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

    // Claims the cells of a columns × rows table, or throws (34).
    void claim(std::int64_t columns, std::int64_t rows) {
        const std::int64_t cells = columns * rows;  // each at most 2^31 - 1: no overflow
        const std::initializer_list<std::string> size = {std::to_string(columns), std::to_string(rows),
                                                         std::to_string(kMaxTableCells)};
        if (cells > kMaxTableCells) Raise(eMessage::TableTooLarge, size);
        if (nesting_.cells + cells > kMaxTableCells) Raise(eMessage::TableTooLargeWithNested, size);
        nesting_.cells += cells;
    }

private:
    sTableNesting& nesting_;
};

}  // namespace

cTable::cTable(const std::string& tableText, tCellBuilder cellBuilder, sTableNesting& nesting)
    : TableText(withoutBreaksBetweenTexts(tableText)), CellBuilder(std::move(cellBuilder)), Nesting(nesting) {}

std::string cTable::TableHtml() {
    NestingLevel level(Nesting);
    cParser parser(TableText);
    std::string item;
    std::string html = "<TABLE border=1 cellspacing=0 class='SkinTextTicket'>";

    const std::int64_t columns = parser.ReadBlock("[", "]", item, true) ? countOf(item) : 0;
    const std::int64_t rows = parser.ReadBlock("[", "]", item, true) ? countOf(item) : 0;
    level.claim(columns, rows);

    if (parser.MatchTag("#caption ")) {
        html += "<caption>";
        const bool span = openColourSpan(parser, html);
        if (parser.ReadBlock("\"", "\"", item, true)) html += item;
        if (span) html += "</span>";
        html += "</caption>";
    }

    if (parser.MatchTag("#noborder ")) html.replace(html.find("border=1"), 8, "border=0");

    // The signature's markup is kept as the exam pages have always had it, odd "<p" included.
    std::string signature;
    if (parser.MatchTag("#podpis ")) {
        if (parser.ReadBlock("(", ")", item, true)) {
            signature = "<p background:#" + ColourHex(item);
            if (parser.ReadBlock("(", ")", item, true)) signature += " color:#" + ColourHex(item);
            signature += ">";
        }
        if (parser.ReadBlock("\"", "\"", item, true)) signature += item;
        signature += "</p>";
    }

    // Cells come column by column; cells[R * column + row]. A table without cells has no rows.
    std::vector<std::string> cells;
    if (columns > 0 && rows > 0) {
        cells.reserve(static_cast<std::size_t>(columns * rows));
        for (std::int64_t i = 0; i < columns * rows; ++i) {
            std::string cell = "<TD>";
            const bool span = openColourSpan(parser, cell);
            if (parser.ReadBlock("\"", "\"", item, true))
                cell += CellBuilder(item);
            else if (parser.ReadBlock("#tabl", "#end", item, true))
                cell += CellBuilder("#tabl " + item + " #end");
            if (span) cell += "</span>";
            cell += "&nbsp;</TD>";
            cells.push_back(std::move(cell));
        }
        for (std::int64_t row = 0; row < rows; ++row) {
            html += "<TR>";
            for (std::int64_t column = 0; column < columns; ++column)
                html += cells[static_cast<std::size_t>(rows * column + row)];
            html += "</TR>";
        }
    }

    html += "</Table>";
    html += signature;
    return html;
}

std::string ColourHex(const std::string& text) {
    const std::size_t first = text.find(',');
    const std::size_t second = first == npos ? npos : text.find(',', first + 1);
    const std::string components[3] = {
        text.substr(0, first),
        first == npos ? std::string() : text.substr(first + 1, second == npos ? npos : second - first - 1),
        second == npos ? std::string() : text.substr(second + 1),
    };
    std::string hex;
    for (const std::string& component : components) {
        // "%x" shows a negative component as its 32-bit two's complement, as printf does.
        char digits[16];
        std::snprintf(digits, sizeof digits, "%2.2x",
                      static_cast<unsigned>(static_cast<std::uint32_t>(TextToInt(component))));
        hex += digits;
    }
    return hex;
}

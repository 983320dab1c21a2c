#pragma once
// cTable: a "#tabl" … "#end" block of a question turned into an HTML table, with an optional
// caption above, an optional signature line below, optional colours per cell, and cells whose
// texts are question text of their own (formulas, pictures, further tables).
//
// Table source, in this order; everything after the size is optional except the cells:
//   "[" C "]" "[" R "]"                       columns and rows
//   "#caption " [(bg)] [(fg)] "text"          caption
//   "#noborder "                              no border
//   "#podpis " [(bg)] [(fg)] "text"           signature line below the table
//   C × R cells, column by column: [(bg)] [(fg)] then "text" or a nested "#tabl … #end"
// Colours are "r,g,b" in decimal.

#include <cstdint>
#include <functional>
#include <string>

// Builds the HTML of one cell text (or of "#tabl " + block + " #end" for a nested table); the
// ticket passes its question-body builder.
using tCellBuilder = std::function<std::string(const std::string& text)>;

// At most this many cells in one table, and in a table together with the tables nested in it.
inline constexpr std::int64_t kMaxTableCells = 10000;
// At most this many tables inside one another, counting the outermost.
inline constexpr int kMaxTableNesting = 16;

// Tables nest through the cell builder, so the tables of one question under construction
// share one count of levels and of cells; the question's builder owns it.
struct sTableNesting {
    int depth = 0;
    std::int64_t cells = 0;
};

class cTable {
public:
    // Drops the "<br/>" that source normalisation left between the quoted texts of the cells;
    // breaks inside the texts stay.
    cTable(const std::string& tableText, tCellBuilder cellBuilder, sTableNesting& nesting);

    // The table's HTML: "<TABLE …>" … "</Table>" followed by the signature line. Throws
    // ETicketElementException (34) for a table beyond kMaxTableCells or kMaxTableNesting;
    // failures of the cell builder pass through unchanged.
    std::string TableHtml();

private:
    std::string TableText;
    tCellBuilder CellBuilder;
    sTableNesting& Nesting;
};

// "r,g,b" as six (or more) hexadecimal digits: each component printed with "%2.2x", so 255
// gives "ff", 5 gives "05" and 300 gives "12c". Missing or non-numeric components are 0.
std::string ColourHex(const std::string& text);

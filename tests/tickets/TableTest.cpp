/*
 * Builds small tables from ticket source and compares the resulting HTML, or the failure message,
 * with literal text. Plain cases hand cTable a builder that only marks texts, while nested cases
 * use a builder that turns "#tabl" blocks into further tables. One sTableNesting is made for each
 * outermost table and passed by reference to the tables inside it, so the cell budget and the
 * depth are shared between them. That object must outlive the table and the builder that refer to
 * it.
 */
#include "tickets/Table.h"

#include "errors/AppException.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The opening tag of a table with a border. Sources with "#noborder" expect border=0 instead, so
// those cases spell the tag out.
const std::string kOpen = "<TABLE border=1 cellspacing=0 class='SkinTextTicket'>";

// Marks every text it builds, so the expected HTML shows which texts went through it.
std::string marked(const std::string& text) { return "[" + text + "]"; }

// Makes a new nesting object on each call, so one case cannot use up the cell budget or depth of
// the next. The default builder suits sources in which no cell holds a real inner table.
std::string tableHtml(const std::string& source, const tCellBuilder& builder = marked) {
    sTableNesting nesting;
    return cTable(source, builder, nesting).TableHtml();
}

// The ticket's role in small: quoted texts are marked, "#tabl " … " #end" becomes a table
// that shares the nesting of the table it stands in.
tCellBuilder nestingBuilder(sTableNesting& nesting) {
    // The lambda keeps a reference to the nesting, not a copy. A copy would give each inner table
    // its own count and the shared limits would never be reached.
    return [&nesting](const std::string& text) {
        const std::string head = "#tabl ", tail = " #end";
        // Searching backwards from position 0 can only match at position 0, so this is a prefix
        // test that does not scan the whole text.
        if (text.rfind(head, 0) != 0) return marked(text);
        // Cuts both markers off by length, which relies on the block ending with the tail. For
        // "#tabl  [1] [1] "x" #end" the remaining block is " [1] [1] "x"", a table source of its
        // own.
        const std::string block = text.substr(head.size(), text.size() - head.size() - tail.size());
        // The inner table gets a builder of the same kind, so the recursion follows the source to
        // whatever depth the nesting allows.
        return cTable(block, nestingBuilder(nesting), nesting).TableHtml();
    };
}

// A table whose cells may hold tables.
std::string nestedTableHtml(const std::string& source) {
    // The same object goes to the builder and to the outer table, which makes the outer cells
    // count against the inner ones.
    sTableNesting nesting;
    return cTable(source, nestingBuilder(nesting), nesting).TableHtml();
}

// `levels` tables inside one another, the innermost holding one text.
std::string nestedSource(int levels) {
    // For two levels the result is "[1] [1] #tabl [1] [1] "x" #end". The first level has no
    // "#tabl", hence both loops start at 1 and add one opening and one closing marker for each
    // further level.
    std::string source = "[1] [1] ";
    for (int i = 1; i < levels; ++i) source += "#tabl [1] [1] ";
    source += "\"x\"";
    for (int i = 1; i < levels; ++i) source += " #end";
    return source;
}

TEST(Table, CellsAreListedColumnByColumn) {
    // The first number is the columns and the second the rows. With 2 columns and 3 rows, a, b, c
    // fill the first column and d, e, f the second, yet HTML is written by rows, so the first row
    // holds a and d.
    EXPECT_EQ(tableHtml(" [2] [3] \"a\" \"b\" \"c\" \"d\" \"e\" \"f\""),
              kOpen + "<TR><TD>[a]&nbsp;</TD><TD>[d]&nbsp;</TD></TR>"
                      "<TR><TD>[b]&nbsp;</TD><TD>[e]&nbsp;</TD></TR>"
                      "<TR><TD>[c]&nbsp;</TD><TD>[f]&nbsp;</TD></TR></Table>");
}

TEST(Table, CaptionBorderAndSignature) {
    struct Case {
        const char* source;
        std::string expected;
    };
    // The single cell shared by the expected texts. It already includes the closing table tag, so
    // whatever is appended to it, such as a signature, stands behind the table.
    const std::string cell = "<TR><TD>[x]&nbsp;</TD></TR></Table>";
    // The first colour triple is the background and an optional second one the text colour, each
    // written as hex: (1,2,3) gives #010203. The caption comes inside the table before the first
    // row, the signature after the table.
    const Case cases[] = {
        {"[1] [1] #caption (255,255,0) \"Title\" \"x\"",
         kOpen + "<caption><span style=\"background:#ffff00\" >Title</span></caption>" + cell},
        {"[1] [1] #caption (0,0,255)(255,255,255) \"Title\" \"x\"",
         kOpen + "<caption><span style=\"background:#0000ff\" style=\"color:#ffffff\">Title</span></caption>" +
             cell},
        // The caption text is taken as it is, not built as question text.
        {"[1] [1] #caption \"Title\" \"x\"", kOpen + "<caption>Title</caption>" + cell},
        {"[1] [1] #noborder \"x\"",
         "<TABLE border=0 cellspacing=0 class='SkinTextTicket'><TR><TD>[x]&nbsp;</TD></TR></Table>"},
        {"[1] [1] #podpis \"Sign\" \"x\"", kOpen + cell + "Sign</p>"},
        {"[1] [1] #podpis (1,2,3) \"Sign\" \"x\"", kOpen + cell + "<p background:#010203>Sign</p>"},
        {"[1] [1] #podpis (1,2,3)(4,5,6) \"Sign\" \"x\"", kOpen + cell + "<p background:#010203 color:#040506>Sign</p>"},
        {"[1] [1] #caption \"T\" #noborder #podpis \"S\" \"x\"",
         "<TABLE border=0 cellspacing=0 class='SkinTextTicket'><caption>T</caption>" + cell + "S</p>"},
        // Out of order: the caption is looked for before "#noborder" only, so it stays unread
        // and the cell meets the caption tag instead of a text.
        {"[1] [1] #noborder #caption \"T\" \"x\"",
         "<TABLE border=0 cellspacing=0 class='SkinTextTicket'><TR><TD>&nbsp;</TD></TR></Table>"},
    };
    for (const Case& c : cases) EXPECT_EQ(tableHtml(c.source), c.expected) << c.source;
}

TEST(Table, CellColoursShareOneSpan) {
    // Colours hold for the next text only: a has background and text colour, b a background alone,
    // and c no span. With one colour the blank before the closing bracket of the tag stays, and
    // the filler blank of the cell stands outside the span.
    EXPECT_EQ(tableHtml("[3] [1] (0,0,255)(255,255,255) \"a\" (255,0,0) \"b\" \"c\""),
              kOpen + "<TR><TD><span style=\"background:#0000ff\" style=\"color:#ffffff\">[a]</span>&nbsp;</TD>"
                      "<TD><span style=\"background:#ff0000\" >[b]</span>&nbsp;</TD>"
                      "<TD>[c]&nbsp;</TD></TR></Table>");
}

TEST(Table, NestedTableGoesThroughTheCellBuilder) {
    std::string received;
    // Keeps the last text handed over, which shows exactly what cTable passes for a nested block.
    const auto recording = [&](const std::string& text) {
        received = text;
        return marked(text);
    };
    tableHtml("[1] [1] #tabl [1] [1] \"x\" #end", recording);
    // The builder gets the block with its markers, not its contents alone. There are two blanks
    // after "#tabl" although the source has one, and nestingBuilder must cope with that extra
    // blank.
    EXPECT_EQ(received, "#tabl  [1] [1] \"x\" #end");

    // A colour in front of "#tabl" applies to the nested table as a whole: the span opens before
    // the inner table tag and closes after its end tag.
    EXPECT_EQ(nestedTableHtml("[2] [1] \"a\" (1,1,1) #tabl [1] [1] \"x\" #end"),
              kOpen + "<TR><TD>[a]&nbsp;</TD><TD><span style=\"background:#010101\" >" + kOpen +
                  "<TR><TD>[x]&nbsp;</TD></TR></Table></span>&nbsp;</TD></TR></Table>");
}

TEST(Table, BuilderFailurePassesOutUnchanged) {
    const auto failing = [](const std::string& text) -> std::string {
        if (text == "bad") throw ETicketElementException("(39) Ошибка при обработке формулы<br>");
        return marked(text);
    };
    // The first cell succeeds and the second throws. Comparing the whole message shows that cTable
    // adds no number or prefix of its own to a failure from the builder.
    EXPECT_EQ(failureOf<ETicketElementException>([&] { tableHtml("[2] [1] \"ok\" \"bad\"", failing); }),
              "(39) Ошибка при обработке формулы<br>");
}

TEST(Table, MissingOrUnusableSizeGivesAnEmptyTable) {
    // Counts builder calls, because an empty table in the output alone would not show whether
    // texts had been built and then dropped.
    int calls = 0;
    const auto counting = [&](const std::string& text) {
        ++calls;
        return marked(text);
    };
    // Covers a missing size, words instead of numbers, negative and zero values on either axis, a
    // lone first number, empty source and an unclosed bracket. Each leaves just the opening and
    // closing table tags.
    for (const char* source : {"\"a\" \"b\"", "[x] [y] \"a\"", "[-2] [3] \"a\"", "[2] [0] \"a\"", "[0] [2] \"a\"",
                               "[3] \"a\"", "", "["})
        EXPECT_EQ(tableHtml(source, counting), kOpen + "</Table>") << source;
    EXPECT_EQ(calls, 0);
    // Leading blanks and a sign are part of the number; what follows the digits is not.
    EXPECT_EQ(tableHtml("[ +1x] [1] \"a\""), kOpen + "<TR><TD>[a]&nbsp;</TD></TR></Table>");
}

TEST(Table, BreaksGoBetweenTextsAndStayInsideThem) {
    struct Case {
        const char* source;
        std::string expected;
    };
    // A break outside quotes is dropped, even between a colour and the text it belongs to, while
    // one inside quotes is content. In the last case the unclosed quote swallows the rest, so the
    // second cell has no text and gets only the filler.
    const Case cases[] = {
        {"[3] [1] \"a\"<br/>\"b<br/>c\"<br/><br/> (1,2,3)<br/>\"d\"",
         kOpen + "<TR><TD>[a]&nbsp;</TD><TD>[b<br/>c]&nbsp;</TD>"
                 "<TD><span style=\"background:#010203\" >[d]</span>&nbsp;</TD></TR></Table>"},
        // Between the caption and the first cell as well.
        {"[1] [1] #caption \"T<br/>U\"<br/>\"x\"", kOpen + "<caption>T<br/>U</caption><TR><TD>[x]&nbsp;</TD></TR></Table>"},
        // Unbalanced quotes: the last text runs to the end and keeps its breaks.
        {"[3] [1] \"a\"<br/>\"b\"<br/>\"c<br/>d",
         kOpen + "<TR><TD>[a]&nbsp;</TD><TD>[b]&nbsp;</TD><TD>[c<br/>d]&nbsp;</TD></TR></Table>"},
        {"[2] [1] \"a<br/>b", kOpen + "<TR><TD>[a<br/>b]&nbsp;</TD><TD>&nbsp;</TD></TR></Table>"},
    };
    for (const Case& c : cases) EXPECT_EQ(tableHtml(c.source), c.expected) << c.source;
}

TEST(Table, MalformedSourcesStillGiveATable) {
    // These go through the nesting builder so that broken inner blocks are parsed as tables too.
    // Only the opening tag at the start and a closing tag somewhere are required, since the cell
    // contents are not the point here.
    for (const char* source : {"\"", "\"\"\"", "[1] [1] \"", "[1] [1] (1,2,3", "[1] [1] #caption (",
                               "[1] [1] #caption (1,2,3)(", "[1] [1] #podpis \"s", "[2] [2] #tabl [1] [1] \"x",
                               "[2] [2] #tabl #tabl", "[1", "[1] [", "]]]]"}) {
        const std::string html = nestedTableHtml(source);
        EXPECT_EQ(html.rfind(kOpen, 0), 0u) << source;
        EXPECT_NE(html.find("</Table>"), std::string::npos) << source;
    }
}

TEST(Table, SizeLimit) {
    // 100 x 100 is exactly the 10000 cells allowed, so the limit is inclusive. No texts are given,
    // yet every cell must still be written.
    const std::string full = tableHtml("[100] [100]");
    std::size_t cells = 0;
    // Each search starts one past the last hit, otherwise the same tag would be found again
    // without end.
    for (std::size_t p = full.find("<TD>"); p != std::string::npos; p = full.find("<TD>", p + 1)) ++cells;
    EXPECT_EQ(cells, static_cast<std::size_t>(kMaxTableCells));

    EXPECT_EQ(failureOf<ETicketElementException>([] { tableHtml("[101] [100]"); }),
              "(34) Слишком большая таблица: 101 x 100 (не более 10000 ячеек)");
    // Numbers too big for an int are clamped to 2147483647 rather than wrapped. The product of two
    // such sizes does not fit 32 bits either, and it must still be seen as too large.
    EXPECT_EQ(failureOf<ETicketElementException>([] { tableHtml("[99999999999999] [99999999999999]"); }),
              "(34) Слишком большая таблица: 2147483647 x 2147483647 (не более 10000 ячеек)");
    // A nested table reports its own size; the limit also counts the tables around it.
    EXPECT_EQ(failureOf<ETicketElementException>(
                  [] { nestedTableHtml("[2] [1] \"a\" #tabl [101] [100] #end"); }),
              "(34) Слишком большая таблица: 101 x 100 (не более 10000 ячеек)");
    // The outer table takes 5000 cells and the first inner one another 5000, which just fits. The
    // 1 x 1 table would be cell 10001, so it fails, and since its own size is harmless the message
    // mentions the nested tables.
    EXPECT_EQ(failureOf<ETicketElementException>(
                  [] { nestedTableHtml("[50] [100] #tabl [50] [100] #end #tabl [1] [1] #end"); }),
              "(34) Слишком большая таблица: 1 x 1 (не более 10000 ячеек вместе с вложенными таблицами)");
    // Each outermost table has the whole budget again.
    EXPECT_NE(nestedTableHtml("[50] [100] #tabl [50] [100] #end").find("</Table>"), std::string::npos);
}

TEST(Table, NestingDepthIsLimited) {
    std::string inner = kOpen + "<TR><TD>[x]&nbsp;</TD></TR></Table>";
    std::string expected = inner;
    // Wraps from the inside out. The innermost table counts as one level, so the loop adds one
    // layer fewer than the limit, and this deepest permitted nesting must render in full.
    for (int i = 1; i < kMaxTableNesting; ++i) expected = kOpen + "<TR><TD>" + expected + "&nbsp;</TD></TR></Table>";
    EXPECT_EQ(nestedTableHtml(nestedSource(kMaxTableNesting)), expected);

    const std::string tooDeep = "(34) Слишком глубокая вложенность таблиц (не более 16 уровней)";
    EXPECT_EQ(failureOf<ETicketElementException>([] { nestedTableHtml(nestedSource(kMaxTableNesting + 1)); }),
              tooDeep);
    // A source far beyond the limit must end with the same message, so the depth has to be refused
    // on the way down and not after recursing through 20000 levels.
    EXPECT_EQ(failureOf<ETicketElementException>([] { nestedTableHtml(nestedSource(20000)); }), tooDeep);
    // The failures above leave no levels behind.
    EXPECT_EQ(nestedTableHtml(nestedSource(kMaxTableNesting)), expected);
}

TEST(Table, ColourHexWritesEachComponentWithAtLeastTwoHexDigits) {
    struct Case {
        const char* text;
        const char* hex;
    };
    // Two digits are a minimum, not a fixed width: 300 becomes 12c, so 300,0,15 gives 12c000f.
    // Missing or unreadable parts count as 0 and a fourth part is ignored. A negative number shows
    // its 32-bit pattern, and an oversized one is clamped to 7fffffff.
    const Case cases[] = {
        {"255,255,0", "ffff00"},
        {"300,0,15", "12c000f"},
        {" 1, +2 ,3x", "010203"},
        {"1,2,3,4", "010203"},
        {"255", "ff0000"},
        {"1,2", "010200"},
        {",,", "000000"},
        {"", "000000"},
        {"red,green,blue", "000000"},
        {"-1,0,0", "ffffffff0000"},
        {"99999999999999,0,0", "7fffffff0000"},
    };
    for (const Case& c : cases) EXPECT_EQ(ColourHex(c.text), c.hex) << c.text;
}

}  // namespace

#include "source/SourceNormaliser.h"

#include "errors/AppException.h"
#include "support/ProgramTree.h"
#include "text/Parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every loadable text needs a "#name". It is added behind the fragment and taken off the
// result again together with the blanks that tag spacing puts around it.
std::string normalised(const std::string& fragment) {
    const std::string tail = " #examname ";
    std::string text = normaliseSource(fragment + "#name").text;
    EXPECT_TRUE(text.ends_with(tail)) << text;
    if (text.ends_with(tail)) text.resize(text.size() - tail.size());
    return text;
}

std::size_t count(const std::string& text, const std::string& pattern) {
    std::size_t n = 0;
    for (std::size_t p = text.find(pattern); p != std::string::npos; p = text.find(pattern, p + pattern.size())) ++n;
    return n;
}

struct Case {
    const char* in;
    const char* out;
};

}  // namespace

TEST(SourceNormaliser, TableStyleTicketComesOutCanonical) {
    // Tag case fixed, quotes removed, "<" escaped, the table question's line breaks kept out.
    EXPECT_EQ(normalised("#{#input #QuestTabl#Text \"a<b\"\r\n#end\r\n#stand (1)#end\r\n#}"),
              " #{ #input #quest a&lt;b #end #stand (1) #end #}");
}

TEST(SourceNormaliser, EachStepAtWork) {
    const Case cases[] = {
        // spaces and tag spelling
        {"a   b", "a b"},
        {"#QUEST x #End", " #quest x #end"},
        {"#Weight 3 #ZaChEt", "#Weight 3 #ZaChEt"},  // markers are not vocabulary tags
        {"#nrand[3]", " #nrand [3]"},
        // escapes
        {"mail\\@host", "mail@host"},
        {"\\#not a tag", "&#x0023;not a tag"},
        {"#quest a\\#end b #end", " #quest a&#x0023;end b #end"},
        // quoted texts and their line breaks
        {"#quest #text\"  \" x #end #}", " #quest #end #}"},
        {"#questtabl #text\"a\r\nb\"\r\n#end\r\n#stand (1)#end\r\n#}", " #quest a<br/>b #end #stand (1) #end #}"},
        {"#quest #text abc #end", " #quest abc #end"},  // an unquoted text keeps its first letter
        // line breaks of question and variant blocks
        {"#quest a\r\nb #end c\r\nd", " #quest a<br/>b #end c\r\nd"},
        {"#questtabl a\r\nb\r\n#end", " #quest a\r\nb #end"},
        {"#end #vars a\r\nb #end #varinput\r\nx", " #end #vars a<br/>b #end #varinput \r\nx"},
        // pictures, formulas, tables
        {"#ris a.bmp #endris\r\nnext #endris x", " #ris a.bmp #end <br/>next #end x"},
        {"#math a<b\"c#}d #end\r\nx", " #math a_lessb_modulec_num}d #end <br/>x"},
        {"#quest q #tabl t #endtabl\r\n#stand (1)#end #}", " #quest q #tabl t #end <br/> #end #stand (1) #end #}"},
        {"#quest q #tabl t #endtabl #end #stand (1)#end #}", " #quest q #tabl t #end #end #stand (1) #end #}"},
        {"#quest #text\"abc\" #tabl x #endtabl #end", " #quest abc #tabl x #end #end"},
        // ticket ends and question blocks
        {"#end #}\r\n#}", " #end #}"},
        {"#quest #text \"abc\" #stand (1) #end #}", " #quest abc #end #stand (1) #end #}"},
        {"#{ #menu #quest q #vars a #end #vars b #end #}#{ #menu #quest r #vars c #end #}",
         " #{ #menu #quest q #end #vars a #end #vars b #end #} #{ #menu #quest r #end #vars c #end #}"},
        {"#numberwork 1 #end", " #numberwork 1 #end"},  // not an answer tag "#number"
    };
    for (const Case& c : cases) EXPECT_EQ(normalised(c.in), c.out) << c.in;
}

TEST(SourceNormaliser, TagSpacingAtTheEdgesOfTheText) {
    const Case cases[] = {
        {"#name", " #examname "},                   // a tag at byte 0 and at the very end
        {"\r\n#name", "\r #examname "},             // the first byte never counts as blank before a tag
        {"#name x #end\r\n\r\ny", " #examname x #end \r\ny"},  // a long blank run keeps its first and last byte
        {"#name x #endif", " #examname x #endif"},
        {"#name x #end\rif", " #examname x #end\rif"},
        {"#name x\r\n\t#end", " #examname x #end "},
    };
    for (const Case& c : cases) EXPECT_EQ(normaliseSource(c.in).text, c.out) << c.in;
}

TEST(SourceNormaliser, LongerTagsAreNotSplitByTheirStart) {
    const std::string header = normalised("#estimtype [standard]\r\n#estim 60 #end\r\n#numberwork7#end");
    EXPECT_EQ(header, " #estimtype [standard] #estim 60 #end #numberwork 7 #end");
    EXPECT_EQ(normalised("#{#numinput #quest q #end #}"), " #{ #numinput #quest q #end #}");

    // The parameter reader takes "#estimtype" first and then still finds the threshold.
    cParser parser(header);
    std::string block;
    EXPECT_TRUE(parser.MatchTag("#estimtype"));
    EXPECT_TRUE(parser.ReadBlock("", "#estim", block, false));
    EXPECT_TRUE(parser.ReadBlock("#estim", "#end", block, true));
    EXPECT_EQ(block, " 60");
}

TEST(SourceNormaliser, QuoteInsideAFormulaDoesNotEndTheQuotedText) {
    EXPECT_EQ(normalised("#questtabl #text\"see #math a\"b #end\r\nnext\"\r\n#end #stand (1)#end #}"),
              " #quest see #math a_moduleb #end <br/>next #end #stand (1) #end #}");
}

TEST(SourceNormaliser, MarkupIsEscapedOutsideRawHtmlAndFormulas) {
    const Case cases[] = {
        {"#ttstart<b>x</b>#ttstop", "<b>x</b>"},
        {"<i>#ttstart<b>#ttstop<b>", "&lt;i&gt;<b>&lt;b&gt;"},
        {"a<br/>b <br> >", "a<br/>b <br&gt; &gt;"},
        {"#math a>b #end c>d", " #math a>b #end c&gt;d"},
        {"x <", "x &lt;"},
    };
    for (const Case& c : cases) EXPECT_EQ(normalised(c.in), c.out) << c.in;
}

TEST(SourceNormaliser, LinksBecomeBrowseCalls) {
    const std::string link =
        "<a href=\"#\" onclick=\"window.external.Browse('C:\\\\docs\\\\a.htm')\" alt=\"C:\\docs\\a.htm\">Open</a>";
    EXPECT_EQ(normalised("#linkstart{C:\\docs\\a.htm}Open#linkstop"), link);
    EXPECT_EQ(normalised("#linkstart{C:\\docs\\a.htm}Open#linkstop and #linkstart{C:\\docs\\a.htm}Open#linkstop"),
              link + " and " + link);
    // An empty link stays in the text unchanged and does not stop the links behind it.
    EXPECT_EQ(normalised("#linkstart#linkstop #linkstart{C:\\docs\\a.htm}Open#linkstop"),
              "#linkstart#linkstop " + link);
    EXPECT_EQ(normalised("#linkstart{u}<x>#linkstop"),
              "<a href=\"#\" onclick=\"window.external.Browse('u')\" alt=\"u\"><x></a>");
}

TEST(SourceNormaliser, TheoryAndCommentsBecomeHtmlAndMarkSolutions) {
    const sNormalisedSource help = normaliseSource("#name x #quest q #helpstart <b>t</b> #helpstop #end");
    EXPECT_FALSE(help.hasSolutions);
    EXPECT_NE(help.text.find("<theory><div onclick=\"toggle(theory)\" class=\"tabbutton blue\"><p>&nbsp;&nbsp;"
                             "<b>Теория</b>&nbsp;&nbsp;</div><div id=\"theory\" class=\"hidden\">"
                             "<div class=\"tabcontent blue\"> &lt;b&gt;t&lt;/b&gt; </div></div><br/><br/></theory>"),
              std::string::npos)
        << help.text;
    EXPECT_EQ(help.text.find("#tt"), std::string::npos);

    const sNormalisedSource wrong = normaliseSource("#name x #solvstart no #solvstop");
    EXPECT_TRUE(wrong.hasSolutions);
    EXPECT_NE(wrong.text.find("<solve><div id='solvediv'><div class=\"tabbutton red\"><p nowrap>&nbsp;&nbsp;"
                              "<b>Комментарий к неверному ответу</b>&nbsp;&nbsp;</p></div>"
                              "<div><div id=\"solve\" class=\"tabcontent red\"> no "
                              "</div></div></div></div><br/></solve>"),
              std::string::npos)
        << wrong.text;

    const sNormalisedSource partly = normaliseSource("#name x #partialsolvstart half #partialsolvstop");
    EXPECT_TRUE(partly.hasSolutions);
    EXPECT_NE(partly.text.find("<partialsolve><div id='partialsolvediv'><div class=\"tabbutton orange\"><p nowrap>"
                               "&nbsp;&nbsp;<b>Комментарий к частично верному ответу</b>&nbsp;&nbsp;</p></div>"
                               "<div><div id=\"partialsolve\" class=\"tabcontent orange\"> half "
                               "</div></div></div><br/></partialsolve>"),
              std::string::npos)
        << partly.text;
}

TEST(SourceNormaliser, FirstNameIsTheExamNameAndIsRequired) {
    EXPECT_EQ(normaliseSource("#zast #name A #end #end #them #name B #end").text,
              " #zast #examname A #end #end #them #name B #end ");
    try {
        normaliseSource("#zast #vuz U #end #end");
        FAIL() << "a text without #name was accepted";
    } catch (const EReadExamException& e) {
        EXPECT_EQ(e.message(), "В тексте теста отсутствует тег #name");
    }
}

TEST(SourceNormaliser, UnbalancedRawHtmlOrFormulaFails) {
    cProgramTree tree;
    const Case cases[] = {
        {"#ttstart<b>", "(90) Тег #ttstart несбалансирован"},
        {"#ttstart a #ttstart b #ttstop", "(90) Тег #ttstart несбалансирован"},
        {"#math x", "(90) Тег #math несбалансирован"},
        {"#math a #math b #end", "(90) Тег #math несбалансирован"},
        {"#quest #text\"a #math b\" c", "(90) Тег #ttstart или #math несбалансирован"},
        {"#quest #text\"a #ttstart b\" c", "(90) Тег #ttstart или #math несбалансирован"},
    };
    for (const Case& c : cases) {
        try {
            normaliseSource(std::string("#name x ") + c.in);
            ADD_FAILURE() << "accepted: " << c.in;
        } catch (const EExamException& e) {
            EXPECT_NE(e.message().find(c.out), std::string::npos) << c.in << "\n" << e.message();
        }
    }
}

TEST(SourceNormaliser, HostileMegabytesStayLinear) {
    // A step that searched from the start again, or from the start of the current block,
    // would take hours on these instead of milliseconds.
    struct Hostile {
        const char* unit;    // repeated to fill a megabyte behind "#name x "
        const char* tail;
        const char* marker;  // counted in the result: perUnit for each unit, plus offset
        std::size_t perUnit;
        std::size_t offset;
    };
    const Hostile inputs[] = {
        {"#", " #end", "#", 1, 2},
        {"#end", "", "#end", 1, 0},
        {"\r\n", "x", "\r\n", 1, 0},
        {"#endtabl", " #end", "#end", 1, 1},  // one word a megabyte long behind every table end
        {"#text\"", " #end", "#text", 0, 0},
        {"#quest\r\n", " #end", "<br/>", 1, 0},
        {"#vars a #end", "", "#vars", 1, 0},  // blocks and quoted texts without a line break
        {"#text\"a\"", "", "\"", 1, 0},
        {"#vars#}", " #end", "#end", 2, 1},
        {"#math \" #end", "", "_module", 1, 0},
        {"#ttstart<b>#ttstop", "", "<b>", 1, 0},
        {"#linkstart{a}b#linkstop", "", "<a href", 1, 0},
    };
    for (const Hostile& h : inputs) {
        const std::string unit = h.unit;
        const std::size_t n = (std::size_t{1} << 20) / unit.size();
        std::string source = "#name x ";
        source.reserve(source.size() + n * unit.size() + 8);
        for (std::size_t i = 0; i < n; ++i) source += unit;
        source += h.tail;
        EXPECT_EQ(count(normaliseSource(source).text, h.marker), n * h.perUnit + h.offset) << unit;
    }
}

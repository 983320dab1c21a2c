// Pictures of a question in the real window: one wider than the question is shown at the
// question's width in its own proportions, a small one at its own size.

#include "gui/GuiRun.h"

#include "support/Pictures.h"
#include "support/ProgramTree.h"
#include "tickets/PictureLibrary.h"

#include <gtest/gtest.h>

namespace {

// How the page lays out the picture image `id`: "W x H" in CSS pixels, or "question width"
// when it fills the question's width inside the padding, then its width over its height.
std::string shown(cGuiRun& run, const std::string& id) {
    return run.eval("(function () { var box = document.getElementById('" + id + "').getBoundingClientRect(),"
                    " q = document.querySelector('.ticket'), s = getComputedStyle(q),"
                    " inside = q.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);"
                    " return (Math.abs(box.width - inside) <= 1 ? 'question width' :"
                    " Math.round(box.width) + ' x ' + Math.round(box.height)) + ', ' + (box.width / box.height).toFixed(1); })()");
}

TEST(PicturePageTest, AWidePictureIsShownAtTheQuestionsWidthInItsProportionsAndASmallOneAsItIs) {
    cGuiRun run;
    writeBytes(run.tree().path("Lib/pics.jrs"),
               PictureLibraryFile({{"wide.jpg", jpegFile(4000, 400, 0, 0, 200)}, {"small.jpg", jpegFile(100, 50, 200, 0, 0)}}));
    const std::string exam = run.tree().path("Lib/Pictures.txt");
    writeBytes(exam, "#bmplib pics.jrs #end\r\n#zast #name Pictures #end #end\r\n#them #nrand [1] #name T #end\r\n"
                     "#num 1 #{#input #quest #ris wide.jpg #end #ris small.jpg #end How many? #end #stand 2 #end #}\r\n");
    run.start(studentOnTheCommandLine(exam));
    ASSERT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));
    run.screenshot("picture-wide");
    EXPECT_EQ(shown(run, "pic0"), "question width, 10.0");
    EXPECT_EQ(shown(run, "pic1"), "100 x 50, 2.0");
    EXPECT_EQ(run.eval("document.documentElement.scrollWidth <= window.innerWidth"), "true");
    // The tag keeps the picture's own size, which the page scales down.
    EXPECT_EQ(run.eval("document.getElementById('pic0').getAttribute('width') + ' ' +"
                       " document.getElementById('pic0').getAttribute('height')"), "4000 400");

    // Larger text rewrites the tags' sizes: the wide picture still fits, the small one grows.
    ASSERT_TRUE(run.act(kPageHelpers + "clickButton('A+');"));
    EXPECT_EQ(shown(run, "pic0"), "question width, 10.0");
    EXPECT_EQ(shown(run, "pic1"), "112 x 56, 2.0");
}

}  // namespace

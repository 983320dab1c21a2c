/*
 * Checks the parsing of an exam's parameter text, which happens entirely in the cExamParams
 * constructor. The blocks are optional but have a fixed order, and whatever is left unrecognised
 * raises an exception. The shared run state works both ways: the start mode in it decides the time
 * limit, and a demo work number switches its demo flag on.
 */
#include "errors/AppException.h"
#include "exam/ExamParams.h"
#include "exam/RunState.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

namespace {

struct ExamParams : cFreshRunState {};

}  // namespace

TEST_F(ExamParams, BlocksInTheirOrder) {
    const cExamParams p(" #numberwork 7 #end #bmplib  pics.jrs #end #estimtype [onemenu] #estim 75% #end #time 30 #end ");
    // The work number keeps its leading blank while the library name is trimmed, and 75% is read
    // as 75.
    EXPECT_EQ(p.numberwork(), " 7");
    EXPECT_EQ(p.bmplib(), "pics.jrs");
    EXPECT_EQ(p.estim(), 75);
    EXPECT_EQ(p.timeLimit(), 7200);  // the declared time has no effect
    EXPECT_FALSE(p.printable());
    EXPECT_FALSE(runState().demoMode);
}

TEST_F(ExamParams, DefaultsAndTheTimeLimitOfTheStartMode) {
    const cExamParams empty("");
    EXPECT_EQ(empty.estim(), 0);
    EXPECT_EQ(empty.timeLimit(), 7200);
    EXPECT_EQ(empty.bmplib(), "");
    runState().studentListMode = true;
    EXPECT_EQ(cExamParams("").timeLimit(), 14400);
    // Reset so that the second 14400 can only come from studentMode.
    runState() = {};
    runState().studentMode = true;
    EXPECT_EQ(cExamParams("").timeLimit(), 14400);
    EXPECT_EQ(cExamParams(" #estim x #end").estim(), 0);
}

TEST_F(ExamParams, PrintableOnlyAtTheVeryStart) {
    EXPECT_TRUE(cExamParams("#printable #estim 60 #end").printable());
    EXPECT_THROW(cExamParams(" #numberwork 1 #end #printable"), EExamParamsException);
}

TEST_F(ExamParams, DemoWorkNumberSwitchesDemoMode) {
    // The capitalised word goes first, while the flag is still false; after the lower-case one the
    // check would prove nothing.
    cExamParams(" #numberwork Demo #end");
    EXPECT_FALSE(runState().demoMode);
    cExamParams(" #numberwork  demo  #end");
    EXPECT_TRUE(runState().demoMode);
}

TEST_F(ExamParams, UnknownOrMisplacedContentIsRefused) {
    // In turn: time before the threshold, threshold type after it, words outside a block, and a
    // repeated block.
    for (const char* text : {" #time 30 #end #estim 60 #end", " #estim 60 #end #estimtype [standard]",
                             " stray words", " #numberwork 1 #end #numberwork 2 #end"}) {
        try {
            // The object needs a name, because cExamParams(text); would declare a variable called
            // text instead of parsing it.
            cExamParams p(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const EExamParamsException& e) {
            EXPECT_EQ(e.message(), "Не все параметры теста распознаны");
        }
    }
}

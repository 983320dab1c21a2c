/*
 * Reads exam header texts into a parameter object and checks the reported values, the refusals and
 * the one side effect on the run state, switching demo mode on. Each test starts with a fresh
 * state, which then carries over from one step of the test to the next.
 */
#include "errors/AppException.h"
#include "source/ExamParams.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

namespace {

struct ExamParams : cFreshRunState {};

}  // namespace

TEST_F(ExamParams, BlocksInTheirOrder) {
    const cExamParams p(run, " #numberwork 7 #end #bmplib  pics.jrs #end #estimtype [onemenu] #estim 75% #end #time 30 #end ");
    // The leading blank stays in the number, while the library name below loses both of its
    // blanks.
    EXPECT_EQ(p.numberwork(), " 7");
    EXPECT_EQ(p.bmplib(), "pics.jrs");
    EXPECT_EQ(p.estim(), 75);
    EXPECT_EQ(p.timeLimit(), 7200);  // the declared time has no effect
    EXPECT_FALSE(p.printable());
    EXPECT_FALSE(run.demoMode);
}

TEST_F(ExamParams, DefaultsAndTheTimeLimitOfTheStartMode) {
    const cExamParams empty(run, "");
    EXPECT_EQ(empty.estim(), 0);
    EXPECT_EQ(empty.timeLimit(), 7200);
    EXPECT_EQ(empty.bmplib(), "");
    run.studentListMode = true;
    EXPECT_EQ(cExamParams(run, "").timeLimit(), 14400);
    // A new state clears studentListMode, which would give 14400 by itself and hide the effect of
    // studentMode.
    run = sRunState(tree.installation());
    run.studentMode = true;
    EXPECT_EQ(cExamParams(run, "").timeLimit(), 14400);
    // A launcher start keeps two hours where a student list is installed too.
    run = sRunState(tree.installation());
    run.launcherMode = run.studentListMode = true;
    EXPECT_EQ(cExamParams(run, "").timeLimit(), 7200);
    // A threshold that is no number reads as 0 and raises nothing.
    EXPECT_EQ(cExamParams(run, " #estim x #end").estim(), 0);
}

TEST_F(ExamParams, PrintableOnlyAtTheVeryStart) {
    EXPECT_TRUE(cExamParams(run, "#printable #estim 60 #end").printable());
    EXPECT_THROW(cExamParams(run, " #numberwork 1 #end #printable"), EExamParamsException);
}

TEST_F(ExamParams, DemoWorkNumberSwitchesDemoMode) {
    // The capital letter counts, the blanks around the word do not. This case comes first because
    // the flag is still unset here.
    cExamParams(run, " #numberwork Demo #end");
    EXPECT_FALSE(run.demoMode);
    cExamParams(run, " #numberwork  demo  #end");
    EXPECT_TRUE(run.demoMode);
}

TEST_F(ExamParams, UnknownOrMisplacedContentIsRefused) {
    for (const char* text : {" #time 30 #end #estim 60 #end", " #estim 60 #end #estimtype [standard]",
                             " stray words", " #numberwork 1 #end #numberwork 2 #end"}) {
        try {
            cExamParams p(run, text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const EExamParamsException& e) {
            EXPECT_EQ(e.message(), "Не все параметры теста распознаны");
        }
    }
}

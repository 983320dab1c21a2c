/*
 * Drives the hand-over of a finished protocol to a launcher through a named section of
 * kResultBlockSize bytes. OpenResultBlock attaches the section to `run`; after that either an exam
 * asked for its result or a direct PublishResult call fills it, and section.text() reads back what
 * the launcher would see. The block has to be opened before the exam starts or the result is
 * published.
 */
#include "errors/AppException.h"
#include "results/ProtocolDocument.h"
#include "results/ResultBlock.h"
#include "support/LauncherSection.h"
#include "support/ProtocolRun.h"

#include <gtest/gtest.h>

namespace {


struct ResultBlock : ProtocolRun {};

TEST_F(ResultBlock, LauncherGetsTheFinishedProtocolWithoutTicketRecords) {
    cLauncherSection section(kResultBlockSize);
    run.launcherMode = true;
    OpenResultBlock(run, section.name());
    start("#printable#numberwork 7 #end\r\n#estim 75 #end\r\n", input("(a)") + input("(b)"));
    answer(0, "Input=a");
    answer(1, "Input=b");
    exam->ResultHtml(false);

    const std::string block = section.text();
    const std::string& document = exam->protocol()->document();
    EXPECT_EQ(block, WithoutElement(document, "EXAM"));
    EXPECT_EQ(block.find("<EXAM>"), std::string::npos);
    EXPECT_EQ(block.find("<TICKET>"), std::string::npos);
    EXPECT_EQ(ProtocolValue(block, "MARK"), "зачтено");
    EXPECT_NE(block.find("<PRINT>"), std::string::npos);
    EXPECT_TRUE(savedFiles().empty());  // the launcher keeps the result, the program does not
}

TEST_F(ResultBlock, ARunEndedWithoutResultRequestPublishesNothing) {
    cLauncherSection section(kResultBlockSize);
    run.launcherMode = true;
    OpenResultBlock(run, section.name());
    start("", input("(a)"));
    answer(0, "Input=a");
    // The exam is destroyed without a ResultHtml call, so an answered ticket alone publishes
    // nothing. Ending the exam also leaves run.resultBlock null.
    exam.reset();
    EXPECT_EQ(section.text(), "");
    EXPECT_EQ(run.resultBlock, nullptr);
}

TEST_F(ResultBlock, CopyStopsAtTheBlocksEnd) {
    cLauncherSection section(kResultBlockSize);
    OpenResultBlock(run, section.name());
    // The PRINT body alone is twice the block size, so the cut falls inside it and the EXAM
    // element lies wholly past the end. The expected text fills all kResultBlockSize bytes, with
    // none kept for a terminator.
    const std::string huge = std::string(kProtocolVersionElement) + ProtocolElement("PRINT", std::string(2 * kResultBlockSize, 'p'));
    PublishResult(run, huge + "<EXAM>records</EXAM>");
    const std::string block = section.text();
    EXPECT_EQ(block.size(), kResultBlockSize);
    EXPECT_EQ(block, huge.substr(0, kResultBlockSize));
}

TEST_F(ResultBlock, MissingOrSmallSectionIsTheLauncherFailure) {
    const std::string expected = "(91) Ошибка взаимодействия со сторонним приложением";
    EXPECT_EQ(failureOf<EProtocolException1>([&] { OpenResultBlock(run, "varnix-test-no-such-section"); }), expected);
    EXPECT_EQ(failureOf<EProtocolException1>([&] { OpenResultBlock(run, "a/b"); }), expected);
    cLauncherSection small(4096);
    EXPECT_EQ(failureOf<EProtocolException1>([&] { OpenResultBlock(run, small.name()); }), expected);
    EXPECT_EQ(run.resultBlock, nullptr);
}

}  // namespace

// Whose saved result a start shows, what a repeat run keeps, what the launcher gets of a
// result shown again, and what a command-line start fills in.

#include "platform/IniFile.h"
#include "results/ResultBlock.h"
#include "support/ExamRun.h"
#include "support/LauncherSection.h"

#include <gtest/gtest.h>

namespace {

// The six student flags of a student of the same surname and initials as Петров Иван
// Сергеевич, `extra` in front.
std::vector<std::string> flagsOf(const std::string& exam, const std::string& surname, const std::string& name,
                                 const std::string& patron, std::vector<std::string> extra = {}) {
    for (const std::string& part : {std::string("-ln"), surname, std::string("-fn"), name, std::string("-pt"), patron,
                                    std::string("-l"), std::string("p"), std::string("-c"), std::string("Город"),
                                    std::string("-tp"), exam})
        extra.push_back(part);
    return extra;
}

}  // namespace

TEST_F(ExamRun, AStudentWithTheSameInitialsGetsATestAndAFileOfTheirOwn) {
    ASSERT_TRUE(start(studentFlags()));
    send(kStartButton);
    answerEveryTicket();
    send(answerRequest("6", -1));
    const std::vector<std::string> first = savedProtocols();
    ASSERT_EQ(first.size(), 1u);
    const std::string firstBytes = fileBytes(cp1251ToUtf8(first[0]));

    // Петров Игорь Семёнович shares the folder "Петров_ИС" but not the result.
    ASSERT_TRUE(start(flagsOf(examPath, "Петров", "Игорь", "Семёнович")));
    EXPECT_EQ(state(), eExamRunState::Title);
    send(kStartButton);
    answerEveryTicket();
    send(answerRequest("6", -1));
    EXPECT_EQ(state(), eExamRunState::Result);
    const std::vector<std::string> both = savedProtocols();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(fileBytes(cp1251ToUtf8(first[0])), firstBytes);

    // Each is shown their own on the next start; "Пройти тест ещё раз" of one keeps the other's.
    ASSERT_TRUE(start(studentFlags()));
    EXPECT_EQ(state(), eExamRunState::Result);
    EXPECT_TRUE(shows(first[0]));
    ASSERT_TRUE(start(flagsOf(examPath, "Петров", "Игорь", "Семёнович")));
    EXPECT_EQ(state(), eExamRunState::Result);
    EXPECT_FALSE(shows(first[0]));
    send("BUTTON=4");
    send(kStartButton);
    answerEveryTicket();
    send(answerRequest("6", -1));
    EXPECT_EQ(savedProtocols().size(), 2u);
    EXPECT_EQ(fileBytes(cp1251ToUtf8(first[0])), firstBytes);
}

TEST_F(ExamRun, ASavedResultShownAgainGoesToTheLauncher) {
    ASSERT_TRUE(start(studentFlags()));
    send(kStartButton);
    answerEveryTicket();
    send(answerRequest("6", -1));
    ASSERT_EQ(savedProtocols().size(), 1u);

    const cLauncherSection section(kResultBlockSize);
    ASSERT_TRUE(start(studentFlags({"-sm", section.name()})));
    EXPECT_EQ(state(), eExamRunState::Result);
    const std::string block = section.text();
    EXPECT_EQ(block.rfind("<PROTOCOLVER>", 0), 0u) << block.substr(0, 100);
    EXPECT_NE(block.find("<MARK>зачтено</MARK>"), std::string::npos);
}

TEST_F(ExamRun, ACommandLineStartNeverShowsTheLastStudentsDetails) {
    cIniFile last = cIniFile::parse("");
    last.setValue("User", "Surname", "Сидорова");
    last.setValue("User", "Name", "Анна");
    ASSERT_TRUE(last.save(tree.installation().lastUserPath()));

    // No city: the registration fails and the form comes back with this student's details.
    std::vector<std::string> flags = studentFlags();
    flags[9] = "";
    ASSERT_TRUE(start(flags));
    EXPECT_EQ(state(), eExamRunState::Registration);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text.rfind("(21) ", 0), 0u);
    EXPECT_FALSE(shows("Сидорова"));
    EXPECT_FALSE(shows("Анна"));
    EXPECT_TRUE(shows("Петров"));
}

TEST_F(ExamRun, AnAmpersandOnTheCommandLineIsAValueLikeAnyOther) {
    const std::string exam = tree.path("Lib/R&D.txt");
    writeBytes(exam, kEveryKindExam);
    ASSERT_TRUE(start(flagsOf(exam, "Петров&Сын", "Иван", "Сергеевич")));
    EXPECT_EQ(state(), eExamRunState::Title);
    EXPECT_EQ(this->exam().student().examPath(), exam);
    EXPECT_EQ(this->exam().student().name(), "Иван");
    EXPECT_EQ(this->exam().student().patron(), "Сергеевич");
}

TEST_F(ExamRun, AFailedSaveAfterYesInTheCloseQueryNamesTheResultFailureFirst) {
    ASSERT_TRUE(start(studentFlags()));
    send(kStartButton);
    answerEveryTicket();
    std::filesystem::remove_all(tree.path("Rez"));
    writeBytes(tree.path("Rez"), "a file where the results folder belongs");
    dialogs.answers = {true};
    EXPECT_TRUE(controller->CloseQuery());
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text.rfind("(66) ", 0), 0u) << dialogs.shown.back().text;
    EXPECT_NE(dialogs.shown.back().text.find("\r\n(14) "), std::string::npos) << dialogs.shown.back().text;
}

// Whole exam runs through the controller, request by request, in each start mode.
#include "support/ExamRun.h"

#include "platform/IniFile.h"
#include "results/ResultBlock.h"
#include "storage/Container.h"
#include "support/LauncherSection.h"

#include <gtest/gtest.h>

// Drives whole runs by sending the controller the request strings a page would send, then checks
// the run state, the page, the boxes shown and the files left on disk. A run goes from
// registration, or straight from the command line, to the title page, the tickets and the result,
// and a request is read according to the state it arrives in. What a start finds on disk (exam
// lists, the last user, earlier protocols) decides its mode and first page, so the order of file
// writes and starts within a test matters.
TEST_F(ExamRun, StudentStartRunsFromTheTitlePageToTheSavedProtocolAndRepeats) {
    ASSERT_TRUE(start(studentFlags()));
    // The student flags alone give student mode; the launcher test below adds "-sm" to the same
    // flags and gets launcher mode instead.
    EXPECT_TRUE(controller->run().studentMode);
    EXPECT_FALSE(controller->run().launcherMode);
    // No registration page: the command line registered the student.
    EXPECT_EQ(state(), eExamRunState::Title);
    EXPECT_TRUE(shows("<h1> Зачёт по всему</h1>"));
    EXPECT_TRUE(window.progressVisible);
    EXPECT_EQ(exam().student().examName(), "kinds");
    // The student is remembered at registration, so the file is already there on the title page,
    // before any ticket is shown.
    EXPECT_EQ(cIniFile::load(tree.path("LastUser.ini"))->value("User", "Surname").value_or("?"), "Петров");

    send(kStartButton);
    EXPECT_EQ(state(), eExamRunState::Tickets);
    EXPECT_FALSE(window.progressVisible);
    EXPECT_GT(window.progressReports, 0);
    EXPECT_TRUE(shows("Вопрос 1 из 6"));
    EXPECT_TRUE(shows("Студент: Петров И.С."));

    // Moving between tickets and the font buttons.
    send(answerRequest("3", 2));
    // Ticket numbers in a request count from zero, so number 2 brings up question 3.
    EXPECT_TRUE(shows("Вопрос 3 из 6"));
    // Thirteen presses end at 40 pixels, and the one press of button 8 that follows gives 38. That
    // request also names ticket 0, so one request changes the font and moves to question 1.
    for (int i = 0; i < 13; ++i) send(answerRequest("7", 2));
    EXPECT_TRUE(shows("font-size:40px"));
    send(answerRequest("8", 0));
    EXPECT_TRUE(shows("font-size:38px"));
    EXPECT_TRUE(shows("Вопрос 1 из 6"));

    answerEveryTicket();
    // The 100 % expected on the result page rests on each ticket scoring 1.0 here; the streamed
    // answer shows which one fell short.
    for (const auto& ticket : exam().tickets()) EXPECT_EQ(ticket->Check(nullptr), 1.0) << ticket->StudentAnswer();

    // A wrong password stays on the ticket on screen without asking.
    send(answerRequest("4", -1) + "&Pass=secret");
    EXPECT_EQ(state(), eExamRunState::Tickets);
    // Number -1 names no ticket to move to, so the one on screen stays: the sixth, where answering
    // them all ended.
    EXPECT_TRUE(shows("Вопрос 6 из 6"));
    EXPECT_TRUE(dialogs.shown.empty());

    // Finishing asks first; No stays, Yes gives the result page and the saved protocol.
    dialogs.answers = {false, true};
    send(answerRequest("4", -1));
    EXPECT_EQ(state(), eExamRunState::Tickets);
    EXPECT_TRUE(shows("Вопрос 6 из 6"));
    send(answerRequest("4", -1));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].text, "Вы уверены что хотите закончить тестирование и получить результат?");
    EXPECT_EQ(state(), eExamRunState::Result);
    const std::vector<std::string> saved = savedProtocols();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0].find("/Rez/"), std::string::npos);
    EXPECT_TRUE(shows(saved[0]));
    EXPECT_TRUE(shows("<th>Результат</th><td>100&nbsp;%</td>"));
    EXPECT_TRUE(shows(">зачтено</font></td>"));

    // The repeat run: the same registration, a new test; the passed protocol stays while the
    // repeat has no passed result of its own, and a failed repeat keeps it.
    send("BUTTON=4");
    EXPECT_EQ(state(), eExamRunState::Title);
    EXPECT_TRUE(shows("<h1> Зачёт по всему</h1>"));
    EXPECT_EQ(savedProtocols(), saved);
    EXPECT_TRUE(exam().restartAllowed());
    send(kStartButton);
    EXPECT_EQ(state(), eExamRunState::Tickets);
    // Button 6 finishes at once, without the question button 4 asks. Nothing was answered in this
    // repeat, so it fails and the list of protocols has to stay as it was.
    send(answerRequest("6", -1));
    EXPECT_EQ(state(), eExamRunState::Result);
    EXPECT_TRUE(shows(">не зачтено</font></td>"));
    EXPECT_EQ(savedProtocols(), saved);

    // A passed repeat replaces it.
    send("BUTTON=4");
    send(kStartButton);
    answerEveryTicket();
    send(answerRequest("6", -1));
    const std::vector<std::string> replaced = savedProtocols();
    ASSERT_EQ(replaced.size(), 1u);
    // One file under a different path means the earlier protocol was removed, not just written
    // over or left beside the new one.
    EXPECT_NE(replaced, saved);
    EXPECT_TRUE(shows(replaced[0]));

    // On the result page button 1 quits, while on the registration form the same number submits
    // the fields.
    send("BUTTON=1");
    EXPECT_TRUE(window.quitting);
}

TEST_F(ExamRun, SavedResultIsShownAgainOnTheNextStart) {
    ASSERT_TRUE(start(studentFlags()));
    send(kStartButton);
    answerEveryTicket();
    send(answerRequest("6", -1));
    ASSERT_EQ(savedProtocols().size(), 1u);
    const std::string saved = savedProtocols()[0];

    ASSERT_TRUE(start(studentFlags()));
    // The second start finds the protocol of the first and skips the title page and the tickets.
    // Showing it must not save another, hence the count of one below.
    EXPECT_EQ(state(), eExamRunState::Result);
    EXPECT_TRUE(shows(saved));
    EXPECT_TRUE(shows(">зачтено</font></td>"));
    EXPECT_EQ(savedProtocols().size(), 1u);
}

TEST_F(ExamRun, EntrantRegistersThroughTheForm) {
    writeContainer(tree.path("Lib/ListExamSchool.vxt"), "<option value='Lib/kinds.txt' data-exam='kinds'>Все виды</option>", tree.installation().crypt());
    // With both lists present the school list decides, so the run is in entrant mode and not in
    // student list mode.
    writeBytes(tree.path("Lib/ListExamStud.txt"), "");
    ASSERT_TRUE(start({}));
    EXPECT_TRUE(controller->run().entrantMode);
    EXPECT_FALSE(controller->run().studentListMode);
    EXPECT_EQ(state(), eExamRunState::Registration);
    EXPECT_TRUE(shows("<option value='Lib/kinds.txt' data-exam='kinds'>Все виды</option>"));
    EXPECT_TRUE(shows("var studentMode = false, entrantMode = true"));

    // A submit without fields: the warning and the form again.
    send("BUTTON=1");
    EXPECT_EQ(state(), eExamRunState::Registration);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Предупреждение");
    EXPECT_EQ(dialogs.shown[0].text, "(21) Не все поля формы регистрации заполнены");
    EXPECT_TRUE(shows("name=\"st_surname\""));

    send("BUTTON=2&st_surname=x");
    EXPECT_EQ(window.helpRequests, 1);
    EXPECT_TRUE(shows("name=\"st_surname\""));

    // The form as the page sends it.
    sRegistrationForm form{"Lib/kinds.txt"};
    form.exam = "kinds";
    // Fills in the inputs of the page on screen and builds the request from them, so the test also
    // depends on the field names the form really has.
    send(buildRequest(pageInputs(page, {{"st_examname", form.examPath}, {"st_surname", form.surname},
                                        {"st_name", form.name}, {"st_patron", form.patron},
                                        {"st_birthdate", form.birthDate}, {"st_state", form.state},
                                        {"st_city", form.city}, {"st_exam", form.exam}, {"st_login", form.login},
                                        {"speccode", "0000"}, {"baseType", "1"}})));
    EXPECT_EQ(state(), eExamRunState::Title);
    // The form sent the relative "Lib/kinds.txt"; the student record holds the full path inside
    // the program directory.
    EXPECT_EQ(exam().student().examPath(), examPath);
    EXPECT_TRUE(shows("Вступительное испытание по направлению 0000"));

    send(kStartButton);
    EXPECT_TRUE(shows("Абитуриент: Петров И.С."));
    send(answerRequest("6", -1));  // no question with button 6
    EXPECT_EQ(state(), eExamRunState::Result);
    // Still only the box of the empty submit, which shows that button 6 asked nothing.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(savedProtocols().empty());  // nothing answered: failed, not saved
    EXPECT_TRUE(shows(">не зачтено</font></td>"));
}

TEST_F(ExamRun, StudentListStartAndDemoList) {
    writeBytes(tree.path("Lib/ListExamStud.txt"), "<option value='Lib/kinds.txt'>Все виды</option>");
    ASSERT_TRUE(start({}));
    EXPECT_TRUE(controller->run().studentListMode);
    EXPECT_FALSE(controller->run().entrantMode);
    EXPECT_TRUE(shows("var studentMode = true"));
    send(sRegistrationForm{examPath}.request());
    EXPECT_EQ(state(), eExamRunState::Title);

    // A demo list: the demo student, nothing remembered, nothing saved.
    std::filesystem::remove(tree.path("LastUser.ini"));
    // The "#demo#" mark in front of the options is what turns the same list into a demo list.
    writeBytes(tree.path("Lib/ListExamStud.txt"), "#demo#<option value='Lib/kinds.txt'>Все виды</option>");
    ASSERT_TRUE(start({}));
    EXPECT_TRUE(controller->run().demoMode);
    EXPECT_TRUE(shows("value='Demo'"));
    EXPECT_TRUE(shows("formDemoMode = true"));
    sRegistrationForm demo{examPath};
    demo.surname = demo.name = demo.patron = demo.city = "Demo";
    send(demo.request());
    send(kStartButton);
    EXPECT_TRUE(shows(": Demo</p>"));
    answerEveryTicket();
    send(answerRequest("6", -1));
    EXPECT_EQ(state(), eExamRunState::Result);
    // Every ticket was answered correctly, so it is the demo mode and not a failed mark that keeps
    // the protocol from being saved.
    EXPECT_TRUE(savedProtocols().empty());
    EXPECT_FALSE(std::filesystem::exists(tree.path("LastUser.ini")));
}

TEST_F(ExamRun, ClosingDuringATestAsksAndFinishesTheProtocol) {
    ASSERT_TRUE(start(studentFlags()));
    send(kStartButton);
    answerEveryTicket();
    dialogs.answers = {false, true};
    // False keeps the window open, and after No nothing may have been saved yet. Yes returns true
    // and saves the protocol without going through the result page.
    EXPECT_FALSE(controller->CloseQuery());
    EXPECT_TRUE(savedProtocols().empty());
    EXPECT_TRUE(controller->CloseQuery());
    EXPECT_EQ(dialogs.shown.back().text, "Вы уверены что хотите закончить без просмотра результата?");
    EXPECT_EQ(savedProtocols().size(), 1u);

    // On the registration and result pages the window closes without a question.
    writeBytes(tree.path("Lib/ListExamStud.txt"), "");
    ASSERT_TRUE(start({}));
    EXPECT_TRUE(controller->CloseQuery());
    // The two boxes are those of the first half; the count carries over the new start, so closing
    // on the form added none.
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST_F(ExamRun, LauncherStartHandsTheResultToItsSharedMemory) {
    // The section has to exist before the start that names it, and stay alive until its text has
    // been read.
    const cLauncherSection section(kResultBlockSize);
    ASSERT_TRUE(start(studentFlags({"-sm", section.name()})));
    EXPECT_TRUE(controller->run().launcherMode);
    EXPECT_FALSE(controller->run().studentMode);
    EXPECT_EQ(state(), eExamRunState::Title);
    send(kStartButton);
    answerEveryTicket();
    send(answerRequest("6", -1));
    EXPECT_EQ(state(), eExamRunState::Result);
    EXPECT_TRUE(shows(">зачтено</font></td>"));
    EXPECT_TRUE(savedProtocols().empty());  // the launcher keeps the result, not the program

    const std::string block = section.text();
    // Searching backwards from position 0 can only match at the very beginning, so this checks how
    // the block starts, not merely that it contains the text.
    EXPECT_EQ(block.rfind("<PROTOCOLVER>65543</PROTOCOLVER><REZULT>", 0), 0u) << block.substr(0, 200);
    EXPECT_NE(block.find("<MARK>зачтено</MARK>"), std::string::npos);
    EXPECT_NE(block.find("Петров"), std::string::npos);
    EXPECT_EQ(block.find("<EXAM>"), std::string::npos);

    // Without the launcher's section the start ends with the error box.
    EXPECT_FALSE(start(studentFlags({"-sm", section.name() + "-missing"})));
    EXPECT_EQ(dialogs.shown.back().text, "(91) Ошибка взаимодействия со сторонним приложением");
}

// The dispatcher's failure routes, the start-up's ends, and requests a page would not send.
#include "support/ExamRun.h"

#include "platform/ProgramDir.h"

#include <gtest/gtest.h>

namespace {

const std::string kBadRequest = "Некорректный CGI-запрос";

}  // namespace

TEST_F(ExamRun, StartUpEndsWithItsBoxes) {
    // The exam of the command line is missing.
    std::filesystem::remove(examPath);
    EXPECT_FALSE(start(studentFlags()));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Файл с тестом " + examPath + " не найден!");
    EXPECT_EQ(dialogs.shown[0].icon, eBoxIcon::Information);

    // No exam list and no student.
    EXPECT_FALSE(start({}));
    EXPECT_EQ(dialogs.shown.back().text, "Система тестирования знаний KARVO v2.2.1\r\nДля запуска теста используйте ZULKA");

    // No working image folder and none can be made: the runtime folder is missing.
    writeBytes(tree.path("Lib/ListExamStud.txt"), "");
    sUserPlaces places = tree.places();
    places.runtimeFolder = tree.path("missing");
    const cInstallation noImages(tree.dir(), places, "");
    EXPECT_EQ(noImages.imagesDir(), "");
    controller = std::make_unique<cController>(dialogs, window, noImages);
    EXPECT_FALSE(controller->Start({}));
    EXPECT_EQ(dialogs.shown.back().caption, "Предупреждение");
    EXPECT_EQ(dialogs.shown.back().text, "(48) Программа не установлена на жесткий диск");
}

TEST_F(ExamRun, RelativeExamPathOfTheCommandLineIsInTheProgramDirectory) {
    std::vector<std::string> flags = studentFlags();
    flags.back() = "Lib/kinds.txt";
    ASSERT_TRUE(start(flags));
    EXPECT_EQ(state(), eExamRunState::Title);
    EXPECT_EQ(exam().student().examPath(), examPath);
}

TEST_F(ExamRun, ExamFailureWhileRegisteringShowsTheErrorPageAndKeepsTheForm) {
    writeBytes(tree.path("Lib/ListExamStud.txt"), "");
    writeBytes(tree.path("Lib/broken.vxt"), "no container");
    ASSERT_TRUE(start({}));
    send(sRegistrationForm{tree.path("Lib/broken.vxt")}.request());
    EXPECT_TRUE(shows("(10) Ошибка при чтении теста, файл:" + tree.path("Lib/broken.vxt") + "<br>"));
    EXPECT_TRUE(shows("Тестирование прервано"));
    EXPECT_EQ(state(), eExamRunState::Registration);
    // The next registration still works.
    send(sRegistrationForm{examPath}.request());
    EXPECT_EQ(state(), eExamRunState::Title);
}

TEST_F(ExamRun, MissingExamFileIsAWarningAndTheFormAgain) {
    writeBytes(tree.path("Lib/ListExamStud.txt"), "");
    ASSERT_TRUE(start({}));
    send(sRegistrationForm{tree.path("Lib/../none.txt")}.request());
    EXPECT_EQ(dialogs.shown.back().text, "(22) Файл: " + tree.path("Lib/../none.txt") + " с тестом отсутствует");
    EXPECT_EQ(state(), eExamRunState::Registration);
    EXPECT_TRUE(shows("name=\"st_surname\""));
}

TEST_F(ExamRun, CriticalFailureEndsTheRunAndLaterRequestsAreRefused) {
    ASSERT_TRUE(start(studentFlags()));
    std::filesystem::remove(tree.path("HtmlTemplates/Ticket.vxt"));
    send(kStartButton);
    EXPECT_EQ(state(), eExamRunState::Failed);
    EXPECT_FALSE(window.progressVisible);
    EXPECT_TRUE(shows("(9) Ошибка при чтении шаблона формы билета<br>"));
    EXPECT_TRUE(shows("Тестирование прервано"));

    for (const char* request : {"BUTTON=1", "BUTTON=3&TICKETNUM=0", "x"}) {
        send(request);
        EXPECT_EQ(page, kBadRequest) << request;
        EXPECT_EQ(state(), eExamRunState::Failed);
    }
    EXPECT_EQ(send(""), "");
    EXPECT_EQ(send("   "), "");
}

TEST_F(ExamRun, FailureDuringTheTestEndsTheRun) {
    ASSERT_TRUE(start(studentFlags()));
    send(kStartButton);
    std::filesystem::remove(tree.path("HtmlTemplates/Ticket.vxt"));
    send(answerRequest("3", 1));
    EXPECT_EQ(state(), eExamRunState::Failed);
    EXPECT_TRUE(shows("(9) Ошибка при чтении шаблона формы билета<br>"));
}

TEST_F(ExamRun, UnknownButtonsAndLeftoverTextAreBadRequests) {
    writeBytes(tree.path("Lib/ListExamStud.txt"), "");
    ASSERT_TRUE(start({}));
    // Registration: an unknown button followed by more fields.
    EXPECT_EQ(send("BUTTON=9&st_surname=x"), kBadRequest);
    EXPECT_EQ(state(), eExamRunState::Registration);
    EXPECT_EQ(send("BUTTON=9"), "");  // nothing left unread: the page stays
    EXPECT_EQ(send("st_surname=x"), kBadRequest);  // no button at all

    send(sRegistrationForm{examPath}.request());
    ASSERT_EQ(state(), eExamRunState::Title);
    send("BUTTON1");
    ASSERT_EQ(state(), eExamRunState::Tickets);

    // Tickets: an unknown button moves like any other; a request without the button reads
    // everything as the answer.
    send("BUTTON=99&TICKETNUM=2&THEORYSHOW=hidden");
    EXPECT_TRUE(shows("Вопрос 3 из 6"));
    send("TICKETNUM=1");
    EXPECT_TRUE(shows("Вопрос 1 из 6"));
    send("BUTTON=3&TICKETNUM=x1");
    EXPECT_TRUE(shows("Вопрос 1 из 6"));

    answerEveryTicket(false);
    send(answerRequest("6", -1));
    ASSERT_EQ(state(), eExamRunState::Result);
    EXPECT_EQ(send("BUTTON=7&more=1"), kBadRequest);
    EXPECT_EQ(send("BUTTON=7"), "");
    EXPECT_EQ(state(), eExamRunState::Result);
    EXPECT_FALSE(window.quitting);
}

TEST_F(ExamRun, OldResultMarkEndsTheRequest) {
    writeBytes(tree.path("Lib/ListExamStud.txt"), "");
    ASSERT_TRUE(start({}));
    // Cut where it stands, however many fields follow.
    send(sRegistrationForm{examPath}.request() + "&oldrezultat&BUTTON=2&junk");
    EXPECT_EQ(state(), eExamRunState::Title);
    EXPECT_EQ(exam().student().baseType(), 1);
    send("BUTTON1&oldrezultat=1");
    EXPECT_EQ(state(), eExamRunState::Tickets);
    send("BUTTON=3&TICKETNUM=1&Input=a&oldrezultat&Pass=x&TICKETNUM=-1");
    EXPECT_TRUE(shows("Вопрос 2 из 6"));
    EXPECT_EQ(state(), eExamRunState::Tickets);
    // At the very start it is no mark: the text stays and is read as it is.
    send("&oldrezultatBUTTON=3&TICKETNUM=0");
    EXPECT_TRUE(shows("Вопрос 1 из 6"));
}

TEST_F(ExamRun, PasswordFieldNeverBecomesPartOfTheAnswer) {
    ASSERT_TRUE(start(studentFlags()));
    send(kStartButton);
    for (std::int32_t n = 0; n < 6; ++n) {
        send("BUTTON=3&TICKETNUM=" + std::to_string(n));
        if (exam().tickets()[static_cast<std::size_t>(n)]->kind() == eTicketKind::Essay) break;
    }
    cTicket& essay = *exam().tickets()[static_cast<std::size_t>(exam().currentTicket())];
    ASSERT_EQ(essay.kind(), eTicketKind::Essay);
    send("BUTTON=11&TICKETNUM=-1&THEORYSHOW=hidden&Essay=закон ома ток&Pass=secret");
    EXPECT_EQ(essay.StudentAnswer().find("Pass"), std::string::npos) << essay.StudentAnswer();
    EXPECT_EQ(essay.Check(nullptr), 1.0);
    EXPECT_EQ(state(), eExamRunState::Tickets);  // the wrong password keeps the test going
}

TEST_F(ExamRun, HugeAndStrayBytesInEveryFieldAreHandled) {
    writeBytes(tree.path("Lib/ListExamStud.txt"), "");
    ASSERT_TRUE(start({}));
    const std::string stray("\x00\x01\xff#~amp;<>'\"\r\n\\/..%", 19);
    const std::string huge(1 << 20, 'z');
    // A registration of stray bytes: every field is taken as it stands, the page escapes them.
    sRegistrationForm form{examPath};
    form.surname = form.name = form.patron = form.state = form.city = form.specCode = stray;
    form.birthDate = form.login = form.baseType = stray;
    send(form.request());
    ASSERT_EQ(state(), eExamRunState::Title) << page.substr(0, 400);
    EXPECT_EQ(exam().student().surname(), stray);
    // The record shown again goes through the page escaping.
    cStudentReg shown;
    const std::string registration = shown.BuildRegistrationPage(controller->run(), "");
    EXPECT_EQ(registration.find("<>"), std::string::npos);
    EXPECT_EQ(registration.find("'\""), std::string::npos);

    send("BUTTON1" + huge);
    ASSERT_EQ(state(), eExamRunState::Tickets);
    for (const std::string& value : {huge, stray}) {
        send("BUTTON=11&TICKETNUM=0&TIME=" + value + "&THEORYSHOW=" + value + "&Input=" + value + "&Input0=" + value +
             "&Input1=" + value + "&Choice=" + value + "&Essay=" + value + "&bmenu0=Select");
        EXPECT_EQ(state(), eExamRunState::Tickets);
        EXPECT_TRUE(shows("Вопрос 1 из 6"));
        send("BUTTON=" + value + "&TICKETNUM=" + value);
        EXPECT_EQ(state(), eExamRunState::Tickets);
    }
    send(huge);  // no button: all of it is the answer, and ticket 0 comes again
    EXPECT_EQ(state(), eExamRunState::Tickets);
    EXPECT_TRUE(shows("Вопрос 1 из 6"));
}

TEST_F(ExamRun, ARequestPastTheLimitIsRefusedAndThePageStays) {
    ASSERT_TRUE(start(studentFlags()));
    send(kStartButton);
    ASSERT_EQ(state(), eExamRunState::Tickets);
    const std::size_t limit = cController::kRequestLimit;
    // At the limit the request is read: its answer goes to the ticket on screen.
    const std::string head = "BUTTON=3&TICKETNUM=1&Essay=";
    send(head + std::string(limit - head.size(), 'a'));
    EXPECT_TRUE(shows("Вопрос 2 из 6"));
    EXPECT_TRUE(dialogs.shown.empty());
    // One byte more: a warning, no page, and the run goes on where it was.
    send("BUTTON=3&TICKETNUM=0&Essay=" + std::string(limit - head.size() + 1, 'a'));
    EXPECT_EQ(page, "");
    EXPECT_EQ(state(), eExamRunState::Tickets);
    EXPECT_EQ(exam().currentTicket(), 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Предупреждение");
    EXPECT_EQ(dialogs.shown[0].text, "(100) Запрос длиной " + std::to_string(limit + 1) +
                                         " байт не принят: допустимо не более " + std::to_string(limit) + " байт");
    send("BUTTON=3&TICKETNUM=0");
    EXPECT_TRUE(shows("Вопрос 1 из 6"));
}

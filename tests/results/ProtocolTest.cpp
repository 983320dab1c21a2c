/*
 * Checks the result protocol from start to saved file. A test starts an exam from parameters and
 * tickets, answers them, and asks for the result page, which scores the tickets, builds the
 * protocol document and saves a passed one under Rez. The document is then read back through the
 * protocol reader, and the saved file through the container reader with the installation's crypt
 * settings. Run flags have to be set before the exam starts. The cases cover marks by start mode,
 * hostile names, blocked folders and failing tickets.
 */
#include "errors/AppException.h"
#include "results/Protocol.h"
#include "results/ProtocolDocument.h"
#include "results/SavedProtocol.h"
#include "storage/Container.h"
#include "support/ProtocolRun.h"
#include "text/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The score is the share of the #stand phrases found in the answer: "alpha only" has one of two
// and scores 0.5.
const std::string kEssay = "#essay #quest Q #end #maxlength 500 #end #stand alpha #end #stand beta #end";

// Three tickets that score 1, 0.5 and 0 once answered by answerThree().
const std::string kThree = ProtocolRun::input("(a)") + ProtocolRun::theme(kEssay) + ProtocolRun::input("(c)");

struct Protocol : ProtocolRun {
    // The last argument is the time spent in milliseconds. It is recorded in whole seconds, cut
    // off, not rounded: 2500 becomes 2.
    void answerThree() {
        answer(0, "TIME=0:10:00&THEORYSHOW=hidden&Input=a", 2500);
        answer(1, "THEORYSHOW=hidden&Essay=alpha only", 1000);
        answer(2, "THEORYSHOW=hidden&Input=z", 70000);
    }
    // The page has to be requested first, since that is the step that scores the exam and fills
    // the document. The page itself is not needed here.
    std::string finish() {
        exam->ResultHtml(false);
        return exam->protocol()->document();
    }
};

TEST_F(Protocol, SmallRunGivesEveryElementInOrderWithItsValue) {
    run.studentMode = true;
    start("#numberwork 7 #end\r\n", kThree);
    answerThree();
    // Moves the calendar from the start at 14:07:09 to the end at 14:08:14. This is separate from
    // the ticket times, which add up to more than 65 seconds.
    clock.setCalendar(kStart + 65);
    const std::string document = finish();

    EXPECT_EQ(document.rfind(kProtocolVersionElement, 0), 0u);
    EXPECT_EQ(document.substr(document.size() - 7), "</EXAM>");  // not printable
    const sProtocolContents protocol = ReadProtocol(document);
    // Stops the test on a wrong count, as the loop below indexes both lists together.
    ASSERT_EQ(protocol.result.size(), std::size(kResultElements));
    for (std::size_t i = 0; i < protocol.result.size(); ++i) EXPECT_EQ(protocol.result[i].first, kResultElements[i]);
    // The half-right essay counts as a right answer, so RIGHTANSWER is 2 and the result is 2 of 3
    // tickets, 66 percent.
    const std::pair<const char*, std::string> expected[] = {
        {"NUMBERWORK", "7"},          {"VUZ", "Uni"},         {"NAME", "Paper"},          {"SPEC", "Inf"},
        {"STUDENTSURNAME", "Sample"}, {"STUDENTNAME", "Anna"}, {"STUDENTPATRON", "Bella"}, {"STUDENTBIRTHDAY", "05.03.1985"},
        {"STUDENTSTATE", "Region"},   {"STUDENTCITY", "Town"}, {"SPECCODE", "0000"},      {"STUDENTLOGIN", "iv"},
        {"BASETYPE", "3"},            {"OPTIONAL", "Обязательно"}, {"FILE", "alg.txt"},
        {"TIMESTART", "05.03.2009/14:07:09"}, {"TIMEEND", "05.03.2009/14:08:14"}, {"TICKETCOUNT", "3"},
        {"RIGHTANSWER", "2"},         {"MARK", "зачтено"},    {"PROC", "66"},  // 200 / 3 truncated, threshold 60
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(SqueezeSpaces(protocol.value(name)), value) << name;

    ASSERT_EQ(protocol.tickets.size(), 3u);
    // Verdict 1 stands for a full score, 2 for a partial one and 0 for none, so the codes are not
    // in order of merit.
    const char* verdicts[] = {"1", "2", "0"};
    const char* seconds[] = {"2", "1", "70"};
    const char* answers[] = {"a", "alpha only", "z"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(protocol.tickets[i].number, std::to_string(i));  // numbered within the exam, from 0
        EXPECT_EQ(protocol.tickets[i].verdict, verdicts[i]);
        EXPECT_EQ(protocol.tickets[i].seconds, seconds[i]);
        EXPECT_EQ(protocol.tickets[i].answer, answers[i]);
        EXPECT_EQ(protocol.tickets[i].source, exam->tickets()[i]->source());  // no weight line
    }
}

TEST_F(Protocol, WeightedTicketKeepsItsWeightLineInTheRecord) {
    start("", input("(a)", 3));
    answer(0, "Input=a");
    const sProtocolContents protocol = ReadProtocol(finish());
    ASSERT_EQ(protocol.tickets.size(), 1u);
    // The weight line precedes the ticket's own text in the record; an unweighted ticket, as in
    // the test above, is recorded without one.
    EXPECT_EQ(protocol.tickets[0].source.rfind("#weight3\r\n", 0), 0u);
}

// The result number and mark by start mode, weights and answers.
TEST_F(Protocol, ResultNumberAndPassFollowWeightsAndTheStartMode) {
    // Three of the five phrases score 0.6. In single precision that lies slightly above 0.6, so 25
    // times it is just over 15 and rounds up to 16.
    const std::string essay5 =
        "#weight 25 #essay #quest Q #end #maxlength 500 #end #stand alpha #end #stand beta #end #stand gamma #end"
        " #stand delta #end #stand omega #end";
    struct Case {
        const char* what;
        const char* mode;
        std::string params, tickets;
        std::vector<std::string> answers;
        const char* proc;
        const char* mark;
        // Saving takes a passed result, and even that is not saved in a launcher or demo run.
        bool saved;
    };
    // Points are rounded up per ticket: weight 3 at score 0.5 gives 1.5, so 2, and with the 2
    // points of the first ticket makes 4. The pass mark is 60 for students and student lists and
    // 50 for entrants and plain runs. The launcher uses estim when it is given and 50 otherwise,
    // so 66 fails at 75 although a student list would pass it.
    const Case cases[] = {
        {"weights 2 and 3 with scores 1 and 0.5: -1 + 2 + ceil(1.5)", "", "",
         input("(a)", 2) + theme("#weight 3 " + kEssay), {"Input=a", "Essay=beta"}, "4", "не зачтено", false},
        {"3 x 0.6 in single precision is 16 points, not 15", "", "", theme(essay5), {"Essay=alpha beta gamma"}, "16",
         "не зачтено", false},
        {"weighted tickets all wrong fall back to the share of right tickets", "", "",
         input("(b)") + input("(a)", 2), {"Input=b", "Input=x"}, "50", "зачтено", true},
        {"entrant: 99 becomes 100", "entrant", "", input("(a)", 99), {"Input=a"}, "100", "зачтено", true},
        {"entrant: 100 stays 100", "entrant", "", input("(a)", 100), {"Input=a"}, "100", "зачтено", true},
        {"entrant: 49 + 1 passes at 50", "entrant", "", input("(a)", 49), {"Input=a"}, "50", "зачтено", true},
        {"student: 59 fails at 60", "student", "", input("(a)", 59), {"Input=a"}, "59", "не зачтено", false},
        {"student list: 60 passes", "list", "", input("(a)", 60), {"Input=a"}, "60", "зачтено", true},
        {"launcher with estim 75: 74 fails", "launcher", "#estim 75 #end\r\n", input("(a)", 74), {"Input=a"}, "74",
         "не зачтено", false},
        {"launcher with estim 75: 75 passes, the launcher keeps it", "launcher", "#estim 75 #end\r\n",
         input("(a)", 75), {"Input=a"}, "75", "зачтено", false},
        {"launcher without estim: 50 passes", "launcher", "", input("(a)", 50), {"Input=a"}, "50", "зачтено", false},
        {"launcher with a student list installed: estim 75 still holds", "launcher+list", "#estim 75 #end\r\n",
         input("(a)", 66), {"Input=a"}, "66", "не зачтено", false},
        {"demo: passed but never saved", "", "#numberwork demo #end\r\n", input("(a)"), {"Input=a"}, "100", "зачтено",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, as the number of saved files is counted below.
        std::filesystem::remove_all(tree.path("Rez"));
        std::filesystem::create_directories(tree.path("Rez"));
        // A new state clears the mode flags of the previous case. It also drops the test clock,
        // which therefore has to be attached again.
        run = sRunState(tree.installation());
        run.clock = &clock;
        run.entrantMode = std::string(c.mode) == "entrant";
        run.studentMode = std::string(c.mode) == "student";
        run.studentListMode = std::string(c.mode) == "list" || std::string(c.mode) == "launcher+list";
        // A prefix test, so that "launcher+list" sets the launcher flag as well as the list flag.
        run.launcherMode = std::string(c.mode).rfind("launcher", 0) == 0;
        start(c.params, c.tickets);
        for (std::size_t i = 0; i < c.answers.size(); ++i) answer(static_cast<std::int32_t>(i), c.answers[i]);
        const std::string document = finish();
        EXPECT_EQ(ProtocolValue(document, "PROC"), c.proc);
        EXPECT_EQ(ProtocolValue(document, "MARK"), c.mark);
        EXPECT_EQ(savedFiles().size(), c.saved ? 1u : 0u);
        EXPECT_EQ(exam->protocol()->savedPath().empty(), !c.saved);
        // The exam goes before the next case empties Rez and replaces the run state it was started
        // with.
        exam.reset();
    }
}

TEST_F(Protocol, ATestWithoutTicketsHasResultZero) {
    // The exam is started for its student, logo and parameters; the protocol under test is a
    // second one, built over an empty ticket list.
    start("", input("(a)"));
    const cProtocol1::tTickets none;
    cProtocol1 protocol(run, exam->student(), *exam->logo(), *exam->params(), none);
    const std::string body = protocol.BuildResultBody();
    // A share of right tickets would divide by zero here, so the empty list needs its own answer.
    EXPECT_EQ(ProtocolValue(body, "PROC"), "0");
    EXPECT_EQ(ProtocolValue(body, "TICKETCOUNT"), "0");
}

TEST_F(Protocol, PassedResultsAreSavedUnderRezWithUniqueNames) {
    run.studentMode = true;
    // The same student and exam three times over: a repeated pass takes the next free number and
    // leaves the earlier files alone.
    for (int i = 0; i < 3; ++i) {
        start("#numberwork 7 #end\r\n", input("(a)"));
        answer(0, "Input=a");
        const std::string document = finish();
        const std::string expected[] = {"Rez/Sample_AB/alg.rez", "Rez/Sample_AB/alg1.rez", "Rez/Sample_AB/alg2.rez"};
        EXPECT_EQ(exam->protocol()->savedPath(), tree.path(expected[i]));
        sContainerCodec stream{&tree.installation().crypt()};
        // What is stored reads back as the very document the exam holds, apart from the
        // container's padding.
        EXPECT_EQ(withoutPadding(readContainer(tree.path(expected[i]), stream)), document);
    }
    EXPECT_EQ(savedFiles().size(), 3u);
}

TEST_F(Protocol, ForgedSurnameNeitherPassesNorBreaksTheDocument) {
    // The text closes its own element and adds a mark, to see whether a reader would take that
    // mark for the real one.
    const std::string forged = "x</STUDENTSURNAME><MARK>100</MARK>";
    run.studentMode = true;
    start("", input("(a)"));
    exam->student().setName(forged, "Anna", "Bella");
    answer(0, "Input=wrong");
    const std::string page = exam->ResultHtml(false);
    const std::string& document = exam->protocol()->document();
    // The real mark is found although the forged one stands earlier in the typed text.
    EXPECT_EQ(ProtocolValue(document, "MARK"), "не зачтено");
    EXPECT_EQ(ProtocolValue(document, "STUDENTSURNAME"), forged);
    EXPECT_EQ(ReadProtocol(document).value("PROC"), "0");
    EXPECT_TRUE(savedFiles().empty());
    EXPECT_EQ(page.find("<MARK>"), std::string::npos);
    // On the page the surname is escaped, so it is shown as text, followed by the initials of Anna
    // Bella.
    EXPECT_NE(page.find("x&lt;/STUDENTSURNAME&gt;&lt;MARK&gt;100&lt;/MARK&gt; A. B."), std::string::npos);
}

TEST_F(Protocol, ForgedSurnameOfAPassedResultReadsBackIntact) {
    const std::string forged = "x</STUDENTSURNAME><MARK>100</MARK>";
    run.studentMode = true;
    start("#numberwork 7 #end\r\n", input("(a)"));
    exam->student().setName(forged, "Anna", "Bella");
    answer(0, "Input=a");
    exam->ResultHtml(false);
    std::string path;
    // The search works from the student's data, so it has to shape the folder name just as saving
    // did.
    ASSERT_TRUE(FindSavedProtocol(run, exam->student(), path));
    EXPECT_EQ(path, exam->protocol()->savedPath());
    // The characters < and / become underscores and the surname is cut to 16 characters, which
    // drops its final E and everything after. The initials follow after an underscore.
    EXPECT_EQ(path, tree.path("Rez/x__STUDENTSURNAM_AB/alg.rez"));
    sContainerCodec stream{&tree.installation().crypt()};
    const sProtocolContents saved = ReadProtocol(readContainer(path, stream));
    EXPECT_EQ(saved.value("STUDENTSURNAME"), forged);
    EXPECT_EQ(saved.value("MARK"), "зачтено");
}

TEST_F(Protocol, TypedPathTextsStayInsideRez) {
    struct Case {
        std::string surname, name, patron, examName, folder, file;
    };
    // Slashes and leading dots become underscores, while dots further inside remain, as in
    // "___.._evil". An empty patronymic adds no initial. A long exam name keeps its first eight
    // characters and its end, and a long surname its first 16.
    const Case cases[] = {
        {"../x", "a/b", "", "../../evil", "___x_a", "___.._evil.rez"},
        {"..", "/", "/", "a/b", "_____", "a_b.rez"},
        {"Sample", "Anna", "", "Higher mathematics part one", "Sample_A", "Higher_m_part_one.rez"},
        {"ABCDEFGHIJKLMNOPQRST", "Anna", "Bella", ".", "ABCDEFGHIJKLMNOP_AB", "_.rez"},
    };
    run.studentMode = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surname + " " + c.examName);
        start("", input("(a)"));
        // Names are set after the start and before the result page, which is when the path is made
        // from them.
        exam->student().setName(c.surname, c.name, c.patron);
        exam->student().setExamName(c.examName);
        answer(0, "Input=a");
        exam->ResultHtml(false);
        EXPECT_EQ(exam->protocol()->savedPath(), tree.path("Rez/" + c.folder + "/" + c.file));
        EXPECT_TRUE(std::filesystem::is_regular_file(tree.path("Rez/" + c.folder + "/" + c.file)));
    }
    // As many files as cases: no two names fell together, and each file lies inside Rez.
    EXPECT_EQ(savedFiles().size(), std::size(cases));
}

TEST_F(Protocol, UnwritableRezGivesTheSavingFailureAndStillThePage) {
    struct Case {
        const char* what;
        // Damages the freshly made tree. A plain function pointer is enough, since the lambdas
        // capture nothing.
        void (*spoil)(const cProgramTree&);
        std::string failedPath;
        std::string reason;  // the system's, after the container's message
    };
    const Case cases[] = {
        {"Rez is a file", [](const cProgramTree& t) {
             std::filesystem::remove_all(t.path("Rez"));
             writeBytes(t.path("Rez"), "x");
         }, "Rez/Sample_AB/alg.rez", "<br>Часть пути не является каталогом"},
        {"the student's folder is a file", [](const cProgramTree& t) { writeBytes(t.path("Rez/Sample_AB"), "x"); },
         "Rez/Sample_AB/alg.rez", "<br>Часть пути не является каталогом"},
    };
    run.studentMode = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(tree.path("Rez"));
        std::filesystem::create_directories(tree.path("Rez"));
        // Comes after Rez is rebuilt, so each case has its own damage and not that of the one
        // before.
        c.spoil(tree);
        start("", input("(a)"));
        answer(0, "Input=a");
        const std::string page = exam->ResultHtml(false);
        EXPECT_NE(page.find("зачтено"), std::string::npos);
        // The field is filled even though there is no path to show.
        EXPECT_EQ(page.find("#SAVEDPROTOCOL#"), std::string::npos);
        // Each layer puts its message in front of the cause: saving, then the container writer,
        // then the system's reason.
        EXPECT_EQ(exam->protocol()->saveFailure(),
                  "(14) Ошибка при сохранении протокола<br>(13) Невозможно отредактировать файл:" + tree.path(c.failedPath) +
                      c.reason);
        EXPECT_TRUE(exam->protocol()->savedPath().empty());
    }
}

TEST_F(Protocol, ATicketThatFailsItsCheckIsNamedAndNothingIsSaved) {
    // Produces a ticket with 21 groups of {0,1}, for which the list of right answers cannot be
    // formed. The failure appears when the result is worked out, not when the exam starts.
    const std::string exploding = "(" + [] {
        std::string s;
        for (int i = 0; i < 21; ++i) s += "{0,1}";
        return s;
    }() + ")";
    run.studentMode = true;
    start("", input("(a)") + input(exploding));
    answer(0, "Input=a");
    answer(1, "Input=0");
    // The messages run from the overall result down to the ticket. The failing ticket is called
    // #2, counted from 1, unlike the ticket numbers in the protocol.
    const std::string failure = failureOf<EExamException>([&] { exam->ResultHtml(false); });
    EXPECT_EQ(failure.rfind("(66) Ошибка при вычислении общей оценки<br>(65) Ошибка при проверке ответа Тема #2 Билет #2<br>"
                            "(64) Невозможно сформировать список правильных ответов",
                            0),
              0u)
        << failure;
    // The first ticket was answered rightly, yet a failed scoring saves nothing at all.
    EXPECT_TRUE(savedFiles().empty());
    EXPECT_EQ(exam->ResultHtml(false), "");  // the finished flag stays set
}

TEST_F(Protocol, AnUnfinishedRunIsFinishedAndSavedWhenTheExamGoes) {
    run.studentMode = true;
    start("", input("(a)"));
    answer(0, "Input=a");
    // Destroying the exam completes the run: the answers given so far are scored and a pass is
    // saved, though no result page was asked for.
    exam.reset();
    EXPECT_EQ(savedFiles(), std::vector<std::string>{"Rez/Sample_AB/alg.rez"});
}

}  // namespace

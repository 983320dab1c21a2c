/*
 * Follows an exam source from file to title page. Load accepts plain text or a container and reads
 * the parameters and title data; BuildTest then reads the tickets, reports progress and draws the
 * test. Failures arrive as EExamException with a chain of numbered messages, outermost first. The
 * picture library path and the demo flag are left in the shared run state, while the image folder
 * is cleared by the time the exam is gone.
 */
#include "errors/AppException.h"
#include "platform/Charset.h"
#include "storage/Container.h"
#include "support/ExamSource.h"
#include "support/TestFixtures.h"
#include "tickets/PictureLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// One theme that draws 1 of 2 tickets. The second ticket spells #QUEST in capitals, which is
// accepted as well. Other tests cut this text at "#estim" and "#zast", so those tags must stay in
// it.
const std::string kExam =
    "#numberwork 7 #end\r\n#estim 60 #end\r\n#zast\r\n#vuz Университет #end\r\n#name Контрольная работа #end\r\n"
    "#spec Информатика #end\r\n#end\r\n#them #nrand [1] #name Алгоритмы #end\r\n#num 1\r\n"
    "#{#input #quest Сколько байтов занимает 32-битное слово?\r\n#end\r\n#stand (4)#end\r\n#}\r\n#num 2\r\n"
    "#{#numinput #QUEST Сколько битов в байте?\r\n#end\r\n#number [8] [0] #end\r\n#}\r\n";

struct Loader : cFreshRunState {};

}  // namespace

TEST_F(Loader, PlainAndContainerSourcesLoadAlike) {
    auto plain = loadExam(tree, run, kExam, "EXAM.TXT");
    writeContainer(tree.path("exam.vxt"), kExam, tree.installation().crypt());
    cExam packed(run, "", false);
    packed.Load(tree.path("exam.vxt"));
    // Both exams go through the same checks, so any difference between the two formats shows up as
    // a failure of one of them.
    for (const cExam* exam : {static_cast<const cExam*>(plain.get()), static_cast<const cExam*>(&packed)}) {
        ASSERT_NE(exam->params(), nullptr);
        EXPECT_EQ(exam->params()->estim(), 60);
        EXPECT_EQ(exam->params()->numberwork(), " 7");
        EXPECT_EQ(exam->logo()->vuz(), " Университет");
        EXPECT_EQ(exam->logo()->examName(), " Контрольная работа");
        EXPECT_EQ(exam->numTagCount(), 5u);  // #numberwork, #num twice, #numinput, #number
    }
    plain->BuildTest();
    ASSERT_EQ(plain->themes().size(), 1u);
    EXPECT_EQ(plain->themes()[0].name(), " Алгоритмы");
    // Two tickets are in the source, but #nrand [1] draws one.
    ASSERT_EQ(plain->tickets().size(), 1u);
}

TEST_F(Loader, ProgressIsReportedPerTicketAgainstTheTagCount) {
    auto exam = loadExam(tree, run, kExam);
    std::vector<std::pair<std::uint32_t, std::int32_t>> calls;
    exam->BuildTest([&](std::uint32_t total, std::int32_t index) { calls.emplace_back(total, index); });
    // The total is the tag count, 5 here, although only two tickets are read. The reports
    // therefore end at index 1 and do not reach the total.
    EXPECT_EQ(calls, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{5, 0}, {5, 1}}));
}

TEST_F(Loader, CreditMarkerIsRemovedOnlyFromTheFirst30Bytes) {
    // The seven characters of the marker fill bytes 22 to 28, inside the first 30.
    EXPECT_NO_THROW(loadExam(tree, run, std::string(22, ' ') + "#zachet" + kExam));  // starts at byte 22
    // Here the marker begins at byte 30, just past the searched part, so it stays in the text and
    // is refused as an unknown parameter.
    const std::string late = std::string(30, ' ') + "#zachet\r\n" + kExam;
    EXPECT_NE(failureOf<EExamException>([&] { loadExam(tree, run, late); })
                  .find("(96) Ошибка при обработке параметров теста<br>Не все параметры теста распознаны"),
              std::string::npos);
}

TEST_F(Loader, ReadFailuresAreReportedWithTheFileName) {
    const std::string missing = tree.path("none.vxt");
    cExam exam(run, "", false);
    EXPECT_NE(failureOf<EExamException>([&] { exam.Load(missing); })
                  .find("(10) Ошибка при чтении теста, файл:" + missing + "<br>(3) Файл: " + missing + " отсутствует"),
              std::string::npos);
    // An empty source is a read failure too; only the outer message is pinned.
    EXPECT_NE(failureOf<EExamException>([&] { loadExam(tree, run, ""); }).find("(10) Ошибка при чтении теста, файл:"), std::string::npos);
}

TEST_F(Loader, PictureLibraryIsLookedForBesideTheExamUnderEitherExtension) {
    writeBytes(tree.path("pics.brs"), "library");
    // The library line stands between the work number and the threshold.
    const auto withLibrary = [](const std::string& line) {
        std::string source = kExam;
        // insert returns a reference to the local string, but the lambda's deduced return type is
        // a plain string, so the caller receives a copy.
        return source.insert(source.find("#estim"), line);
    };
    loadExam(tree, run, withLibrary("#bmplib pics.jrs #end\r\n"));
    // The exam names pics.jrs while only pics.brs exists, and the path kept is that of the file
    // found.
    EXPECT_EQ(run.pictureLibraryPath, tree.path("pics.brs"));

    // With neither file present, the message names the one the exam asked for.
    const std::string failure = failureOf<EExamException>([&] { loadExam(tree, run, withLibrary("#bmplib other.jrs #end\r\n")); });
    EXPECT_NE(failure.find("(20) Ошибка при генерации теста<br>(24) Ошибка подключения библиотеки рисунков<br>"
                           "(30) Файл: " + tree.path("other.jrs") + " с библиотекой рисунков отсутствует"),
              std::string::npos)
        << cp1251ToUtf8(failure);
}

TEST_F(Loader, TitlePageIsFinishedAndMarksTheTitleShown) {
    run.demoMode = false;
    // Cutting at "#zast" drops the original work number; a second #numberwork block would be
    // refused.
    auto exam = loadExam(tree, run, "#numberwork demo #end\r\n" + kExam.substr(kExam.find("#zast")));
    EXPECT_TRUE(run.demoMode);
    EXPECT_FALSE(exam->titleShown());
    const std::string page = exam->TitleHtml();
    EXPECT_TRUE(exam->titleShown());
    EXPECT_NE(page.find(" Контрольная работа"), std::string::npos);
    EXPECT_NE(page.find("demoMode = true"), std::string::npos);
    EXPECT_EQ(page.find("#BASEPATH#"), std::string::npos);

    // The second call fails although the first succeeded, so the template is read again for each
    // title page.
    std::filesystem::remove(tree.path("HtmlTemplates/Logo.vxt"));
    EXPECT_NE(failureOf<EExamException>([&] { exam->TitleHtml(); })
                  .find("(20) Ошибка при генерации теста<br>(11) Ошибка при чтении шаблона формы заставки<br>(3)"),
              std::string::npos);
}

TEST_F(Loader, TheExamEmptiesTheImageFolderWhenItGoes) {
    // Written beforehand, so the folder is emptied even of files this exam did not create.
    writeBytes(tree.image("pic0.jpg"), "jpeg");
    loadExam(tree, run, kExam).reset();
    EXPECT_FALSE(std::filesystem::exists(tree.image("pic0.jpg")));
}

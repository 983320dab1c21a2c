// The result page's mail button: the saved protocol of a real run handed to the mail tool,
// here a recording xdg-email put first on PATH, and every way the tool can fail told in the
// warning box.

#include "results/Mail.h"
#include "support/ExamRun.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Writes its arguments one a line, prints the words of "words" to its errors and exits with
// the status in "status" (0 without one).
const char* const kRecordingMailTool =
    "#!/bin/sh\n"
    "dir=$(dirname \"$0\")\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >\"$dir/arguments\"\n"
    "[ -f \"$dir/words\" ] && cat \"$dir/words\" >&2\n"
    "exit $(cat \"$dir/status\" 2>/dev/null || echo 0)\n";

struct Mail : ExamRun {
    std::string bin = tree.path("bin/");
    std::string previousPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    Mail() {
        std::filesystem::create_directories(bin);
        writeBytes(bin + "xdg-email", kRecordingMailTool);
        std::filesystem::permissions(bin + "xdg-email", std::filesystem::perms::owner_all);
        setenv("PATH", (bin + ":" + previousPath).c_str(), 1);
    }
    ~Mail() override { setenv("PATH", previousPath.c_str(), 1); }

    // A passed run to its result page; the saved protocol's path that the page shows and its
    // mail button hands to "GenMail".
    std::string mailButtonArgument() {
        EXPECT_TRUE(start(studentFlags()));
        send(kStartButton);
        answerEveryTicket();
        send(answerRequest("6", -1));
        const std::string mark = "id=\"protocol\">";
        const std::size_t from = page.find(mark);
        EXPECT_NE(from, std::string::npos);
        if (from == std::string::npos) return {};
        return page.substr(from + mark.size(), page.find("</span>", from) - from - mark.size());
    }
    std::string warnings() const {
        std::string texts;
        for (const auto& box : dialogs.shown)
            if (box.icon == eBoxIcon::Exclamation && box.caption == "Предупреждение") texts += box.text + "|";
        return texts;
    }
};

}  // namespace

TEST_F(Mail, TheButtonHandsTheSavedProtocolToTheMailTool) {
    const std::string argument = mailButtonArgument();
    ASSERT_EQ(savedProtocols().size(), 1u);
    EXPECT_EQ(argument, savedProtocols()[0]);

    EXPECT_EQ(GenMail(dialogs, tree.installation(), "file://" + argument), "");
    EXPECT_EQ(warnings(), "");
    EXPECT_EQ(fileBytes(bin + "arguments"),
              "--utf8\n--attach\n" + cp1251ToUtf8(argument) + "\n" + cp1251ToUtf8(MailRecipient(tree.installation())) + "\n");
    EXPECT_EQ(MailRecipient(tree.installation()), "rez@delko.example.org");  // the delivered setting
}

TEST_F(Mail, EveryFailureIsAWarningAndThePageStays) {
    const std::string argument = mailButtonArgument();
    const std::string failed = "(80) Ошибка при работе почтовым клиентом: \r\n";
    struct sCase {
        const char* status;
        const char* words;
        std::string warning;
    } cases[] = {
        {"4", "", failed + "Невозможно отобразить диалоговое окно почтового клиента"},
        {"1", "xdg-email: unexpected argument 'x'\n",
         failed + "Неверно указаны поля \"Кому\", \"Копия\" или \"Скрытая копия\" \r\nxdg-email: unexpected argument 'x'"},
        {"2", "", failed + "Файл вложения не найден"},
        {"5", u8"нет доступа\n", failed + "Невозможно открыть файл вложения\r\nнет доступа"},
        {"9", "", failed + "Неопознанная ошибка"},
        {"3", "xdg-email: no method available\n", "(82) Почтовый клиент не найден"},
    };
    for (const sCase& c : cases) {
        dialogs.shown.clear();
        writeBytes(bin + "status", c.status);
        writeBytes(bin + "words", c.words);
        EXPECT_EQ(GenMail(dialogs, tree.installation(), argument), "");
        EXPECT_EQ(warnings(), c.warning + "|") << c.status;
    }
    EXPECT_EQ(state(), eExamRunState::Result);

    // No tool at all, and nothing to attach (an unsaved result leaves the path empty).
    dialogs.shown.clear();
    setenv("PATH", tree.path("Rez").c_str(), 1);
    GenMail(dialogs, tree.installation(), argument);
    GenMail(dialogs, tree.installation(), "");
    GenMail(dialogs, tree.installation(), "file://" + tree.path("Rez"));
    EXPECT_EQ(warnings(), "(82) Почтовый клиент не найден|(81) Файл вложения отсутствует: |"
                          "(81) Файл вложения отсутствует: " + tree.path("Rez") + "|");
}

TEST(MapiErrorText, NamesTheInterfacesCodesAndNothingElse) {
    EXPECT_EQ(MapiErrorText(21), "Невозможно отобразить диалоговое окно почтового клиента");
    EXPECT_EQ(MapiErrorText(15), "Неверно указаны поля \"Кому\", \"Копия\" или \"Скрытая копия\" ");
    for (int code : {0, 1, 4, 6, 7, 13, 16, 17, 20, 22, -1}) EXPECT_EQ(MapiErrorText(code), "") << code;
}

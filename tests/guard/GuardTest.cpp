// The instance guard as the program meets it: through the controller's first request, with
// the lock and the desktop settings in the test's own tree.

#include "errors/AppException.h"
#include "guard/HelpRecord.h"
#include "platform/IniFile.h"
#include "platform/InstanceLock.h"
#include "platform/UserPlaces.h"
#include "storage/Container.h"
#include "storage/ControlSum.h"
#include "support/ExamRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace {

// Looked for as a part of the page, so the markup around it doesn't matter.
const char* const kSecondCopy = "(69) Невозможно запустить вторую копию программы";

// The settings store is read from disk again at each check, so a test sees what the guard has
// written by then, not a copy from the start.
struct Guard : ExamRun {
    std::string store() const { return tree.path("Desktop.ini"); }
    // A missing store and a missing key both give nullopt; a test that needs to tell them apart
    // has to look at the file itself.
    std::optional<std::string> stored(const std::string& section, const std::string& key) const {
        const std::optional<cIniFile> ini = cIniFile::load(store());
        return ini ? ini->value(section, key) : std::nullopt;
    }
};

}  // namespace

// Two controllers in one process stand for two copies of the program. They share the tree, and so
// the lock, but each has its own dialogs and window.
TEST_F(Guard, ASecondCopyShowsTheErrorPageAndTheFirstGoesOn) {
    ASSERT_TRUE(start(studentFlags()));
    ASSERT_EQ(state(), eExamRunState::Title);

    cScriptedDialogs secondDialogs;
    cRecordingWindow secondWindow;
    cController second(secondDialogs, secondWindow, tree.installation());
    const std::optional<std::string> secondPage = second.Start(studentFlags());
    ASSERT_TRUE(secondPage);  // the copy keeps running, with the critical-error page
    EXPECT_NE(secondPage->find(kSecondCopy), std::string::npos);
    EXPECT_EQ(second.run().examRunState, eExamRunState::Failed);
    // Every request tries the lock again while the first copy holds it.
    EXPECT_NE(second.dispatchRequest(kStartButton).find(kSecondCopy), std::string::npos);
    EXPECT_EQ(second.run().examRunState, eExamRunState::Failed);
    // The refusal is told by the page alone, without a dialog.
    EXPECT_TRUE(secondDialogs.shown.empty());

    // The failed copy must not have disturbed the first one's run: it goes on from the title
    // through the tickets to the result.
    send(kStartButton);
    EXPECT_EQ(state(), eExamRunState::Tickets);
    answerEveryTicket();
    send(answerRequest("6", -1));
    EXPECT_EQ(state(), eExamRunState::Result);

    // Once the first copy has gone, the next one starts: on the saved result it left.
    controller.reset();
    // The reset above destroyed the controller and with it the hold on the lock; without that,
    // this start would meet the second-copy page as well.
    ASSERT_TRUE(start(studentFlags()));
    EXPECT_EQ(state(), eExamRunState::Result);
    EXPECT_FALSE(shows(kSecondCopy));
}

// Two different failures: a lock that is taken gives message 69, while a lock file that can't be
// made gives message 97 with its path and the cause.
TEST_F(Guard, ALockHeldElsewhereIsASecondCopyAndALockOutOfReachSaysWhy) {
    std::string reason;
    // The lock is held for as long as this pointer lives, so it must stay in scope over the start
    // below.
    const std::unique_ptr<cInstanceLock> held = cInstanceLock::Acquire(tree.dir(), "Varnix", reason);
    ASSERT_TRUE(held);
    EXPECT_EQ(reason, "");
    ASSERT_TRUE(start(studentFlags()));
    EXPECT_TRUE(shows(kSecondCopy));

    // With an empty folder the path shrinks to "/Varnix" and the message has its own cause; with a
    // missing folder the cause is the system's text for a path that doesn't exist.
    const struct {
        std::string folder, message;
    } cases[] = {
        {"", "(97) Не удалось занять файл блокировки /Varnix: Нет каталога для файла блокировки"},
        {tree.path("missing"), "(97) Не удалось занять файл блокировки " + tree.path("missing") +
                                   "/Varnix: Нет такого файла или каталога"},
    };
    for (const auto& c : cases) {
        sUserPlaces places = tree.places();
        places.runtimeFolder = c.folder;
        // The guard is built directly here, because the exception's exact text is compared and not
        // a page made from it.
        EXPECT_EQ(failureOf<ESecurityException>([&] { cSecurity guard(places); }), c.message) << c.folder;
    }
}

// Locks left in the store are cleared both at the start and at the end, while the drag setting is
// only borrowed: 0 during the run, its old value afterwards.
TEST_F(Guard, TheDesktopIsRestoredAndTheDragSettingPutBack) {
    writeBytes(store(),
               "[Policies]\r\nDisableTaskMgr=1\r\nOther=keep\r\n[Desktop]\r\nDragFullWindows=1\r\n"
               "ScreenSaverRunning=1\r\n[Station]\r\nLocked=yes\r\n");
    ASSERT_TRUE(start(studentFlags()));
    // The task manager policy is removed as a key, whereas the screen saver flag stays and is set
    // to 0.
    EXPECT_FALSE(stored("Policies", "DisableTaskMgr"));
    EXPECT_EQ(stored("Desktop", "ScreenSaverRunning"), "0");
    EXPECT_EQ(stored("Desktop", "DragFullWindows"), "0");

    // A second copy leaves the first one's setting alone.
    {
        // This copy is destroyed at the end of the block. Had it saved and put back the drag
        // setting without holding the lock, the check after the block would show it.
        cController second(dialogs, window, tree.installation());
        second.Start(studentFlags());
    }
    EXPECT_EQ(stored("Desktop", "DragFullWindows"), "0");

    // Appending leaves the rest of the store as the guard wrote it, so DragFullWindows is still 0
    // when the controller goes.
    writeBytes(store(), fileBytes(store()) + "[Policies]\r\nDisableTaskMgr=1\r\n");  // locked again meanwhile
    controller.reset();
    // The 1 comes from the value remembered at the start, as the store itself held 0 until now.
    EXPECT_EQ(stored("Desktop", "DragFullWindows"), "1");
    EXPECT_FALSE(stored("Policies", "DisableTaskMgr"));
    // Keys that the guard doesn't manage survive its rewriting of the store, even in a section
    // where it removes another key.
    EXPECT_EQ(stored("Policies", "Other"), "keep");
    EXPECT_EQ(stored("Station", "Locked"), "yes");

    // A drag setting the store did not have is not left behind.
    std::filesystem::remove(store());
    // The store is gone, so the guard has to create it and must remember that there was no earlier
    // value.
    ASSERT_TRUE(start(studentFlags()));
    EXPECT_EQ(stored("Desktop", "DragFullWindows"), "0");
    controller.reset();
    // Putting back "no value" means removing the key; a 0 left here would change the user's
    // desktop for good.
    EXPECT_FALSE(stored("Desktop", "DragFullWindows"));
}

// The help record holds the control sum of the help file, written into an encoded container that
// is read back here with the installation's own key.
TEST_F(Guard, EveryTicketHelpRequestRewritesTheHelpRecord) {
    const std::string help = tree.path("Varnix.chm"), record = tree.path("Help.vxs");
    writeBytes(help, "справка, первая версия файла");
    ASSERT_TRUE(start(studentFlags()));
    send(kStartButton);
    sContainerCodec stream{&tree.installation().crypt()};

    // The second argument is the index of the ticket to go to, as the check of the current ticket
    // at the end shows.
    send(answerRequest("5", 1));
    EXPECT_EQ(window.helpOpened, 1);
    // The container's text comes back padded, so the padding is cut off before the sums are
    // compared.
    EXPECT_EQ(withoutPadding(readContainer(record, stream)), cControlSum(fileBytes(help)).toText());

    // Other bytes and another length give a new sum, so a record kept from the first request would
    // fail the comparison below.
    writeBytes(help, "справка, вторая версия файла, длиннее первой");
    send(answerRequest("5", 1));
    EXPECT_EQ(window.helpOpened, 2);
    EXPECT_EQ(withoutPadding(readContainer(record, stream)), cControlSum(fileBytes(help)).toText());
    EXPECT_TRUE(dialogs.shown.empty());

    // Without the help file: a warning, and the request still records the answer and moves on.
    std::filesystem::remove(help);
    // Read before the request, which moves on to ticket 2: the answer belongs to the ticket that
    // was on screen when it was sent.
    const std::int32_t onScreen = exam().currentTicket();
    send(answerRequest("5", 2));
    // The window is still asked to open the help, although the file is missing.
    EXPECT_EQ(window.helpOpened, 3);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // rfind with position 0 tests for a prefix. The message goes on with the nested cause in
    // brackets, of which only one word is checked below.
    EXPECT_EQ(dialogs.shown[0].text.rfind("(51) Ошибка при проверке оригинала файла справки: " + help + "\r\n(", 0), 0u)
        << dialogs.shown[0].text;
    EXPECT_NE(dialogs.shown[0].text.find("отсутствует"), std::string::npos);
    EXPECT_EQ(state(), eExamRunState::Tickets);
    EXPECT_EQ(exam().currentTicket(), 2);
    EXPECT_FALSE(exam().tickets()[static_cast<std::size_t>(onScreen)]->StudentAnswer().empty());
}

TEST(UserPlaces, FollowTheUsersFoldersWithAPrivateFallback) {
    cProgramTree tree;
    // The values are copied into strings because setenv may invalidate the pointers that getenv
    // returned.
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    const std::string config = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_RUNTIME_DIR", tree.dir().c_str(), 1);
    setenv("XDG_CONFIG_HOME", tree.path("config").c_str(), 1);
    // Only the outer folder is made here; its varnix subfolder has to come from the calls under
    // test.
    std::filesystem::create_directories(tree.path("config"));
    sUserPlaces places = userPlaces();
    EXPECT_EQ(places.runtimeFolder, tree.dir());
    EXPECT_EQ(places.settingsStore(), tree.path("config/varnix/Desktop.ini"));
    EXPECT_TRUE(std::filesystem::is_directory(tree.path("config/varnix")));

    // A relative runtime folder is no folder of the user's: the private one under /tmp.
    setenv("XDG_RUNTIME_DIR", "relative", 1);
    // The user id in the name keeps the users of the shared /tmp apart.
    const std::string own = "/tmp/varnix-" + std::to_string(geteuid());
    places = userPlaces();
    EXPECT_EQ(places.runtimeFolder, own);
    struct stat st;
    // lstat doesn't follow links, so a symbolic link to a folder would not pass for the folder
    // itself.
    ASSERT_EQ(lstat(own.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Only the owner may enter, read or write; the mask drops the file type bits from the
    // comparison.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());

    // The environment belongs to the whole process, so later tests would see these folders. A
    // variable that was unset or empty before ends up unset.
    runtime.empty() ? unsetenv("XDG_RUNTIME_DIR") : setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    config.empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

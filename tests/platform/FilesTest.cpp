// The file writer touches only the file it is given, whatever stands at the name, and the
// folder listing names only files the program can name again.

#include "platform/Files.h"
#include "support/ProgramTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <set>

namespace fs = std::filesystem;

namespace {

// Looks at the name itself without following a link, so a link replaced by a regular file is
// noticed.
fs::file_type typeOf(const std::string& path) { return fs::symlink_status(path).type(); }

}  // namespace

TEST(FileWriter, ReplacesARegularFileOrMakesAMissingOne) {
    cProgramTree tree;
    const std::string path = tree.path("out.txt");
    ASSERT_TRUE(writeFileReplacing(path, "first"));
    // Narrowed to 0600 so that the second write has permissions to carry over; a replacement made
    // with default permissions would fail the check below.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileReplacing(path, "second"));
    EXPECT_EQ(fileBytes(path), "second");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(FileWriter, DurableOrWorkingTheFileIsReplacedWholeAndAloneInItsFolder) {
    for (const eDurability durability : {eDurability::Durable, eDurability::Working}) {
        cProgramTree tree;
        const std::string folder = tree.path("out/"), path = folder + "image.jpg";
        fs::create_directory(folder);
        ASSERT_TRUE(writeFileReplacing(path, "first", nullptr, durability));
        // The inode number tells a replaced file from one rewritten in place. The old file still
        // exists while its replacement is written, so the two numbers cannot coincide.
        struct stat before;
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_TRUE(writeFileReplacing(path, "second, longer", nullptr, durability));
        EXPECT_EQ(fileBytes(path), "second, longer");
        struct stat after;
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        // A new file took the name: a page reading the old one never sees half of the new.
        EXPECT_NE(after.st_ino, before.st_ino);
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        // Finding this one name shows that no temporary file stays beside the result.
        EXPECT_EQ(regularFilesIn(folder), std::vector<std::string>{"image.jpg"});
    }
}

TEST(FileWriter, FollowsALinkAndReplacesTheFileItLeadsTo) {
    cProgramTree tree;
    writeBytes(tree.path("real.txt"), "old");
    // The target is relative and is resolved from the link's folder, not from the working
    // directory.
    fs::create_symlink("real.txt", tree.path("link.txt"));
    ASSERT_TRUE(writeFileReplacing(tree.path("link.txt"), "new"));
    EXPECT_EQ(typeOf(tree.path("link.txt")), fs::file_type::symlink);
    EXPECT_EQ(fileBytes(tree.path("real.txt")), "new");
    // A link to nothing makes the file it names, and stays a link.
    fs::create_symlink(tree.path("made.txt"), tree.path("dangling.txt"));
    ASSERT_TRUE(writeFileReplacing(tree.path("dangling.txt"), "made"));
    EXPECT_EQ(typeOf(tree.path("dangling.txt")), fs::file_type::symlink);
    EXPECT_EQ(fileBytes(tree.path("made.txt")), "made");
}

TEST(FileWriter, WritesIntoAFifoAndACharacterDeviceWithoutReplacingThem) {
    cProgramTree tree;
    const std::string fifo = tree.path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing waits until someone opens it for reading, so the reader has to be
    // running first. The async policy forces a thread of its own; a deferred reader would start at
    // get(), after the write had already blocked.
    auto reader = std::async(std::launch::async, [&] { return fileBytes(fifo); });
    EXPECT_TRUE(writeFileReplacing(fifo, "through the pipe"));
    EXPECT_EQ(reader.get(), "through the pipe");
    EXPECT_EQ(typeOf(fifo), fs::file_type::fifo);
    // As root a rename would replace the system's /dev/null by a regular file.
    EXPECT_TRUE(writeFileReplacing("/dev/null", "discarded"));
    EXPECT_EQ(typeOf("/dev/null"), fs::file_type::character);
}

TEST(FileWriter, RefusesADirectoryAndANameThatCannotBeUsed) {
    cProgramTree tree;
    std::string reason;
    fs::create_directories(tree.path("Images"));
    EXPECT_FALSE(writeFileReplacing(tree.path("Images"), "x", &reason));
    EXPECT_EQ(reason, "Это каталог");
    EXPECT_EQ(typeOf(tree.path("Images")), fs::file_type::directory);
    // Byte 0x98 is unassigned in Windows-1251, so the path has no UTF-8 form to give the file
    // system.
    EXPECT_FALSE(writeFileReplacing(tree.path("a\x98.txt"), "x", &reason));
    EXPECT_EQ(reason, "Имя файла нельзя передать файловой системе");
    // The bytes are U+FFFD, the character that a replacing conversion puts in place of 0x98. No
    // file may appear under that substitute name.
    EXPECT_FALSE(fs::exists(tree.path("a\xEF\xBF\xBD.txt")));
}

TEST(FileWriter, SameFileByDeviceAndInode) {
    cProgramTree tree;
    writeBytes(tree.path("a.txt"), "a");
    fs::create_symlink("a.txt", tree.path("b.txt"));
    EXPECT_TRUE(sameFile(tree.path("a.txt"), tree.path("b.txt")));
    // A different spelling of the path still leads to the same device and inode.
    EXPECT_TRUE(sameFile(tree.path("a.txt"), tree.dir() + "./a.txt"));
    // Equal contents do not make two files the same: this one has its own inode.
    writeBytes(tree.path("c.txt"), "a");
    EXPECT_FALSE(sameFile(tree.path("a.txt"), tree.path("c.txt")));
    // A missing file is the same as nothing, and asking about it is no error.
    EXPECT_FALSE(sameFile(tree.path("a.txt"), tree.path("none.txt")));
}

TEST(FolderListing, LeavesOutNamesWindows1251CannotHold) {
    cProgramTree tree;
    const std::string images = tree.image("");
    writeBytes(images + "frml0.jpg", "x");
    writeBytes(images + "\xF0\x9F\x98\x80.jpg", "emoji");  // a UTF-8 name on disk
    // A real question mark in a name is kept. The emoji name would also turn into "?.jpg" in a
    // replacing conversion, and so would lead the program to this other file.
    writeBytes(images + "?.jpg", "question mark");
    const std::vector<std::string> names = regularFilesIn(images);
    // Compared as a set because a directory is read in no fixed order.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"frml0.jpg", "?.jpg"}));
}

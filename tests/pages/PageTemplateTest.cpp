// Page templates are read once a run and again only when their file changes: each case
// puts other text into the file and sees whether the next page shows it.

#include "errors/AppException.h"
#include "pages/PageTemplate.h"
#include "platform/Files.h"
#include "storage/Container.h"
#include "support/ProgramTree.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct PageTemplate : cFreshRunState {
    const std::string path = tree.path("HtmlTemplates/Probe.vxt");

    PageTemplate() { writeContainer(path, "<p>first page</p>", tree.installation().crypt()); }

    std::string packed(const std::string& text) const { return packContainer(path, text, tree.installation().crypt()); }
    // The file's bytes replaced where they stand: the same file, its time as the write left it.
    void overwrite(const std::string& text) const {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << packed(text);
    }
    sFileStamp stamp() const { return fileStamp(path).value(); }
    // The template's text without the cipher's padding.
    std::string read() { return withoutPadding(readTemplate(run, "Probe")); }
};

}  // namespace

TEST_F(PageTemplate, IsKeptWhileItsFileIsTheSame) {
    EXPECT_EQ(read(), "<p>first page</p>");
    const sFileStamp before = stamp();
    const fs::file_time_type modified = fs::last_write_time(path);
    // Other text of the same length, with the old time put back: nothing tells the files
    // apart without reading, so the text read first stays.
    overwrite("<p>other page</p>");
    fs::last_write_time(path, modified);
    ASSERT_EQ(stamp(), before);
    EXPECT_EQ(read(), "<p>first page</p>");
    EXPECT_EQ(read(), "<p>first page</p>");
}

TEST_F(PageTemplate, IsReadAgainWhenItsFileChanges) {
    struct sCase {
        const char* change;
        std::string text;
        bool replaced;  // another file renamed over the old one
        bool touched;   // a later modification time
    };
    const sCase cases[] = {
        {"modification time", "<p>other page</p>", false, true},
        {"size", "<p>a longer other page</p>", false, false},
        {"file", "<p>other page</p>", true, false},
    };
    for (const sCase& c : cases) {
        writeContainer(path, "<p>first page</p>", tree.installation().crypt());
        ASSERT_EQ(read(), "<p>first page</p>") << c.change;
        const sFileStamp before = stamp();
        const fs::file_time_type modified = fs::last_write_time(path);
        if (c.replaced) {
            writeBytes(path + ".new", packed(c.text));
            fs::rename(path + ".new", path);
        } else {
            overwrite(c.text);
        }
        fs::last_write_time(path, c.touched ? modified + std::chrono::seconds(1) : modified);
        // Only the one property named differs.
        const sFileStamp after = stamp();
        EXPECT_EQ(after.inode != before.inode, c.replaced) << c.change;
        EXPECT_EQ(after.size != before.size, c.text.size() != std::string("<p>first page</p>").size()) << c.change;
        EXPECT_EQ(after.modifiedNs != before.modifiedNs, c.touched) << c.change;
        EXPECT_EQ(read(), c.text) << c.change;
    }
}

TEST_F(PageTemplate, AMissingOrDamagedFileIsAFailureEveryTimeUntilItIsRight) {
    ASSERT_EQ(read(), "<p>first page</p>");
    fs::remove(path);
    EXPECT_THROW(read(), EReadExamException);
    writeBytes(path, "not a container");
    EXPECT_THROW(read(), EReadExamException);
    EXPECT_THROW(read(), EReadExamException);
    writeContainer(path, "<p>mended</p>", tree.installation().crypt());
    EXPECT_EQ(read(), "<p>mended</p>");
}

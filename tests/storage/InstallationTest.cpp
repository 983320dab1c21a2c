// Where an installation reads and writes: results, the copy's own image folder, the site
// settings laid over the delivered ones.

#include "errors/AppException.h"
#include "storage/Installation.h"
#include "support/ProgramTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(Installation, ResultsGoWhereTheSiteSaysElseIntoAWritableTreeAndTheSiteKeysOverrideTheDelivered) {
    cProgramTree tree;
    EXPECT_EQ(tree.installation().resultsDir(), tree.path("Rez/"));
    EXPECT_EQ(tree.installation().lastUserPath(), tree.path("LastUser.ini"));
    EXPECT_EQ(tree.installation().setting("Mail", "Recipient"), "rez@delko.example.org");

    // A tree whose "Rez" is no folder it can write into sends them to the user's data folder.
    writeBytes(tree.path("Rez"), "a file");
    EXPECT_EQ(cInstallation(tree.dir(), tree.places(), "").resultsDir(), tree.path("data/Rez/"));

    const std::string key0 = "Key0=00112233445566778899aabbccddeeff";
    writeBytes(tree.path("site.ini"), "[Mail]\r\nRecipient=centre@example.org\r\n[Paths]\r\nResults=/srv/rez\r\n"
                                      "[Crypt]\r\n" + key0 + "\r\n");
    const cInstallation site(tree.dir(), tree.places(), tree.path("site.ini"));
    EXPECT_EQ(site.resultsDir(), "/srv/rez/");
    EXPECT_EQ(site.setting("Mail", "Recipient"), "centre@example.org");
    EXPECT_EQ(site.setting("Shell", "HomeHost"), tree.installation().setting("Shell", "HomeHost"));
    // Files stay readable: the cipher settings are the delivered ones.
    EXPECT_EQ(site.crypt().keys, tree.installation().crypt().keys);

    writeBytes(tree.path("relative.ini"), "[Paths]\r\nResults=Shared\r\n");
    EXPECT_EQ(cInstallation(tree.dir(), tree.places(), tree.path("relative.ini")).resultsDir(), tree.path("Shared/"));
    // A missing site file is no site file.
    EXPECT_EQ(cInstallation(tree.dir(), tree.places(), tree.path("none.ini")).setting("Paths", "Results"), "");
}

TEST(Installation, EachCopyHasAnImageFolderOfItsOwnThatGoesWithIt) {
    cProgramTree tree;
    std::string second;
    {
        const cInstallation other(tree.dir(), tree.places(), "");
        second = other.imagesDir();
        ASSERT_NE(second, "");
        EXPECT_NE(second, tree.installation().imagesDir());
        struct stat st;
        ASSERT_EQ(stat(second.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        writeBytes(tree.image("frml0.jpg"), "first copy's formula");
        writeBytes(second + "frml0.jpg", "second copy's formula");
    }
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(fileBytes(tree.image("frml0.jpg")), "first copy's formula");
}

TEST(Installation, AMissingOrBrokenDeliveredSettingsFileIsTheSettingsFault) {
    cProgramTree tree;
    fs::create_directories(tree.path("other"));
    EXPECT_THROW(cInstallation(tree.path("other/"), tree.places(), ""), ECryptException);
    writeBytes(tree.path("other/Varnix.ini"), "[Crypt]\r\nKey0=zz\r\n");
    EXPECT_THROW(cInstallation(tree.path("other/"), tree.places(), ""), ECryptException);
}

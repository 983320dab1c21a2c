// Exam lists and the search for a file by name.
#include "storage/FileLookup.h"
#include "support/ProgramTree.h"

#include <gtest/gtest.h>

// Checks that the search by name descends into subfolders and that the school exam list wins over
// the student one, an empty string meaning that nothing was found.
TEST(FileLookup, FindsFilesBelowTheFolderByContainment) {
    cProgramTree tree;
    writeBytes(tree.path("Lib/Tests/deep/alg.vxt"), "x");
    // The folder works with or without a closing slash, and the path found is the same.
    EXPECT_EQ(findFile(tree.path("Lib/"), "alg.vxt"), tree.path("Lib/Tests/deep/alg.vxt"));
    EXPECT_EQ(findFile(tree.path("Lib"), "g.vx"), tree.path("Lib/Tests/deep/alg.vxt"));  // containment
    EXPECT_EQ(findFile(tree.path("Lib"), "missing"), "");
    EXPECT_EQ(findFile(tree.path("nowhere"), "alg"), "");

    const std::vector<sDirList> entries = listDirectory(tree.path("Lib/Tests"));
    // Listing stays at one level: "deep" is an entry, the file inside it is not.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path, tree.path("Lib/Tests/deep"));
    EXPECT_TRUE(entries[0].isDirectory);
}

TEST(FileLookup, SchoolListComesBeforeStudentList) {
    cProgramTree tree;
    EXPECT_EQ(findExamList(tree.installation().libraryDir()), "");
    writeBytes(tree.path("Lib/ListExamStud.txt"), "x");
    EXPECT_EQ(findExamList(tree.installation().libraryDir()), tree.path("Lib/ListExamStud.txt"));
    writeBytes(tree.path("Lib/ListExamSchool.vxt"), "x");
    EXPECT_EQ(findExamList(tree.installation().libraryDir()), tree.path("Lib/ListExamSchool.vxt"));
}

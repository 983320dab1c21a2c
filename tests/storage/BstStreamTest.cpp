#include "dicebox/Dicebox.h"
#include "errors/AppException.h"
#include "exam/Random.h"
#include "storage/BstStream.h"
#include "storage/Container.h"
#include "support/ContainerFrame.h"
#include "support/ProgramTree.h"

#include <gtest/gtest.h>

namespace {

// A ".bst" container scrambled with the random library's stream.
std::string libraryStreamContainer(const std::string& text, std::uint32_t seed) {
    std::string stored = text;
    my_srand(seed);
    for (char& c : stored) c = static_cast<char>(c ^ my_random(256));
    return containerBytes(stored, seed);
}

}  // namespace

TEST(BstStream, EncodesWithTheProgramsOwnGeneratorAndTheDeliveredSeed) {
    cProgramTree tree;
    const std::string text = "#them #nrand [1] #name A #end";
    const sBstText bst = bstEncode(text);
    EXPECT_EQ(bst.seed, 4246591756u);
    SeedRandom(bst.seed);
    for (std::size_t i = 0; i < text.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(bst.text[i] ^ text[i]), Random(256)) << i;
    EXPECT_EQ(bstDecode(bst.text, bst.seed), text);
}

TEST(BstStream, ReadsBothStreamsAndTriesTheRememberedOneFirst) {
    cProgramTree tree;
    const std::string libraryText = "#zast #name Library stream #end";
    writeBytes(tree.path("library.bst"), libraryStreamContainer(libraryText, 77));
    writeContainer(tree.path("own.bst"), "#zast #name Own stream #end");

    EXPECT_EQ(readContainer(tree.path("library.bst")), libraryText);
    EXPECT_EQ(lastBstStream(), eBstStream::RandomLibrary);
    EXPECT_EQ(readContainer(tree.path("own.bst")), "#zast #name Own stream #end");
    EXPECT_EQ(lastBstStream(), eBstStream::ProgramGenerator);
    EXPECT_EQ(readContainer(tree.path("library.bst")), libraryText);
    EXPECT_EQ(lastBstStream(), eBstStream::RandomLibrary);
}

TEST(BstStream, TextWithoutEndTagCannotBeRead) {
    cProgramTree tree;
    writeContainer(tree.path("plain.bst"), "no closing tag anywhere in here");
    try {
        readContainer(tree.path("plain.bst"));
        FAIL() << "read a bst text without #end";
    } catch (const EReadExamException& e) {
        EXPECT_EQ(e.message(), "(74) Неверный формат bst-файла");
    }
}

TEST(BstStream, ReadingAndWritingFilesLeaveTheDrawSequenceAlone) {
    cProgramTree tree;
    writeContainer(tree.path("exam.bst"), "#zast #name A #end");
    SeedRandom(99);
    const std::int32_t expected[3] = {Random(1000), Random(1000), Random(1000)};
    SeedRandom(99);
    readContainer(tree.path("exam.bst"));          // the program's stream: its own generator
    writeContainer(tree.path("saved.rez"), "protocol text");  // the filler: its own generator too
    for (std::int32_t value : expected) EXPECT_EQ(Random(1000), value);
}

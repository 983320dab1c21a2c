/*
 * Checks how bst texts are scrambled and read back. A text may be XORed with the stream of the
 * program's own generator or with that of the random library; writing uses the first, reading
 * accepts both and notes in the codec which one fitted. The last test makes sure that file work
 * draws nothing from the run's random sequence.
 */
#include "dicebox/Dicebox.h"
#include "errors/AppException.h"
#include "random/Random.h"
#include "run/RunState.h"
#include "storage/BstStream.h"
#include "storage/Container.h"
#include "support/ContainerFrame.h"
#include "support/ProgramTree.h"

#include <gtest/gtest.h>

namespace {

// A ".bst" container scrambled with the random library's stream.
std::string libraryStreamContainer(const std::string& text, std::uint32_t seed) {
    // XOR with the same stream also unscrambles, so the seed goes into the container frame for the
    // reader to restart the stream.
    std::string stored = text;
    my_srand(seed);
    for (char& c : stored) c = static_cast<char>(c ^ my_random(256));
    return containerBytes(stored, seed);
}

}  // namespace

namespace {

// The bst memory the reader keeps and a generator to compare sequences with, fresh for each test.
struct StorageTest : ::testing::Test {
    // Declared before the codec, which holds a pointer into this tree's installation.
    cProgramTree tree;
    sContainerCodec bst{&tree.installation().crypt()};
    cRandomGenerator generator;
};
struct BstStream : StorageTest {};

}  // namespace

TEST_F(BstStream, EncodesWithTheProgramsOwnGeneratorAndTheDeliveredSeed) {
    const std::string text = "#them #nrand [1] #name A #end";
    const sBstText encoded = bstEncode(text, tree.installation().crypt().bstSeed);
    EXPECT_EQ(encoded.seed, 4246591756u);
    // One draw belongs to each byte, in order, so scrambled XOR plain must give back the
    // generator's sequence from its start.
    generator.seed(encoded.seed);
    for (std::size_t i = 0; i < text.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(encoded.text[i] ^ text[i]), generator.next(256)) << i;
    EXPECT_EQ(bstDecode(encoded.text, encoded.seed, bst.lastStream), text);
}

TEST_F(BstStream, ReadsBothStreamsAndTriesTheRememberedOneFirst) {
    const std::string libraryText = "#zast #name Library stream #end";
    writeBytes(tree.path("library.bst"), libraryStreamContainer(libraryText, 77));
    writeContainer(tree.path("own.bst"), "#zast #name Own stream #end", tree.installation().crypt());

    // The files alternate, so on the second and third read the remembered stream is the wrong one
    // and the reader has to go on to the other.
    EXPECT_EQ(readContainer(tree.path("library.bst"), bst), libraryText);
    EXPECT_EQ(bst.lastStream, eBstStream::RandomLibrary);
    EXPECT_EQ(readContainer(tree.path("own.bst"), bst), "#zast #name Own stream #end");
    EXPECT_EQ(bst.lastStream, eBstStream::ProgramGenerator);
    EXPECT_EQ(readContainer(tree.path("library.bst"), bst), libraryText);
    EXPECT_EQ(bst.lastStream, eBstStream::RandomLibrary);
}

TEST_F(BstStream, TextWithoutEndTagCannotBeRead) {
    writeContainer(tree.path("plain.bst"), "no closing tag anywhere in here", tree.installation().crypt());
    try {
        readContainer(tree.path("plain.bst"), bst);
        FAIL() << "read a bst text without #end";
    } catch (const EReadExamException& e) {
        EXPECT_EQ(e.message(), "(74) Неверный формат bst-файла");
    }
}

TEST_F(BstStream, ReadingAndWritingFilesLeaveTheDrawSequenceAlone) {
    sRunState run(tree.installation());
    writeContainer(tree.path("exam.bst"), "#zast #name A #end", tree.installation().crypt());
    // Seeded alike just before the read and the second write: a single draw by either from
    // run.random would shift the numbers compared below.
    run.random.seed(99);
    generator.seed(99);
    readContainer(tree.path("exam.bst"), run.codec);     // the program's stream: its own generator
    writeContainer(tree.path("saved.rez"), "protocol text", tree.installation().crypt());  // the filler: its own generator too
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run.random.next(1000), generator.next(1000));
    EXPECT_EQ(run.codec.lastStream, eBstStream::ProgramGenerator);
}

/*
 * Pins the exact output of the shared library's generators and of cRandomGenerator, and shows that
 * both follow one recurrence. The library holds a single state that my_srand sets and that
 * my_random and my_rand both advance, so draws through the linked library are seeded first. Only
 * the separately loaded copy relies on the state a library starts with.
 */
#include "dicebox/Dicebox.h"
#include "random/Random.h"
#include "support/ProgramTree.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <vector>

namespace {

std::vector<std::int32_t> randoms(std::uint32_t seed, int count, std::int32_t n) {
    my_srand(seed);
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(my_random(n));
    return values;
}

}  // namespace

TEST(Dicebox, LongAndShortGeneratorSequences) {
    using V = std::vector<std::int32_t>;
    // The draws bounded by 256 are the remainders of these values: 346 % 256 = 90 and 13854878 %
    // 256 = 158.
    EXPECT_EQ(randoms(1, 4, 2147483647), (V{346, 13854878, 1621890440, 816282396}));
    EXPECT_EQ(randoms(1, 8, 256), (V{90, 158, 136, 28, 150, 214, 20, 164}));
    // Seed 0 gives one extra 0 and then the seed 1 sequence, because a single step leads from
    // state 0 to state 1.
    EXPECT_EQ(randoms(0, 8, 256), (V{0, 90, 158, 136, 28, 150, 214, 20}));
    my_srand(1);
    V shorts;
    for (int i = 0; i < 4; ++i) shorts.push_back(my_rand());
    EXPECT_EQ(shorts, (V{346, 130, 10982, 1090}));
}

TEST(Dicebox, ZeroBoundDrawsNothingAndNegativeBoundsStayBelowTheirMagnitude) {
    my_srand(1);
    // If a zero bound advanced the state, the next draw would be 158 instead of 90.
    EXPECT_EQ(my_random(0), 0);
    EXPECT_EQ(my_random(256), 90);
    my_srand(5);
    for (int i = 0; i < 1000; ++i) {
        std::int32_t v = my_random(-7);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 6);
    }
}

TEST(Dicebox, ShortGeneratorSharesTheLowHalf) {
    my_srand(1);
    my_random(256);
    my_rand();
    EXPECT_NE(my_random(256), 158);  // the short step moved the long sequence
}

TEST(Dicebox, FreshlyLoadedLibraryBehavesAsSeededWithOne) {
    // A private copy of the library gets a state of its own.
    cProgramTree tree;
    const std::string copy = tree.path("libdicebox-copy.so");
    std::filesystem::copy_file(VARNIX_TREE_DIR "libdicebox.so", copy);
    // The loader identifies a library by its file, so opening the original could return the
    // instance that earlier tests have already seeded.
    void* library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto random = reinterpret_cast<std::int32_t (*)(std::int32_t)>(dlsym(library, "my_random"));
    ASSERT_NE(random, nullptr);
    EXPECT_NE(dlsym(library, "my_rand"), nullptr);
    EXPECT_NE(dlsym(library, "my_randomize"), nullptr);
    EXPECT_NE(dlsym(library, "my_srand"), nullptr);
    std::vector<std::int32_t> values;
    for (int i = 0; i < 3; ++i) values.push_back(random(256));
    EXPECT_EQ(values, (std::vector<std::int32_t>{90, 158, 136}));
    dlclose(library);
}

TEST(Random, SeededSequenceAndZeroBound) {
    cRandomGenerator generator;
    generator.seed(0);
    EXPECT_EQ(generator.next(2147483647), 346);
    EXPECT_EQ(generator.next(0), 0);  // no step
    EXPECT_EQ(generator.next(2147483647), 13854878);
    EXPECT_EQ(generator.next(2147483647), 1621890440);
    // The same recurrence as Dicebox's long generator, after the seed's single 32-bit step.
    const std::uint32_t seed = 4246591756u;
    // seed() itself takes one step, so the library has to be seeded with the stepped value to
    // start level; the unsigned product wraps at 32 bits. By the same rule seed 0 becomes state 1,
    // which is why 346 comes first above.
    generator.seed(seed);
    std::vector<std::int32_t> ours;
    for (int i = 0; i < 16; ++i) ours.push_back(generator.next(1000));
    EXPECT_EQ(ours, randoms(seed * 0x015A4E35u + 1u, 16, 1000));
}

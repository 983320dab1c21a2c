// Reading a 1 MiB ".vxt" container (checksum and IDEA decryption), our IDEA (the engine the
// program picks, then each engine) against libgcrypt's in ECB mode on the same bytes, and
// the checksum alone.

#include "BenchExams.h"
#include "storage/Container.h"
#include "storage/ControlSum.h"
#include "storage/CryptSettings.h"
#include "storage/Idea.h"

#include <benchmark/benchmark.h>
#include <gcrypt.h>

#include <filesystem>
#include <random>

namespace {

// 1,048,576 bytes, a whole number of IDEA's 8-byte blocks (131,072), so the ECB runs need no
// padding.
constexpr std::size_t kMiB = 1 << 20;

// The fixed seed gives the same bytes in every run and every benchmark, which keeps the timings
// comparable. Each byte is the low eight bits of one generator output.
std::string randomText(std::size_t size) {
    std::mt19937 rng(7);
    std::string text(size, '\0');
    for (char& c : text) c = static_cast<char>(rng());
    return text;
}

// A program directory with the delivered settings, for the life of the benchmark run.
const std::string& benchTree() {
    // The static initialiser runs once, at the first call, so later calls share one folder.
    // mkdtemp replaces the X's in place and therefore needs a writable string.
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "varnix-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern + "/";
    }();
    return dir;
}

void BM_ReadContainerVxt(benchmark::State& state) {
    const std::string path = benchTree() + "bench.vxt";
    const cInstallation& installation = benchInstallation(VARNIX_TREE_DIR);
    // The file is written once, before the timed loop, with the same settings the codec reads it
    // with; only readContainer is measured.
    writeContainer(path, randomText(kMiB), installation.crypt());
    sContainerCodec codec{&installation.crypt()};
    for (auto _ : state) benchmark::DoNotOptimize(readContainer(path, codec));
    // Counts the plain text, 1 MiB per pass, as the other benchmarks here do, so their throughput
    // figures can be set side by side.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMiB));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadContainerVxt)->Unit(benchmark::kMillisecond);

void BM_IdeaEcbOurs(benchmark::State& state) {
    // The key bytes 1 to 16 are the same as in the engine and libgcrypt runs.
    const cIdea idea(std::array<std::uint8_t, 16>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    std::string data = randomText(kMiB);
    for (auto _ : state) {
        // Works in place, so each pass encrypts the output of the one before. ClobberMemory makes
        // the compiler treat the buffer as observed, so the writes are not optimised away.
        idea.encrypt(reinterpret_cast<std::uint8_t*>(data.data()), data.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMiB));
}
BENCHMARK(BM_IdeaEcbOurs)->Unit(benchmark::kMillisecond);

// Each engine of ours on its own, encrypting and decrypting.
void BM_IdeaEcbEngine(benchmark::State& state, eIdeaEngine engine, bool decrypt) {
    // Tested before the cipher is built, so that an engine the processor lacks is reported as
    // skipped and its instructions are not run.
    if (!ideaEngineRuns(engine)) {
        state.SkipWithError("this processor does not run the engine");
        return;
    }
    const cIdea idea(std::array<std::uint8_t, 16>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, engine);
    std::string data = randomText(kMiB);
    auto* bytes = reinterpret_cast<std::uint8_t*>(data.data());
    for (auto _ : state) {
        // Decryption starts from random bytes, not from real ciphertext; that is enough here
        // because only the time is measured and the result is not compared.
        decrypt ? idea.decrypt(bytes, data.size()) : idea.encrypt(bytes, data.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMiB));
}
// The second argument becomes part of the reported name, as in "BM_IdeaEcbEngine/Scalar". The
// scalar engine is timed for encryption only.
BENCHMARK_CAPTURE(BM_IdeaEcbEngine, Scalar, eIdeaEngine::Scalar, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdeaEcbEngine, Sse2, eIdeaEngine::Sse2, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdeaEcbEngine, Avx2, eIdeaEngine::Avx2, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdeaEcbEngine, Sse2Decrypt, eIdeaEngine::Sse2, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdeaEcbEngine, Avx2Decrypt, eIdeaEngine::Avx2, true)->Unit(benchmark::kMillisecond);

void BM_IdeaEcbLibgcrypt(benchmark::State& state) {
    // libgcrypt expects this call before its other functions, as it also initialises the library.
    gcry_check_version(nullptr);
    const std::uint8_t key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    gcry_cipher_hd_t h;
    // Both calls return nonzero on failure, and the || makes sure that the key is set only on a
    // handle that was opened.
    if (gcry_cipher_open(&h, GCRY_CIPHER_IDEA, GCRY_CIPHER_MODE_ECB, 0) || gcry_cipher_setkey(h, key, 16)) {
        state.SkipWithError("libgcrypt has no IDEA");
        return;
    }
    std::string data = randomText(kMiB);
    for (auto _ : state) {
        // A null input of length 0 tells libgcrypt to encrypt the output buffer in place, which
        // matches how our own engine is run.
        gcry_cipher_encrypt(h, data.data(), data.size(), nullptr, 0);
        benchmark::ClobberMemory();
    }
    gcry_cipher_close(h);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMiB));
}
BENCHMARK(BM_IdeaEcbLibgcrypt)->Unit(benchmark::kMillisecond);

void BM_ControlSum(benchmark::State& state) {
    const std::string text = randomText(kMiB);
    // The temporary cControlSum lives until the end of the full expression, so the pointer is
    // still valid inside DoNotOptimize.
    for (auto _ : state) benchmark::DoNotOptimize(cControlSum(text).sums().data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMiB));
}
BENCHMARK(BM_ControlSum)->Unit(benchmark::kMicrosecond);

}  // namespace

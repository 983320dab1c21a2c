// IDEA over 16 blocks at once in 256-bit AVX2 registers. The build compiles this file alone
// for AVX2; it includes nothing with code of its own beside the intrinsics, so no function
// built for AVX2 can be shared with callers on a processor without it.

#include "storage/IdeaLanes.h"

#include <immintrin.h>

namespace {

struct sAvx2Lanes {
    using tVec = __m256i;
    static tVec load(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void store(std::uint8_t* p, tVec v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static tVec splat(std::uint16_t x) { return _mm256_set1_epi16(static_cast<short>(x)); }
    static tVec add(tVec a, tVec b) { return _mm256_add_epi16(a, b); }
    static tVec sub(tVec a, tVec b) { return _mm256_sub_epi16(a, b); }
    static tVec bitXor(tVec a, tVec b) { return _mm256_xor_si256(a, b); }
    static tVec bitOr(tVec a, tVec b) { return _mm256_or_si256(a, b); }
    static tVec bitAnd(tVec a, tVec b) { return _mm256_and_si256(a, b); }
    static tVec mulLow(tVec a, tVec b) { return _mm256_mullo_epi16(a, b); }
    static tVec mulHighUnsigned(tVec a, tVec b) { return _mm256_mulhi_epu16(a, b); }
    static tVec subSaturatedUnsigned(tVec a, tVec b) { return _mm256_subs_epu16(a, b); }
    static tVec isZero(tVec a) { return _mm256_cmpeq_epi16(a, _mm256_setzero_si256()); }
    static tVec shiftLeft8(tVec a) { return _mm256_slli_epi16(a, 8); }
    static tVec shiftRight8(tVec a) { return _mm256_srli_epi16(a, 8); }
    static tVec unpackLow16(tVec a, tVec b) { return _mm256_unpacklo_epi16(a, b); }
    static tVec unpackHigh16(tVec a, tVec b) { return _mm256_unpackhi_epi16(a, b); }
    static tVec unpackLow64(tVec a, tVec b) { return _mm256_unpacklo_epi64(a, b); }
    static tVec unpackHigh64(tVec a, tVec b) { return _mm256_unpackhi_epi64(a, b); }
};
static_assert(4 * sizeof(sAvx2Lanes::tVec) == 8 * kIdeaAvx2Blocks);

}  // namespace

void ideaCryptAvx2(const std::uint16_t* subkeys, std::uint8_t* data, std::size_t blocks) {
    ideaCryptLanes<sAvx2Lanes>(subkeys, data, blocks);
}

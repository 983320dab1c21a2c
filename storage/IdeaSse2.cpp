// IDEA over 8 blocks at once in 128-bit SSE2 registers (every x86-64 processor has SSE2).

#include "storage/IdeaLanes.h"

#include <emmintrin.h>

namespace {

struct sSse2Lanes {
    using tVec = __m128i;
    static tVec load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void store(std::uint8_t* p, tVec v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    // The cast changes only the type: 0xFFFF becomes -1, and the lane holds the same 16 bits.
    static tVec splat(std::uint16_t x) { return _mm_set1_epi16(static_cast<short>(x)); }
    static tVec add(tVec a, tVec b) { return _mm_add_epi16(a, b); }
    static tVec sub(tVec a, tVec b) { return _mm_sub_epi16(a, b); }
    static tVec bitXor(tVec a, tVec b) { return _mm_xor_si128(a, b); }
    static tVec bitOr(tVec a, tVec b) { return _mm_or_si128(a, b); }
    static tVec bitAnd(tVec a, tVec b) { return _mm_and_si128(a, b); }
    static tVec mulLow(tVec a, tVec b) { return _mm_mullo_epi16(a, b); }
    static tVec mulHighUnsigned(tVec a, tVec b) { return _mm_mulhi_epu16(a, b); }
    // With isZero this makes the unsigned 16-bit comparison that SSE2 lacks: high 3 less low 5
    // clamps to 0 and gives all ones, high 5 less low 3 leaves 2 and gives 0.
    static tVec subSaturatedUnsigned(tVec a, tVec b) { return _mm_subs_epu16(a, b); }
    static tVec isZero(tVec a) { return _mm_cmpeq_epi16(a, _mm_setzero_si128()); }
    static tVec shiftLeft8(tVec a) { return _mm_slli_epi16(a, 8); }
    // The shift must bring in zeros, not copies of the top bit, for the halves to merge cleanly:
    // 0x9234 gives 0x3400 | 0x0092 = 0x3492.
    static tVec shiftRight8(tVec a) { return _mm_srli_epi16(a, 8); }
    static tVec unpackLow16(tVec a, tVec b) { return _mm_unpacklo_epi16(a, b); }
    static tVec unpackHigh16(tVec a, tVec b) { return _mm_unpackhi_epi16(a, b); }
    static tVec unpackLow64(tVec a, tVec b) { return _mm_unpacklo_epi64(a, b); }
    static tVec unpackHigh64(tVec a, tVec b) { return _mm_unpackhi_epi64(a, b); }
};
static_assert(4 * sizeof(sSse2Lanes::tVec) == 8 * kIdeaSse2Blocks);

}  // namespace

// A pass takes 64 bytes and the loop ends only on the exact end address: 12 blocks (96 bytes)
// would step from 64 to 128 and miss it.
void ideaCryptSse2(const std::uint16_t* subkeys, std::uint8_t* data, std::size_t blocks) {
    ideaCryptLanes<sSse2Lanes>(subkeys, data, blocks);
}

#pragma once
// IDEA's rounds over many blocks at once in vector registers, for electronic code book mode,
// where the blocks are independent. Each register holds one of the four words of a block, for
// as many blocks as it has 16-bit lanes. The rounds are one template over the lane operations;
// the SSE2 and AVX2 forms are made in files of their own, each built for its instruction set,
// and give the same bytes as the one-block form in Idea.cpp.

#include <cstddef>
#include <cstdint>

// Blocks per call step of each form: a register of 8 (SSE2) or 16 (AVX2) lanes.
inline constexpr std::size_t kIdeaSse2Blocks = 8;
inline constexpr std::size_t kIdeaAvx2Blocks = 16;

// Transform `blocks` 8-byte blocks at `data` in place with the 52 `subkeys` (encryption or
// decryption ones). `blocks` is a multiple of the form's step; `data` need not be aligned.
// The AVX2 form may be called only where the processor has AVX2.
void ideaCryptSse2(const std::uint16_t* subkeys, std::uint8_t* data, std::size_t blocks);
void ideaCryptAvx2(const std::uint16_t* subkeys, std::uint8_t* data, std::size_t blocks);

// The rounds over lanes. V supplies the register type tVec (4 * sizeof(tVec) bytes are one
// step of blocks) and these operations on 16-bit lanes unless named otherwise:
//   load, store (unaligned), splat, add, sub, bitXor, bitOr, bitAnd, mulLow, mulHighUnsigned,
//   subSaturatedUnsigned, isZero (all ones where the lane is 0), shiftLeft8, shiftRight8,
//   unpackLow16, unpackHigh16, unpackLow64, unpackHigh64 (within each 128-bit half).
// Instantiated only with V of internal linkage, so no copy built for one instruction set is
// shared with code built for another.
template <class V>
void ideaCryptLanes(const std::uint16_t* subkeys, std::uint8_t* data, std::size_t blocks) {
    using tVec = typename V::tVec;
    constexpr std::size_t kStepBytes = 4 * sizeof(tVec);
    const tVec one = V::splat(1);

    // Multiplication modulo 65537 of lanes `a` by a subkey `k`, 0 standing for 65536, with
    // `oneMinusK` = 1 - k. For nonzero factors the product p gives p mod 65537 as
    // low - high + (low < high) of its 16-bit halves. A factor is 0 exactly when p is; the
    // result is then 1 - a - k, since 65536 * x = -x and 65536 * 65536 = 1.
    const auto mul = [&one](tVec a, tVec k, tVec oneMinusK) {
        const tVec low = V::mulLow(a, k);
        const tVec high = V::mulHighUnsigned(a, k);
        const tVec noBorrow = V::isZero(V::subSaturatedUnsigned(high, low));  // all ones: low >= high
        const tVec product = V::add(V::sub(low, high), V::add(noBorrow, one));
        const tVec zeroFactor = V::isZero(V::bitOr(low, high));
        return V::add(product, V::bitAnd(zeroFactor, V::sub(oneMinusK, a)));
    };
    const auto swapBytes = [](tVec v) { return V::bitOr(V::shiftLeft8(v), V::shiftRight8(v)); };

    tVec key[52], oneMinusKey[52];
    for (int i = 0; i < 52; ++i) {
        key[i] = V::splat(subkeys[i]);
        oneMinusKey[i] = V::splat(static_cast<std::uint16_t>(1 - subkeys[i]));
    }

    for (std::uint8_t* step = data; step != data + blocks * 8; step += kStepBytes) {
        // Two blocks a 128-bit half: r0 = A0 A1 A2 A3 B0 B1 B2 B3, r1 = C.. D.., r2 = E.. F..,
        // r3 = G.. H..; the words turn into x1 = A0 B0 .. H0 up to x4 = A3 .. H3.
        tVec r0 = swapBytes(V::load(step));
        tVec r1 = swapBytes(V::load(step + sizeof(tVec)));
        tVec r2 = swapBytes(V::load(step + 2 * sizeof(tVec)));
        tVec r3 = swapBytes(V::load(step + 3 * sizeof(tVec)));
        const tVec t0 = V::unpackLow16(r0, r1), t1 = V::unpackHigh16(r0, r1);
        const tVec t2 = V::unpackLow16(r2, r3), t3 = V::unpackHigh16(r2, r3);
        const tVec u0 = V::unpackLow16(t0, t1), u1 = V::unpackHigh16(t0, t1);
        const tVec u2 = V::unpackLow16(t2, t3), u3 = V::unpackHigh16(t2, t3);
        tVec x1 = V::unpackLow64(u0, u2), x2 = V::unpackHigh64(u0, u2);
        tVec x3 = V::unpackLow64(u1, u3), x4 = V::unpackHigh64(u1, u3);

        const tVec* k = key;
        const tVec* m = oneMinusKey;
        for (int round = 0; round < 8; ++round, k += 6, m += 6) {
            x1 = mul(x1, k[0], m[0]);
            x2 = V::add(x2, k[1]);
            x3 = V::add(x3, k[2]);
            x4 = mul(x4, k[3], m[3]);
            tVec s0 = mul(V::bitXor(x1, x3), k[4], m[4]);
            const tVec s1 = mul(V::add(s0, V::bitXor(x2, x4)), k[5], m[5]);
            s0 = V::add(s0, s1);
            x1 = V::bitXor(x1, s1);
            x4 = V::bitXor(x4, s0);
            const tVec middle = V::bitXor(x2, s0);
            x2 = V::bitXor(x3, s1);
            x3 = middle;
        }
        // Output transform; the last round's swap of the middle words is undone here.
        const tVec y1 = mul(x1, k[0], m[0]);
        const tVec y2 = V::add(x3, k[1]);
        const tVec y3 = V::add(x2, k[2]);
        const tVec y4 = mul(x4, k[3], m[3]);

        // The inverse of the turn above.
        const tVec v0 = V::unpackLow64(y1, y2), v2 = V::unpackHigh64(y1, y2);
        const tVec v1 = V::unpackLow64(y3, y4), v3 = V::unpackHigh64(y3, y4);
        const tVec w0 = V::unpackLow16(v0, v1), w1 = V::unpackHigh16(v0, v1);
        const tVec w2 = V::unpackLow16(v2, v3), w3 = V::unpackHigh16(v2, v3);
        r0 = V::unpackLow16(w0, w1);
        r1 = V::unpackHigh16(w0, w1);
        r2 = V::unpackLow16(w2, w3);
        r3 = V::unpackHigh16(w2, w3);
        V::store(step, swapBytes(r0));
        V::store(step + sizeof(tVec), swapBytes(r1));
        V::store(step + 2 * sizeof(tVec), swapBytes(r2));
        V::store(step + 3 * sizeof(tVec), swapBytes(r3));
    }
}

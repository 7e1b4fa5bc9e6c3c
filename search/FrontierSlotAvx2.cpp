// The frontier's placement scan four keys per instruction, compiled for AVX2.
#include "X86Forms.h"

#include <cstdint>
#include <immintrin.h>

namespace {

// DistanceKey (FrontierSlot.h), this file's own copy (X86Forms.h says why).
std::int64_t Key(TPoint P, TPoint End) {
    const std::int64_t dX = std::int64_t{P.X} - End.X;
    const std::int64_t dY = std::int64_t{P.Y} - End.Y;
    return dX * dX + dY * dY;
}

// From entry Begin - 1 down to entry 0, one entry at a time.
std::size_t PlainBelow(const TPoint* Data, std::size_t Begin, std::int64_t KeyOfP, TPoint End) {
    for (std::size_t i = Begin; i-- > 0;) {
        if (KeyOfP < Key(Data[i], End)) {
            return i + 1;
        }
    }
    return 0;
}

// Whether both coordinates lie within +-2^29, where a difference of two fits 31 bits and the
// 32-bit products of the wide form are exact.
bool Small(TPoint P) {
    return static_cast<std::uint32_t>(P.X) + (1u << 29) < (1u << 30) &&
           static_cast<std::uint32_t>(P.Y) + (1u << 29) < (1u << 30);
}

} // namespace

// Four entries per register, one 64-bit lane each, X in its low half and Y in its high half:
// the differences to End in 32 bits, squared into 64 bits by the signed 32-bit multiply. A block
// holding a coordinate beyond +-2^29 goes one entry at a time instead.
std::size_t Avx2SlotByDistance(const TPoint* Data, std::size_t Count, TPoint P, TPoint End) {
    const std::int64_t KeyOfP = Key(P, End);
    std::size_t i = Count;
    if (!Small(End)) {
        return PlainBelow(Data, i, KeyOfP, End);
    }
    const __m256i EndWords = _mm256_set1_epi64x(
        static_cast<long long>(std::uint64_t{static_cast<std::uint32_t>(End.Y)} << 32 |
                               static_cast<std::uint32_t>(End.X)));
    const __m256i Shift = _mm256_set1_epi32(1 << 29);
    const __m256i KeyWords = _mm256_set1_epi64x(KeyOfP);
    for (; i >= 4; i -= 4) {
        const __m256i Words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Data + i - 4));
        const __m256i Beyond = _mm256_srli_epi32(_mm256_add_epi32(Words, Shift), 30);
        if (!_mm256_testz_si256(Beyond, Beyond)) {
            for (std::size_t j = i; j-- > i - 4;) {
                if (KeyOfP < Key(Data[j], End)) {
                    return j + 1;
                }
            }
            continue;
        }
        const __m256i Diff = _mm256_sub_epi32(Words, EndWords);
        const __m256i Keys = _mm256_add_epi64(
            _mm256_mul_epi32(Diff, Diff),
            _mm256_mul_epi32(_mm256_srli_epi64(Diff, 32), _mm256_srli_epi64(Diff, 32)));
        const unsigned Farther = static_cast<unsigned>(
            _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(Keys, KeyWords))));
        if (Farther != 0) {
            // One past the highest lane that lies farther.
            return i - 4 + static_cast<std::size_t>(32 - __builtin_clz(Farther));
        }
    }
    return PlainBelow(Data, i, KeyOfP, End);
}

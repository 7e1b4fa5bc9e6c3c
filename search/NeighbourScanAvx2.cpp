// The neighbour scan eight words per instruction, compiled for AVX2.
#include "NeighbourBlocks.h"
#include "X86Forms.h"

#include <immintrin.h>

namespace {

// The out-of-reach mask of the eight words at Words, each less its lane of Bias.
inline std::uint32_t Far8(const void* Words, __m256i Bias, __m256i Limit) {
    const __m256i Moved =
        _mm256_sub_epi32(_mm256_loadu_si256(static_cast<const __m256i*>(Words)), Bias);
    return static_cast<std::uint32_t>(
        _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(Moved, Limit))));
}

// The out-of-reach lanes of the eight words at Words, each less its lane of Bias: all ones where
// out of reach.
inline __m256i FarLanes(const std::int32_t* Words, __m256i Bias, __m256i Limit) {
    return _mm256_cmpgt_epi32(
        _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(Words)), Bias), Limit);
}

inline std::uint32_t Bits(__m256i Lanes) {
    return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(Lanes)));
}

} // namespace

// Eight records in three registers: X Y P X Y P X Y, P X Y P X Y P X, Y P X Y P X Y P.
void Avx2NeighbourIndexes(const TPathNode* Data, std::size_t Count, TPoint P, int* First) {
    const std::int32_t X = Bias(P.X), Y = Bias(P.Y);
    const __m256i B0 = _mm256_setr_epi32(X, Y, 0, X, Y, 0, X, Y);
    const __m256i B1 = _mm256_setr_epi32(0, X, Y, 0, X, Y, 0, X);
    const __m256i B2 = _mm256_setr_epi32(Y, 0, X, Y, 0, X, Y, 0);
    const __m256i Limit = _mm256_set1_epi32(NearLimit);
    // Parent words, less nothing, compared with INT32_MIN: out of reach but for that one value,
    // which the exact test ignores anyway.
    const __m256i L0 = _mm256_setr_epi32(NearLimit, NearLimit, INT32_MIN, NearLimit, NearLimit,
                                         INT32_MIN, NearLimit, NearLimit);
    const __m256i L1 = _mm256_setr_epi32(INT32_MIN, NearLimit, NearLimit, INT32_MIN, NearLimit,
                                         NearLimit, INT32_MIN, NearLimit);
    const __m256i L2 = _mm256_setr_epi32(NearLimit, INT32_MIN, NearLimit, NearLimit, INT32_MIN,
                                         NearLimit, NearLimit, INT32_MIN);
    const __m256i Ones = _mm256_set1_epi32(-1);
    TScan Scan(First);
    std::size_t i = 0;
    // Sixteen records at a time. Most blocks hold no word within reach at all, which the lanes
    // tell before any mask is taken out of them.
    for (; i + 16 <= Count; i += 16) {
        const auto* Words = reinterpret_cast<const std::int32_t*>(Data + i);
        const __m256i F0 = FarLanes(Words, B0, L0);
        const __m256i F1 = FarLanes(Words + 8, B1, L1);
        const __m256i F2 = FarLanes(Words + 16, B2, L2);
        const __m256i F3 = FarLanes(Words + 24, B0, L0);
        const __m256i F4 = FarLanes(Words + 32, B1, L1);
        const __m256i F5 = FarLanes(Words + 40, B2, L2);
        const __m256i AllFar =
            _mm256_and_si256(_mm256_and_si256(_mm256_and_si256(F0, F1), _mm256_and_si256(F2, F3)),
                             _mm256_and_si256(F4, F5));
        if (_mm256_testc_si256(AllFar, Ones)) {
            continue;
        }
        const std::uint64_t Far = std::uint64_t{Bits(F0) | Bits(F1) << 8 | Bits(F2) << 16} |
                                  std::uint64_t{Bits(F3) | Bits(F4) << 8 | Bits(F5) << 16} << 24;
        const std::uint64_t Near = NearEntries<3, 16>(Far);
        if (Near != 0 && TakeNear<TPathNode, 3>(Scan, Data, i, Near, P)) {
            return;
        }
    }
    for (; i + 8 <= Count; i += 8) {
        const auto* Words = reinterpret_cast<const std::int32_t*>(Data + i);
        const std::uint32_t Far = Far8(Words, B0, Limit) | Far8(Words + 8, B1, Limit) << 8 |
                                  Far8(Words + 16, B2, Limit) << 16;
        const std::uint64_t Near = NearEntries<3, 8>(Far);
        if (Near != 0 && TakeNear<TPathNode, 3>(Scan, Data, i, Near, P)) {
            return;
        }
    }
    Scan.TakeFrom(Data, i, Count, P);
}

// Eight points in two registers.
void Avx2NeighbourIndexes(const TPoint* Data, std::size_t Count, TPoint P, int* First) {
    const std::int32_t X = Bias(P.X), Y = Bias(P.Y);
    const __m256i B = _mm256_setr_epi32(X, Y, X, Y, X, Y, X, Y);
    const __m256i Limit = _mm256_set1_epi32(NearLimit);
    TScan Scan(First);
    std::size_t i = 0;
    for (; i + 8 <= Count; i += 8) {
        const auto* Words = reinterpret_cast<const std::int32_t*>(Data + i);
        const std::uint32_t Far = Far8(Words, B, Limit) | Far8(Words + 8, B, Limit) << 8;
        const std::uint64_t Near = NearEntries<2, 8>(Far);
        if (Near != 0 && TakeNear<TPoint, 2>(Scan, Data, i, Near, P)) {
            return;
        }
    }
    Scan.TakeFrom(Data, i, Count, P);
}

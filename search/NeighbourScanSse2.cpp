// The neighbour scan four words per instruction, compiled for SSE2.
#include "NeighbourBlocks.h"
#include "X86Forms.h"

#include <emmintrin.h>

namespace {

// The out-of-reach mask of the four words at Words, each less its lane of Bias.
inline std::uint32_t Far4(const void* Words, __m128i Bias, __m128i Limit) {
    const __m128i Moved = _mm_sub_epi32(_mm_loadu_si128(static_cast<const __m128i*>(Words)), Bias);
    return static_cast<std::uint32_t>(
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(Moved, Limit))));
}

} // namespace

// Four records of three words in three registers: X Y P X, Y P X Y, P X Y P.
void Sse2NeighbourIndexes(const TPathNode* Data, std::size_t Count, TPoint P, int* First) {
    const std::int32_t X = Bias(P.X), Y = Bias(P.Y);
    const __m128i B0 = _mm_setr_epi32(X, Y, 0, X);
    const __m128i B1 = _mm_setr_epi32(Y, 0, X, Y);
    const __m128i B2 = _mm_setr_epi32(0, X, Y, 0);
    const __m128i Limit = _mm_set1_epi32(NearLimit);
    TScan Scan(First);
    std::size_t i = 0;
    for (; i + 4 <= Count; i += 4) {
        const auto* Words = reinterpret_cast<const std::int32_t*>(Data + i);
        const std::uint32_t Far = Far4(Words, B0, Limit) | Far4(Words + 4, B1, Limit) << 4 |
                                  Far4(Words + 8, B2, Limit) << 8;
        const std::uint64_t Near = NearEntries<3, 4>(Far);
        if (Near != 0 && TakeNear<TPathNode, 3>(Scan, Data, i, Near, P)) {
            return;
        }
    }
    Scan.TakeFrom(Data, i, Count, P);
}

// Four points of two words in two registers: X Y X Y, X Y X Y.
void Sse2NeighbourIndexes(const TPoint* Data, std::size_t Count, TPoint P, int* First) {
    const __m128i B = _mm_setr_epi32(Bias(P.X), Bias(P.Y), Bias(P.X), Bias(P.Y));
    const __m128i Limit = _mm_set1_epi32(NearLimit);
    TScan Scan(First);
    std::size_t i = 0;
    for (; i + 4 <= Count; i += 4) {
        const auto* Words = reinterpret_cast<const std::int32_t*>(Data + i);
        const std::uint32_t Far = Far4(Words, B, Limit) | Far4(Words + 4, B, Limit) << 4;
        const std::uint64_t Near = NearEntries<2, 4>(Far);
        if (Near != 0 && TakeNear<TPoint, 2>(Scan, Data, i, Near, P)) {
            return;
        }
    }
    Scan.TakeFrom(Data, i, Count, P);
}

// Compiled for AVX2 on its own and called only where the processor runs it.
#include "ListSum.h"

#include <immintrin.h>

std::uint32_t Avx2SumOfWords(const std::int32_t* Words, std::size_t Count) {
    // Four sums side by side, so that the adds do not wait on each other and the loads set the
    // pace.
    __m256i Sums[4] = {_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(),
                       _mm256_setzero_si256()};
    std::size_t i = 0;
    for (; i + 32 <= Count; i += 32) {
        for (int k = 0; k < 4; ++k) {
            Sums[k] = _mm256_add_epi32(
                Sums[k], _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Words + i + 8 * k)));
        }
    }
    const __m256i Sum =
        _mm256_add_epi32(_mm256_add_epi32(Sums[0], Sums[1]), _mm256_add_epi32(Sums[2], Sums[3]));
    alignas(32) std::uint32_t Lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(Lanes), Sum);
    std::uint32_t Total = 0;
    for (const std::uint32_t Lane : Lanes) {
        Total += Lane;
    }
    return Total + PlainSumOfWords(Words + i, Count - i);
}

#include "FrontierSlot.h"

#include <bit>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define GRIDPATH_SLOT_WIDE 1
#endif

namespace {

// From entry Begin - 1 down to entry 0, one entry at a time.
std::size_t PlainBelow(const std::vector<TPoint>& OpenList, std::size_t Begin, std::int64_t KeyOfP,
                       TPoint End) {
    for (std::size_t i = Begin; i-- > 0;) {
        if (KeyOfP < DistanceKey(OpenList[i], End)) {
            return i + 1;
        }
    }
    return 0;
}

#if GRIDPATH_SLOT_WIDE

// Whether both coordinates lie within +-2^29, where a difference of two fits 31 bits and the
// 32-bit products of the wide form are exact.
constexpr bool Small(TPoint P) {
    return static_cast<std::uint32_t>(P.X) + (1u << 29) < (1u << 30) &&
           static_cast<std::uint32_t>(P.Y) + (1u << 29) < (1u << 30);
}

#define GRIDPATH_AVX2 __attribute__((target("avx2")))

// Four entries per register, one 64-bit lane each, X in its low half and Y in its high half:
// the differences to End in 32 bits, squared into 64 bits by the signed 32-bit multiply. A block
// holding a coordinate beyond +-2^29 goes one entry at a time instead.
GRIDPATH_AVX2 std::size_t Avx2(const std::vector<TPoint>& OpenList, TPoint P, TPoint End) {
    const std::int64_t KeyOfP = DistanceKey(P, End);
    std::size_t i = OpenList.size();
    if (!Small(End)) {
        return PlainBelow(OpenList, i, KeyOfP, End);
    }
    const __m256i EndWords = _mm256_set1_epi64x(
        static_cast<long long>(std::uint64_t{static_cast<std::uint32_t>(End.Y)} << 32 |
                               static_cast<std::uint32_t>(End.X)));
    const __m256i Shift = _mm256_set1_epi32(1 << 29);
    const __m256i KeyWords = _mm256_set1_epi64x(KeyOfP);
    const TPoint* const Data = OpenList.data();
    for (; i >= 4; i -= 4) {
        const __m256i Words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Data + i - 4));
        const __m256i Beyond = _mm256_srli_epi32(_mm256_add_epi32(Words, Shift), 30);
        if (!_mm256_testz_si256(Beyond, Beyond)) {
            for (std::size_t j = i; j-- > i - 4;) {
                if (KeyOfP < DistanceKey(Data[j], End)) {
                    return j + 1;
                }
            }
            continue;
        }
        const __m256i Diff = _mm256_sub_epi32(Words, EndWords);
        const __m256i Keys = _mm256_add_epi64(
            _mm256_mul_epi32(Diff, Diff),
            _mm256_mul_epi32(_mm256_srli_epi64(Diff, 32), _mm256_srli_epi64(Diff, 32)));
        const int Farther =
            _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(Keys, KeyWords)));
        if (Farther != 0) {
            return i - 4 + static_cast<std::size_t>(std::bit_width(static_cast<unsigned>(Farther)));
        }
    }
    return PlainBelow(OpenList, i, KeyOfP, End);
}

#undef GRIDPATH_AVX2

#endif

} // namespace

std::size_t SlotByDistance(const std::vector<TPoint>& OpenList, TPoint P, TPoint End,
                           TScanForm Form) {
#if GRIDPATH_SLOT_WIDE
    if (Form == TScanForm::Avx2) {
        return Avx2(OpenList, P, End);
    }
#endif
    (void)Form;
    return PlainBelow(OpenList, OpenList.size(), DistanceKey(P, End), End);
}

std::size_t SlotByDistance(const std::vector<TPoint>& OpenList, TPoint P, TPoint End) {
    return SlotByDistance(OpenList, P, End, ChosenScanForm());
}

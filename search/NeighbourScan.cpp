#include "NeighbourScan.h"

#include "GridSteps.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#define GRIDPATH_SCAN_SSE2 1
#endif
// The wider form is compiled for its own functions only and chosen at run time, so the build
// still runs on any amd64 processor. (An AVX-512 form was tried: faster on the scan alone, but
// within noise on a whole click, so it did not earn its code.)
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define GRIDPATH_SCAN_WIDE 1
#endif

namespace {

static_assert(sizeof(TPoint) == 8 && sizeof(TPathNode) == 12,
              "the vector forms read entries as packed 32-bit words");

// The direction of each cell of the three-by-three block round P, numbered
// (dX + 1) * 3 + (dY + 1) in grid steps; -1 for P itself.
constexpr std::array<int, 9> DirectionOfCell = [] {
    std::array<int, 9> Table{};
    Table.fill(-1);
    for (std::size_t d = 0; d < Steps.size(); ++d) {
        Table[static_cast<std::size_t>((Steps[d].dX + 1) * 3 + Steps[d].dY + 1)] =
            static_cast<int>(d);
    }
    return Table;
}();

// A coordinate's offset from one step below Of, in wrapping arithmetic: 0, 30 or 60 exactly when
// it is the coordinate of one of Of's neighbours on that axis.
constexpr std::uint32_t Shifted(std::int32_t C, std::int32_t Of) {
    return static_cast<std::uint32_t>(C) - static_cast<std::uint32_t>(Of) + 30u;
}

// The answers so far of one scan.
struct TScan {
    TNeighbourIndexes First{-1, -1, -1, -1, -1, -1, -1, -1};
    int Missing = 8;

    // Takes the entry at Index, at shifted coordinates (dX, dY), if it is a neighbour not met
    // before; true once all eight are found.
    bool Take(std::uint32_t dX, std::uint32_t dY, int Index) {
        if (dX > 60 || dY > 60 || dX % 30 != 0 || dY % 30 != 0) {
            return false;
        }
        const int d = DirectionOfCell[dX / 30 * 3 + dY / 30];
        if (d < 0 || First[static_cast<std::size_t>(d)] >= 0) {
            return false;
        }
        First[static_cast<std::size_t>(d)] = Index;
        return --Missing == 0;
    }

    template <class Entry> bool Take(const Entry& E, TPoint P, std::size_t Index) {
        return Take(Shifted(E.X, P.X), Shifted(E.Y, P.Y), static_cast<int>(Index));
    }
};

// One entry at a time from Begin; the SSE2 and AVX2 forms finish their lists' tails with it.
template <class Entry>
TNeighbourIndexes PlainFrom(TScan& Scan, const std::vector<Entry>& List, TPoint P,
                            std::size_t Begin) {
    const Entry* const Data = List.data();
    for (std::size_t i = Begin; i < List.size(); ++i) {
        const std::uint32_t dX = Shifted(Data[i].X, P.X);
        const std::uint32_t dY = Shifted(Data[i].Y, P.Y);
        // Most entries lie out of reach; only those near P go on to the exact test.
        if (dX <= 60 && dY <= 60 && Scan.Take(dX, dY, static_cast<int>(i))) {
            break;
        }
    }
    return Scan.First;
}

template <class Entry> TNeighbourIndexes Plain(const std::vector<Entry>& List, TPoint P) {
    TScan Scan;
    return PlainFrom(Scan, List, P, 0);
}

// The vector forms read a block of entries as 32-bit words and test every X and Y word for lying
// within one step of P's: a word w is near when (w - (C - 30) + 2^31) as a signed number is at
// most INT32_MIN + 60, one subtraction and one signed comparison per word. A block's mask holds
// one bit per word, set where the word is out of reach; an entry is near P when both its X and
// its Y bit are clear, and only such entries go on to the exact test, in index order.

constexpr std::int32_t NearLimit = INT32_MIN + 60;

// The word subtracted from P's X or Y words: one step below, moved by 2^31.
constexpr std::int32_t Bias(std::int32_t C) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(C) - 30u + 0x80000000u);
}

// The mask of the first words of Entries entries of WordsPerEntry words each.
constexpr std::uint64_t EntryBits(int WordsPerEntry, int Entries) {
    std::uint64_t Bits = 0;
    for (int e = 0; e < Entries; ++e) {
        Bits |= std::uint64_t{1} << (e * WordsPerEntry);
    }
    return Bits;
}

// The entries of a block whose words are out of reach where Far has a bit set.
template <int WordsPerEntry, int Entries> constexpr std::uint64_t NearEntries(std::uint64_t Far) {
    return ~Far & ~(Far >> 1) & EntryBits(WordsPerEntry, Entries);
}

// Takes the near entries of a block that begins at entry Begin; true once all eight are found.
template <class Entry, int WordsPerEntry>
bool TakeNear(TScan& Scan, const Entry* Data, std::size_t Begin, std::uint64_t Near, TPoint P) {
    while (Near != 0) {
        const int Bit = std::countr_zero(Near);
        Near &= Near - 1;
        const std::size_t i = Begin + static_cast<std::size_t>(Bit / WordsPerEntry);
        if (Scan.Take(Data[i], P, i)) {
            return true;
        }
    }
    return false;
}

#if GRIDPATH_SCAN_SSE2

// The out-of-reach mask of the four words at Words, each less its lane of Bias.
inline std::uint32_t Far4(const void* Words, __m128i Bias, __m128i Limit) {
    const __m128i Moved = _mm_sub_epi32(_mm_loadu_si128(static_cast<const __m128i*>(Words)), Bias);
    return static_cast<std::uint32_t>(
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(Moved, Limit))));
}

// Four records of three words in three registers: X Y P X, Y P X Y, P X Y P.
TNeighbourIndexes Sse2(const std::vector<TPathNode>& List, TPoint P) {
    const std::int32_t X = Bias(P.X), Y = Bias(P.Y);
    const __m128i B0 = _mm_setr_epi32(X, Y, 0, X);
    const __m128i B1 = _mm_setr_epi32(Y, 0, X, Y);
    const __m128i B2 = _mm_setr_epi32(0, X, Y, 0);
    const __m128i Limit = _mm_set1_epi32(NearLimit);
    TScan Scan;
    const TPathNode* const Data = List.data();
    const std::size_t Count = List.size();
    std::size_t i = 0;
    for (; i + 4 <= Count; i += 4) {
        const auto* Words = reinterpret_cast<const std::int32_t*>(Data + i);
        const std::uint32_t Far = Far4(Words, B0, Limit) | Far4(Words + 4, B1, Limit) << 4 |
                                  Far4(Words + 8, B2, Limit) << 8;
        const std::uint64_t Near = NearEntries<3, 4>(Far);
        if (Near != 0 && TakeNear<TPathNode, 3>(Scan, Data, i, Near, P)) {
            return Scan.First;
        }
    }
    return PlainFrom(Scan, List, P, i);
}

// Four points of two words in two registers: X Y X Y, X Y X Y.
TNeighbourIndexes Sse2(const std::vector<TPoint>& List, TPoint P) {
    const __m128i B = _mm_setr_epi32(Bias(P.X), Bias(P.Y), Bias(P.X), Bias(P.Y));
    const __m128i Limit = _mm_set1_epi32(NearLimit);
    TScan Scan;
    const TPoint* const Data = List.data();
    const std::size_t Count = List.size();
    std::size_t i = 0;
    for (; i + 4 <= Count; i += 4) {
        const auto* Words = reinterpret_cast<const std::int32_t*>(Data + i);
        const std::uint32_t Far = Far4(Words, B, Limit) | Far4(Words + 4, B, Limit) << 4;
        const std::uint64_t Near = NearEntries<2, 4>(Far);
        if (Near != 0 && TakeNear<TPoint, 2>(Scan, Data, i, Near, P)) {
            return Scan.First;
        }
    }
    return PlainFrom(Scan, List, P, i);
}

#endif

#if GRIDPATH_SCAN_WIDE

#define GRIDPATH_AVX2 __attribute__((target("avx2")))

// As Far4, over eight words.
GRIDPATH_AVX2 inline std::uint32_t Far8(const void* Words, __m256i Bias, __m256i Limit) {
    const __m256i Moved =
        _mm256_sub_epi32(_mm256_loadu_si256(static_cast<const __m256i*>(Words)), Bias);
    return static_cast<std::uint32_t>(
        _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(Moved, Limit))));
}

// Eight records in three registers: X Y P X Y P X Y, P X Y P X Y P X, Y P X Y P X Y P.
GRIDPATH_AVX2 TNeighbourIndexes Avx2(const std::vector<TPathNode>& List, TPoint P) {
    const std::int32_t X = Bias(P.X), Y = Bias(P.Y);
    const __m256i B0 = _mm256_setr_epi32(X, Y, 0, X, Y, 0, X, Y);
    const __m256i B1 = _mm256_setr_epi32(0, X, Y, 0, X, Y, 0, X);
    const __m256i B2 = _mm256_setr_epi32(Y, 0, X, Y, 0, X, Y, 0);
    const __m256i Limit = _mm256_set1_epi32(NearLimit);
    TScan Scan;
    const TPathNode* const Data = List.data();
    const std::size_t Count = List.size();
    std::size_t i = 0;
    for (; i + 8 <= Count; i += 8) {
        const auto* Words = reinterpret_cast<const std::int32_t*>(Data + i);
        const std::uint32_t Far = Far8(Words, B0, Limit) | Far8(Words + 8, B1, Limit) << 8 |
                                  Far8(Words + 16, B2, Limit) << 16;
        const std::uint64_t Near = NearEntries<3, 8>(Far);
        if (Near != 0 && TakeNear<TPathNode, 3>(Scan, Data, i, Near, P)) {
            return Scan.First;
        }
    }
    return PlainFrom(Scan, List, P, i);
}

// Eight points in two registers.
GRIDPATH_AVX2 TNeighbourIndexes Avx2(const std::vector<TPoint>& List, TPoint P) {
    const std::int32_t X = Bias(P.X), Y = Bias(P.Y);
    const __m256i B = _mm256_setr_epi32(X, Y, X, Y, X, Y, X, Y);
    const __m256i Limit = _mm256_set1_epi32(NearLimit);
    TScan Scan;
    const TPoint* const Data = List.data();
    const std::size_t Count = List.size();
    std::size_t i = 0;
    for (; i + 8 <= Count; i += 8) {
        const auto* Words = reinterpret_cast<const std::int32_t*>(Data + i);
        const std::uint32_t Far = Far8(Words, B, Limit) | Far8(Words + 8, B, Limit) << 8;
        const std::uint64_t Near = NearEntries<2, 8>(Far);
        if (Near != 0 && TakeNear<TPoint, 2>(Scan, Data, i, Near, P)) {
            return Scan.First;
        }
    }
    return PlainFrom(Scan, List, P, i);
}

#undef GRIDPATH_AVX2

bool ProcessorHasAvx2() {
    static const bool Has = __builtin_cpu_supports("avx2");
    return Has;
}

#endif

template <class Entry>
TNeighbourIndexes ScanIn(const std::vector<Entry>& List, TPoint P, TScanForm Form) {
    switch (Form) {
#if GRIDPATH_SCAN_WIDE
    case TScanForm::Avx2:
        return Avx2(List, P);
#endif
#if GRIDPATH_SCAN_SSE2
    case TScanForm::Sse2:
        return Sse2(List, P);
#endif
    default:
        return Plain(List, P);
    }
}

TScanForm WidestForm() {
#if GRIDPATH_SCAN_WIDE
    if (ProcessorHasAvx2()) {
        return TScanForm::Avx2;
    }
#endif
#if GRIDPATH_SCAN_SSE2
    return TScanForm::Sse2;
#else
    return TScanForm::Plain;
#endif
}

} // namespace

bool ScanFormAvailable(TScanForm Form) {
    switch (Form) {
    case TScanForm::Plain:
        return true;
    case TScanForm::Sse2:
#if GRIDPATH_SCAN_SSE2
        return true;
#else
        return false;
#endif
    case TScanForm::Avx2:
#if GRIDPATH_SCAN_WIDE
        return ProcessorHasAvx2();
#else
        return false;
#endif
    }
    return false;
}

TScanForm ChosenScanForm() {
    static const TScanForm Form = WidestForm();
    return Form;
}

TNeighbourIndexes NeighbourIndexes(const std::vector<TPathNode>& List, TPoint P) {
    return ScanIn(List, P, ChosenScanForm());
}

TNeighbourIndexes NeighbourIndexes(const std::vector<TPoint>& List, TPoint P) {
    return ScanIn(List, P, ChosenScanForm());
}

TNeighbourIndexes NeighbourIndexes(const std::vector<TPathNode>& List, TPoint P, TScanForm Form) {
    return ScanIn(List, P, Form);
}

TNeighbourIndexes NeighbourIndexes(const std::vector<TPoint>& List, TPoint P, TScanForm Form) {
    return ScanIn(List, P, Form);
}

const char* ScanFormName(TScanForm Form) {
    switch (Form) {
    case TScanForm::Plain:
        return "Plain";
    case TScanForm::Sse2:
        return "Sse2";
    case TScanForm::Avx2:
        return "Avx2";
    }
    return "";
}

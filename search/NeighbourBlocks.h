#pragma once

// What the SSE2 and AVX2 forms of the neighbour scan share: the block test that lets most entries
// pass at a few instructions per block, and the exact test of the few near P. Everything here has
// internal linkage, so that each form's file gets its own copy compiled for its own instructions
// (X86Forms.h says why).

#include "GridSteps.h"
#include "Points.h"

#include <cstddef>
#include <cstdint>

namespace {

static_assert(sizeof(TPoint) == 8 && sizeof(TPathNode) == 12,
              "the vector forms read entries as packed 32-bit words");

// The direction in Steps (GridSteps.h) of each cell of the three-by-three block round P,
// numbered (dX + 1) * 3 + (dY + 1) in grid steps; -1 for P itself.
constexpr int DirectionOfCell[9] = {6, 3, 5, 2, -1, 1, 7, 0, 4};

constexpr bool CellsFollowSteps() {
    for (int d = 0; d < 8; ++d) {
        const TStep Step = Steps[static_cast<std::size_t>(d)];
        if (DirectionOfCell[(Step.dX + 1) * 3 + Step.dY + 1] != d) {
            return false;
        }
    }
    return DirectionOfCell[4] == -1;
}
static_assert(CellsFollowSteps(), "DirectionOfCell numbers the cells as Steps orders them");

// A coordinate's offset from one step below Of, in wrapping arithmetic: 0, 30 or 60 exactly when
// it is the coordinate of one of Of's neighbours on that axis.
inline std::uint32_t Shifted(std::int32_t C, std::int32_t Of) {
    return static_cast<std::uint32_t>(C) - static_cast<std::uint32_t>(Of) + 30u;
}

// The answers so far of one scan, written into First[0..7].
struct TScan {
    int* First;
    int Missing;

    explicit TScan(int* Answers)
        : First(Answers)
        , Missing(8) {
        for (int d = 0; d < 8; ++d) {
            First[d] = -1;
        }
    }

    // Takes the entry at Index, at shifted coordinates (dX, dY), if it is a neighbour not met
    // before; true once all eight are found.
    bool Take(std::uint32_t dX, std::uint32_t dY, std::size_t Index) {
        if (dX > 60 || dY > 60 || dX % 30 != 0 || dY % 30 != 0) {
            return false;
        }
        const int d = DirectionOfCell[dX / 30 * 3 + dY / 30];
        if (d < 0 || First[d] >= 0) {
            return false;
        }
        First[d] = static_cast<int>(Index);
        return --Missing == 0;
    }

    // The entries from Begin to Count one at a time: a vector form's tail.
    template <class Entry>
    void TakeFrom(const Entry* Data, std::size_t Begin, std::size_t Count, TPoint P) {
        for (std::size_t i = Begin; i < Count; ++i) {
            if (Take(Shifted(Data[i].X, P.X), Shifted(Data[i].Y, P.Y), i)) {
                return;
            }
        }
    }
};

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
        const int Bit = __builtin_ctzll(Near);
        Near &= Near - 1;
        const std::size_t i = Begin + static_cast<std::size_t>(Bit / WordsPerEntry);
        if (Scan.Take(Shifted(Data[i].X, P.X), Shifted(Data[i].Y, P.Y), i)) {
            return true;
        }
    }
    return false;
}

} // namespace

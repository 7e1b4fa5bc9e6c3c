#pragma once

// Four pixels handled as one value: the surface draws marks four pixels to a step. Under GCC and
// Clang the value is a 16-byte vector (SSE2 on x86-64); elsewhere, or with GRIDPATH_PLAIN_PIXELS
// defined, it is a plain array with loops over its lanes, which any C++20 compiler builds and
// which gives the same pixels.

#include <QRgb>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && !defined(GRIDPATH_PLAIN_PIXELS)
#define GRIDPATH_VECTOR_PIXELS 1
#endif

// Unrolls the loop that follows where the compiler knows how; the marks' rows are short.
#if defined(__GNUC__)
#define GRIDPATH_UNROLL _Pragma("GCC unroll 16")
#else
#define GRIDPATH_UNROLL
#endif

// Asks for the cache line at Address to be fetched for writing; a hint only, so any address will
// do, and where the compiler has no such hint it does nothing.
inline void PrefetchForWrite(std::uintptr_t Address) {
#if defined(__GNUC__)
    __builtin_prefetch(reinterpret_cast<const void*>(Address), 1);
#else
    (void)Address;
#endif
}

#ifdef GRIDPATH_VECTOR_PIXELS

using TFour = std::uint32_t __attribute__((vector_size(16)));

// Color in all four lanes.
inline TFour Splat(QRgb Color) {
    return TFour{Color, Color, Color, Color};
}

#else

struct TFour {
    // No default value: a trivial type, copied as bytes by Load and Store like the vector.
    std::array<std::uint32_t, 4> Lanes;

    std::uint32_t& operator[](int Lane) { return Lanes[static_cast<std::size_t>(Lane)]; }
    std::uint32_t operator[](int Lane) const { return Lanes[static_cast<std::size_t>(Lane)]; }

    friend TFour operator&(TFour A, const TFour& B) {
        for (int i = 0; i < 4; ++i) {
            A[i] &= B[i];
        }
        return A;
    }
    friend TFour operator|(TFour A, const TFour& B) {
        for (int i = 0; i < 4; ++i) {
            A[i] |= B[i];
        }
        return A;
    }
    friend TFour operator^(TFour A, const TFour& B) {
        for (int i = 0; i < 4; ++i) {
            A[i] ^= B[i];
        }
        return A;
    }
    friend TFour operator~(TFour A) {
        for (int i = 0; i < 4; ++i) {
            A[i] = ~A[i];
        }
        return A;
    }
};

inline TFour Splat(QRgb Color) {
    return TFour{{Color, Color, Color, Color}};
}

#endif

static_assert(sizeof(TFour) == 4 * sizeof(QRgb), "four pixels, nothing more");

// The four pixels from From on; From needs no alignment.
inline TFour Load(const QRgb* From) {
    TFour Four;
    std::memcpy(&Four, From, sizeof Four);
    return Four;
}
// Writes Four to the four pixels from To on; To needs no alignment.
inline void Store(QRgb* To, TFour Four) {
    std::memcpy(To, &Four, sizeof Four);
}

// Lane masks for the 16 patterns of four bits, bit i for lane i.
inline const std::array<TFour, 16> LaneMasks = [] {
    std::array<TFour, 16> Masks{};
    for (std::uint32_t Bits = 0; Bits < 16; ++Bits) {
        for (int Lane = 0; Lane < 4; ++Lane) {
            Masks[Bits][Lane] = (Bits >> Lane & 1) ? 0xFFFFFFFFu : 0u;
        }
    }
    return Masks;
}();

// Colours Count pixels from First; at -O2 the compiler leaves a plain fill loop at one pixel per
// store.
inline void FillPixels(QRgb* First, long long Count, QRgb Color) {
    const TFour Four = Splat(Color);
    long long i = 0;
    for (; i + 4 <= Count; i += 4) {
        Store(First + i, Four);
    }
    for (; i < Count; ++i) {
        First[i] = Color;
    }
}

#pragma once

#include "Points.h"
#include "ScanForms.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The frontier's key: squared distance from P to End in 64-bit integers, exact while coordinates
// stay within +-2^30.
constexpr std::int64_t DistanceKey(TPoint P, TPoint End) {
    const std::int64_t dX = std::int64_t{P.X} - End.X;
    const std::int64_t dY = std::int64_t{P.Y} - End.Y;
    return dX * dX + dY * dY;
}

// Where InsertByDistance places P in OpenList: one past the entry nearest the back whose squared
// distance to End is strictly greater than P's, or 0 if there is none. The scan runs from the back
// toward the front and stops at the first such entry. It uses FrontierSlotForm().
std::size_t SlotByDistance(const std::vector<TPoint>& OpenList, TPoint P, TPoint End);

// The same in a given form, which must be available. Plain is the definition as it reads; Sse2
// runs the plain scan, since SSE2 has no 64-bit comparison.
std::size_t SlotByDistance(const std::vector<TPoint>& OpenList, TPoint P, TPoint End,
                           TScanForm Form);

// The form the three-argument scan runs: Avx2 where ChosenScanForm() is Avx2, else Plain.
TScanForm FrontierSlotForm();

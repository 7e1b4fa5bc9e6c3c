#pragma once

#include <cstdint>

// A pixel position in the window's client area; y grows downward.
struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// An expanded grid point and the ClosedList index it links back to (-1 for the root).
struct TPathNode {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Parent = -1;

    friend bool operator==(const TPathNode&, const TPathNode&) = default;
};

#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

// A length over the grid in steps: Straight steps of 1 and Diagonal steps of the square root of
// 2, so that two lengths compare exactly and equal lengths are never told apart by rounding.
struct TStepLength {
    std::int64_t Straight = 0;
    std::int64_t Diagonal = 0;

    friend bool operator==(const TStepLength&, const TStepLength&) = default;
    friend TStepLength operator+(TStepLength A, TStepLength B) {
        return {A.Straight + B.Straight, A.Diagonal + B.Diagonal};
    }
    friend TStepLength operator-(TStepLength A, TStepLength B) {
        return {A.Straight - B.Straight, A.Diagonal - B.Diagonal};
    }
    // The steps it counts, whatever their kind.
    std::int64_t Steps() const { return Straight + Diagonal; }
    // Its value, for showing only: comparisons use bShorter.
    double Value() const { return static_cast<double>(Straight) + Diagonal * std::sqrt(2.0); }
};

// True exactly when A is shorter than B: A.Straight + A.Diagonal r < B.Straight + B.Diagonal r
// with r the square root of 2, decided in integers (as X < Y r with X and Y the differences).
constexpr bool bShorter(TStepLength A, TStepLength B) {
    const std::int64_t X = A.Straight - B.Straight;
    const std::int64_t Y = B.Diagonal - A.Diagonal;
    if (Y > 0) {
        return X < 0 || X * X < 2 * Y * Y;
    }
    if (Y == 0) {
        return X < 0;
    }
    return X < 0 && X * X > 2 * Y * Y;
}

// The octile distance between two grid points DX and DY grid steps apart: the length of a route
// over free points, the most diagonal steps first.
constexpr TStepLength OctileDistance(std::int64_t DX, std::int64_t DY) {
    DX = DX < 0 ? -DX : DX;
    DY = DY < 0 ? -DY : DY;
    const std::int64_t Fewer = DX < DY ? DX : DY;
    const std::int64_t More = DX < DY ? DY : DX;
    return {More - Fewer, Fewer};
}

#pragma once

#include "Points.h"

#include <array>

// The grid's pitch in pixels: grid points lie at its multiples.
inline constexpr int GridPitch = 30;

// One grid step: 0 or +-1 on each axis, in units of the grid's pitch.
struct TStep {
    int dX = 0;
    int dY = 0;
};

// Neighbour order: right, down, up, left, then the diagonals clockwise from down-right.
inline constexpr std::array<TStep, 8> Steps{{
    {1, 0},
    {0, 1},
    {0, -1},
    {-1, 0},
    {1, 1},
    {-1, 1},
    {-1, -1},
    {1, -1},
}};

// P's neighbour one step away.
constexpr TPoint Neighbour(TPoint P, TStep Step) {
    return {P.X + GridPitch * Step.dX, P.Y + GridPitch * Step.dY};
}

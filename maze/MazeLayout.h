#pragma once

#include "Points.h"

#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

// What a grid point of a maze is.
enum class TMazePoint : unsigned char {
    Outside,  // no part of the maze
    Wall,     // pure black, joined to the walls beside it
    Corridor, // free, one grid point wide, reachable from the start
};

// A maze on the 30-pixel grid of a drawing field, in canvas pixels: grid point (Column, Row) lies
// at (30 * Column, 30 * Row). Its cells sit at odd columns and rows, each with the eight grid
// points round it inside the field and clear of every reserved rectangle; the corridors join the
// cells of one connected stretch of them as a tree, so that every one is reached in exactly one
// way, and walls fill the rest of those cells' blocks.
struct TMazeLayout {
    int Columns = 0;                // grid points across the field
    int Rows = 0;                   // grid points down the field
    std::vector<TMazePoint> Points; // row by row
    TPoint Start;                   // the corridor cell nearest the field's top-left corner
    TPoint End;                     // the corridor cell farthest from it, in the opposite corner

    // What grid point (Column, Row) is; Outside beyond the field.
    TMazePoint At(int Column, int Row) const;
    // Whether no cell fitted: then there is no maze, and Start and End mean nothing.
    bool bEmpty() const;
};

// The maze for a drawing field of FieldSize canvas pixels that leaves the Reserved rectangles
// (canvas pixels) alone, its corridors drawn from Seed: the same seed gives the same maze on
// every platform and standard library.
TMazeLayout LayOutMaze(QSize FieldSize, const std::vector<QRect>& Reserved, std::uint32_t Seed);

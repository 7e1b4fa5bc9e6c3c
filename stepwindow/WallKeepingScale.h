#pragma once

#include <QImage>
#include <QSize>

// Shown scaled to Target. Smaller than Shown, each shown pixel is black where its source area
// holds a pure black (0x000000) pixel of Walls, so that one-pixel walls never fade, and otherwise
// the average of its source area, each source pixel weighed by how much of it the area covers.
// Otherwise each source pixel becomes a block of its own colour, as QImage's unsmoothed scaling
// makes it. Walls is the same size as Shown; a null Walls keeps no walls. The result is RGB32.
QImage ScaledKeepingWalls(const QImage& Shown, const QImage& Walls, QSize Target);

// The pure black (0x000000) pixels of Picture, black on white one bit a pixel: what
// ScaledKeepingWalls keeps of walls, held in a thirty-second of the picture's memory.
QImage WallsOf(const QImage& Picture);

#pragma once

#include <QImage>
#include <QSize>

// Shown scaled to Target. Smaller than Shown, each shown pixel is black where its source area
// holds a pure black (0x000000) pixel of Walls, so that one-pixel walls never fade, and otherwise
// the average of its source area, each source pixel weighed by how much of it the area covers.
// Otherwise each source pixel becomes a block of its own colour, as QImage's unsmoothed scaling
// makes it. Walls is the same size as Shown; a null Walls keeps no walls. The result is RGB32.
QImage ScaledKeepingWalls(const QImage& Shown, const QImage& Walls, QSize Target);
// As ScaledKeepingWalls, of a source of Whole's size that holds Shown, and its Walls, from At and
// is Around, without walls, everywhere else; Shown lies within it. Only Shown's pixels are held,
// so a source far larger than the picture costs no more memory than the picture.
QImage ScaledKeepingWalls(const QImage& Shown, const QImage& Walls, QPoint At, QSize Whole,
                          QRgb Around, QSize Target);

// The pure black (0x000000) pixels of Picture, black on white one bit a pixel: what
// ScaledKeepingWalls keeps of walls, held in a thirty-second of the picture's memory.
QImage WallsOf(const QImage& Picture);

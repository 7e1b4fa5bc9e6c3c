#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

// Frames as a GIF file (Qt reads GIFs but does not write them): each frame's colours in one
// 256-entry table, coded with a clear code before the table would widen, which any decoder reads.
// Every frame has the first one's size and at most 256 colours; the first colour pads the table.
QByteArray GifBytes(const std::vector<QImage>& Frames);

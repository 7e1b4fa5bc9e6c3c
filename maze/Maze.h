#pragma once

#include "MazeLayout.h"
#include "RasterCanvas.h"
#include "SceneCore.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

// A maze drawn on the picture a fresh start gives.
struct TMaze {
    // The fresh picture with the maze's walls stroked on it, then the start and the end placed
    // as clicks in their modes place them; the brush as the end's click leaves it.
    TRasterCanvas Picture;
    // The start, the end and the brush, as those clicks leave them.
    TSceneCore Fields;
    // What each grid point of the drawing field is.
    TMazeLayout Layout;
};

// The picture a fresh start gives with a client area of ClientSize at ScrollOffset, with a maze
// of Seed in the part of the drawing field that neither the controls nor the label cover: the
// same seed gives the same pixels. None when not one corridor fits there.
std::optional<TMaze> MakeMaze(QSize ClientSize, QPoint ScrollOffset, std::uint32_t Seed);

// What the user is told of the maze last made in the window: its seed and the window size and
// scroll offset it was made at, and unscrolled the command line that makes it again.
QString MazeSeedNote(std::uint32_t Seed, QSize ClientSize, QPoint ScrollOffset);

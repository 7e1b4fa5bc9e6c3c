#pragma once

#include "RasterCanvas.h"
#include "SceneFile.h"
#include "SceneHost.h"

// The drawing surface an opened scene gives at client area Area: Scene's picture as it is, grown
// with the window colour to cover the area at its scroll offset, the mode box's and the button's
// rectangles closed to reads and drawing, and the brush Scene saved, else a fresh surface's. The
// window and the search without one open scenes on it alike.
TRasterCanvas OpenedSurface(const TOpenedScene& Scene, TClientArea Area);

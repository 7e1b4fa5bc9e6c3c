#pragma once

#include "FuzzInput.h"
#include "RasterCanvas.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The fuzz inputs of FuzzInput.h drawn on the window's surface in the form's layout, searched and
// checked against every rule of SearchInvariants.h.

// How a run ended: at the end point, with no point waiting, with GiveUpWaiting or more waiting,
// or not at all (cut off by TRecordingSurface::SquareLimit).
enum class TEnding { ReachedEnd, NoneWaiting, Crowded, Endless };

struct TInputCheck {
    std::vector<std::string> Broken; // the broken rules, each naming its run; empty if none
    std::vector<TEnding> Endings;    // how each run ended, in order
};

// Draws the picture Data describes on Raster, a fresh surface of the client area's size, in the
// form's layout, and sets its brush as the first run starts with.
TInputScene DrawInput(const std::uint8_t* Data, std::size_t Size, TRasterCanvas& Raster);

// Draws the picture Data describes on a TRasterCanvas, runs the search once or twice and checks
// that each run ended and kept every rule. A QGuiApplication must exist.
TInputCheck CheckInput(const std::uint8_t* Data, std::size_t Size);

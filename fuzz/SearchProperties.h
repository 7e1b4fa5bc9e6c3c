#pragma once

#include "PathSearch.h"
#include "RasterCanvas.h"
#include "RecordingSurface.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Property checks of the search, shared by the libFuzzer target and the bounded ctest case.
// After every run:
//   - the run ended: at the end point, with no point waiting, or with 160 or more waiting;
//   - ClosedList[0] is the start with Parent -1; every later record has 0 <= Parent < its
//     index and is one 30-pixel grid step (of the eight) from its parent;
//   - no grid point occurs twice in the two lists together;
//   - every pass began with 1 to 159 points waiting and expanded the nearest of them, of
//     equally near ones the one found first, drawing its square in the brush lowered by one
//     per completed pass; nothing was found in the pass that reached the end;
//   - each point found had its pixel read, not black, and got a disc and a label, the labels
//     counting 1, 2, 3, ... in the order found;
//   - OpenList is what is left waiting, its keys (squared distance to ptEnd) never rising toward
//     the back, and no more than 163 points ever waited;
//   - the trace drew a red disc labelled with the Parent index at each record on the Parent
//     links from the last record down to index 0, the last label reading 0, and left the brush
//     red.
//
// An input is a byte string; every byte string is a valid input, and missing bytes read as 0.
//   byte 0     flags: 1 start marker drawn, 2 end marker drawn, 4 combo box over the client area,
//              8 a second run after the first
//   start, end each a kind byte, then X and Y: near the client area (2 bytes each), or when
//              kind % 4 is 3 anywhere within +-100,000 pixels (3 bytes each); snapped to the grid
//   brush      one byte: 0 clBtnFace, 1 clBlack, 2 clYellow, 3 clRed, 4 just above black
//              (one more byte), else any colour (four more bytes); set just before the first run
//   picture    the rest, at most 64 drawings of an op byte and its points, a point near the
//              client area being 4 bytes and one farther out 6; op & 3 picks
//              0 a stroke through 2 + (op >> 2 & 7) points, snapped to the grid unless op & 32,
//                its last point up to 3,000 pixels out when op & 64, closed when op & 128
//              1 a closed box of grid lines, round the start when op & 4 (else round a point),
//                1 + (op >> 3 & 3) grid steps wide and 1 + (op >> 5 & 3) high on each side
//              2 a marker disc at a grid point, black brush when op & 4, else yellow
//              3 an old search mark in black at a grid point: a square when op & 4, else a disc

// Every rule that one run broke, judged from the search's lists and from Calls, the calls the run
// made on its surface, given the brush colour the run started with; empty when it kept them all.
std::vector<std::string> CheckRun(const TPathSearch& Search,
                                  const std::vector<TRecordingSurface::TCall>& Calls,
                                  TColor BrushBefore);

// How a run ended: at the end point, with no point waiting, with 160 or more waiting, or not at
// all (cut off by TRecordingSurface::SquareLimit).
enum class TEnding { ReachedEnd, NoneWaiting, Crowded, Endless };

struct TInputCheck {
    std::vector<std::string> Broken; // the broken rules, each naming its run; empty if none
    std::vector<TEnding> Endings;    // how each run ended, in order
};

// What an input asks of the search besides its picture.
struct TInputScene {
    TPoint Start;
    TPoint End;
    int Runs = 1; // runs one after another on the same picture
};

// Draws the picture Data describes on Raster, a fresh surface of the client area's size, and sets
// its brush as the first run starts with.
TInputScene DrawInput(const std::uint8_t* Data, std::size_t Size, TRasterCanvas& Raster);

// Draws the picture Data describes on a TRasterCanvas, runs the search once or twice and checks
// each run with CheckRun, and that it ended. A QGuiApplication must exist.
TInputCheck CheckInput(const std::uint8_t* Data, std::size_t Size);

// Data in upper-case hexadecimal, as `basenc --base16 -d` reads it back: a failing input can be
// saved and replayed.
std::string Hex(const std::uint8_t* Data, std::size_t Size);

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The fuzz input: a picture, a start and an end, and one or two searches, each checked against
// every rule of SearchInvariants.h. Shared by the libFuzzer target and the bounded ctest case.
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

// How a run ended: at the end point, with no point waiting, with 160 or more waiting, or not at
// all (cut off by TRecordingSurface::SquareLimit).
enum class TEnding { ReachedEnd, NoneWaiting, Crowded, Endless };

struct TInputCheck {
    std::vector<std::string> Broken; // the broken rules, each naming its run; empty if none
    std::vector<TEnding> Endings;    // how each run ended, in order
};

// Draws the picture Data describes on a TRasterCanvas, runs the search once or twice and checks
// that each run ended and kept every rule. A QGuiApplication must exist.
TInputCheck CheckInput(const std::uint8_t* Data, std::size_t Size);

// Data in upper-case hexadecimal, as `basenc --base16 -d` reads it back: a failing input can be
// saved and replayed.
std::string Hex(const std::uint8_t* Data, std::size_t Size);

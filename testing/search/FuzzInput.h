#pragma once

#include "Canvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The fuzz input: a picture, a start and an end, and one or two searches, each checked against
// every rule of SearchInvariants.h (FuzzCheck.h runs them). Shared by the libFuzzer target and
// the bounded ctest cases.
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

// What an input asks of the search besides its picture.
struct TInputScene {
    TPoint Start;
    TPoint End;
    int Runs = 1; // runs one after another on the same picture
};

// The window an input is drawn in: the client area's size, which points near it are read
// against, and what puts the combo box over the client area.
struct TInputWindow {
    int ClientWidth = 0;
    int ClientHeight = 0;
    std::function<void()> CoverWithComboBox;
};

// Draws the picture Data describes on Canvas, a fresh surface of Window's client area, and sets
// its brush as the first run starts with.
TInputScene DrawInput(const std::uint8_t* Data, std::size_t Size, TCanvas& Canvas,
                      const TInputWindow& Window);

// Data in upper-case hexadecimal, as `basenc --base16 -d` reads it back: a failing input can be
// saved and replayed.
std::string Hex(const std::uint8_t* Data, std::size_t Size);

// The search fuzzer's inputs that the tests replay: seeded random ones and the checked-in corpus.
namespace FuzzInputs {

// Seeds FirstSeed onward, in slices that run as separate tests: enough inputs to reach every
// way a run ends many times over, in slices that take seconds under the sanitizers.
inline constexpr std::uint32_t FirstSeed = 20261218;
inline constexpr std::uint32_t SeedsPerSlice = 250;
inline constexpr std::uint32_t Slices = 8;

// The input for one seed: up to 300 random bytes, every byte string being a valid input.
inline std::vector<std::uint8_t> SeededInput(std::uint32_t Seed) {
    std::mt19937 Random(Seed);
    std::vector<std::uint8_t> Input(std::uniform_int_distribution<std::size_t>(1, 300)(Random));
    std::uniform_int_distribution<int> AnyByte(0, 255);
    std::generate(Input.begin(), Input.end(), [&] { return std::uint8_t(AnyByte(Random)); });
    return Input;
}

// Every file in Folder with its contents.
inline std::vector<std::pair<std::filesystem::path, std::vector<std::uint8_t>>>
CorpusInputs(const std::filesystem::path& Folder) {
    std::vector<std::pair<std::filesystem::path, std::vector<std::uint8_t>>> Inputs;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
        std::ifstream File(Entry.path(), std::ios::binary);
        Inputs.emplace_back(Entry.path(),
                            std::vector<std::uint8_t>(std::istreambuf_iterator<char>(File), {}));
    }
    return Inputs;
}

} // namespace FuzzInputs

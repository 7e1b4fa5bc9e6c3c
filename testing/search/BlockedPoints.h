#pragma once

#include "Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>

// A picture without pixels: pure black exactly at the blocked points, white everywhere else.
// Drawing on it changes nothing, so that only the blocked points block.
class TBlockedPoints final : public TCanvas {
public:
    void Block(TPoint P) { Black.insert({P.X, P.Y}); }
    // Blocks the grid points from A to B, both included, in 30-pixel steps along a line.
    void Wall(TPoint A, TPoint B) {
        const int Count = std::max(std::abs(B.X - A.X), std::abs(B.Y - A.Y)) / 30;
        for (int i = 0; i <= Count; ++i) {
            Block({A.X + (B.X - A.X) / std::max(Count, 1) * i,
                   A.Y + (B.Y - A.Y) / std::max(Count, 1) * i});
        }
    }

    void LineTo(int X, int Y) override { PenPos = {X, Y}; }
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void TextOut(int, int, std::string_view) override {}
    TColor GetPixel(int X, int Y) const override {
        return Black.count({X, Y}) ? clBlack : TColor{0xFFFFFF};
    }

private:
    std::set<std::pair<int, int>> Black;
};

#pragma once

#include "Canvas.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A surface without pixels for testing the search alone: it records every drawing call and
// reads pure black exactly at the points listed in Black, white everywhere else.
class TRecordingCanvas final : public TCanvas {
public:
    enum class Kind { Square, Disc, Label };

    struct Call {
        Kind What;
        TPoint First;  // top-left corner, or where a label starts
        TPoint Second; // bottom-right corner; unused for a label
        TColor Brush;
        std::string Text;
    };

    std::set<std::pair<int, int>> Black;
    std::vector<Call> Calls;

    void Block(TPoint P) { Black.insert({P.X, P.Y}); }

    // Calls of one kind, in the order they were made.
    std::vector<Call> Only(Kind What) const {
        std::vector<Call> Picked;
        for (const Call& C : Calls) {
            if (C.What == What) {
                Picked.push_back(C);
            }
        }
        return Picked;
    }

    void LineTo(int X, int Y) override { PenPos = {X, Y}; }
    void Rectangle(int X1, int Y1, int X2, int Y2) override {
        Calls.push_back({Kind::Square, {X1, Y1}, {X2, Y2}, Brush.Color, {}});
    }
    void Ellipse(int X1, int Y1, int X2, int Y2) override {
        Calls.push_back({Kind::Disc, {X1, Y1}, {X2, Y2}, Brush.Color, {}});
    }
    void TextOut(int X, int Y, std::string_view Text) override {
        Calls.push_back({Kind::Label, {X, Y}, {}, Brush.Color, std::string(Text)});
    }
    TColor GetPixel(int X, int Y) const override {
        return Black.count({X, Y}) ? clBlack : TColor{0xFFFFFF};
    }
};

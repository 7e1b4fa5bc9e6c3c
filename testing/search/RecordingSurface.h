#pragma once

#include "Canvas.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A drawing surface that passes every call on to another one and records what was drawn and
// read, each with the brush colour it was made with, so a run can be checked afterwards.
class TRecordingSurface final : public TCanvas {
public:
    enum class Kind { Line, Square, Disc, Label, Read };

    struct TCall {
        Kind What = Kind::Read;
        TPoint First;              // line start, top-left corner, label origin or pixel read
        TPoint Second;             // line end or bottom-right corner; unused otherwise
        TColor Brush = clBtnFace;  // the brush colour when the call was made
        TColor Answer = clInvalid; // what a pixel read answered; unused otherwise
        std::string Text;          // a label's text; empty otherwise

        friend bool operator==(const TCall&, const TCall&) = default;
    };

    // Thrown by Rectangle once SquareLimit squares have been drawn: a run that gets that far
    // has lost its way, and this gets it out.
    struct TEndlessRun : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Records calls made on this surface and passes them on to Inner, which must outlive it.
    explicit TRecordingSurface(TCanvas& Inner);

    // Every call since the last Clear, in order; mutable since GetPixel is const on the
    // interface, yet a pixel read is part of what is recorded.
    mutable std::vector<TCall> Calls;
    // How many squares may be drawn after a Clear before Rectangle throws TEndlessRun.
    std::size_t SquareLimit = 10000;

    // Forgets the recorded calls and restarts the square count.
    void Clear();
    // The recorded calls of one kind, in the order they were made.
    std::vector<TCall> Only(Kind What) const;

    void LineTo(int X, int Y) override;
    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;
    void TextOut(int X, int Y, std::string_view Text) override;
    TColor GetPixel(int X, int Y) const override;

private:
    // Hands this surface's brush and pen position to Inner before it draws.
    void Sync();

    TCanvas& Inner;
    std::size_t Squares = 0;
};

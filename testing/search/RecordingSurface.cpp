/*
 * Each drawing call is logged with the current brush colour, then this surface's brush and pen are
 * copied to the inner surface, which does the drawing.
 */
#include "RecordingSurface.h"

TRecordingSurface::TRecordingSurface(TCanvas& Inner)
    : Inner(Inner) {
    // Without this, the first Sync would overwrite Inner's own brush and pen.
    Brush = Inner.Brush;
    PenPos = Inner.PenPos;
}

void TRecordingSurface::Clear() {
    Calls.clear();
    Squares = 0;
}

std::vector<TRecordingSurface::TCall> TRecordingSurface::Only(Kind What) const {
    std::vector<TCall> Picked;
    for (const TCall& Call : Calls) {
        if (Call.What == What) {
            Picked.push_back(Call);
        }
    }
    return Picked;
}

void TRecordingSurface::Sync() {
    Inner.Brush = Brush;
    Inner.PenPos = PenPos;
}

void TRecordingSurface::LineTo(int X, int Y) {
    Calls.push_back({Kind::Line, PenPos, {X, Y}, Brush.Color, clInvalid, {}});
    Sync();
    Inner.LineTo(X, Y);
    // Take back Inner's pen position, so the next line is recorded from there.
    PenPos = Inner.PenPos;
}

void TRecordingSurface::Rectangle(int X1, int Y1, int X2, int Y2) {
    // Counted before the check: with a limit of 10000, square 10001 throws, neither recorded nor
    // drawn.
    if (++Squares > SquareLimit) {
        throw TEndlessRun("more than " + std::to_string(SquareLimit) + " squares drawn");
    }
    Calls.push_back({Kind::Square, {X1, Y1}, {X2, Y2}, Brush.Color, clInvalid, {}});
    Sync();
    Inner.Rectangle(X1, Y1, X2, Y2);
}

void TRecordingSurface::Ellipse(int X1, int Y1, int X2, int Y2) {
    Calls.push_back({Kind::Disc, {X1, Y1}, {X2, Y2}, Brush.Color, clInvalid, {}});
    Sync();
    Inner.Ellipse(X1, Y1, X2, Y2);
}

void TRecordingSurface::TextOut(int X, int Y, std::string_view Text) {
    // The text is copied because the view may not outlive this call.
    Calls.push_back({Kind::Label, {X, Y}, {}, Brush.Color, clInvalid, std::string(Text)});
    Sync();
    Inner.TextOut(X, Y, Text);
}

TColor TRecordingSurface::GetPixel(int X, int Y) const {
    const TColor Answer = Inner.GetPixel(X, Y);
    Calls.push_back({Kind::Read, {X, Y}, {}, Brush.Color, Answer, {}});
    return Answer;
}

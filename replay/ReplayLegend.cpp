#include "ReplayLegend.h"

#include "Marks.h"
#include "RasterCanvas.h"

#include <functional>

namespace {

// A sample: Draw on a fresh surface in the window colour, about its centre.
QImage Drawn(const std::function<void(TCanvas&, TPoint)>& Draw) {
    constexpr int Side = TStepLegend::SampleSide;
    TRasterCanvas Surface({Side, Side});
    Draw(Surface, {Side / 2, Side / 2});
    return Surface.Picture().copy(0, 0, Side, Side);
}

// A numbered disc, as the search draws a point found and a step of the route.
void NumberedDisc(TCanvas& Canvas, TPoint P, TColor Colour, const char* Number) {
    Canvas.Brush.Color = Colour;
    DrawDisc(Canvas, P);
    Canvas.TextOut(P.X, P.Y, Number);
}

} // namespace

std::vector<TStepLegend::TEntry> ReplayLegendEntries() {
    using TMark = TStepLegend::TMark;
    constexpr int Side = TStepLegend::SampleSide;
    return {
        {TMark::Start, QStringLiteral("a black disc"),
         Drawn([](TCanvas& C, TPoint P) { DrawMarker(C, P, clBlack); })},
        {TMark::End, QStringLiteral("a yellow disc"),
         Drawn([](TCanvas& C, TPoint P) { DrawMarker(C, P, clYellow); })},
        // A pass's brush is the one before it less one, so squares keep nearly one colour.
        {TMark::Taken, QStringLiteral("a square in its pass's colour"),
         Drawn([](TCanvas& C, TPoint P) {
             C.Brush.Color = clYellow;
             DrawSquare(C, P);
         })},
        {TMark::Waiting, QStringLiteral("a disc numbered in the order found"),
         Drawn([](TCanvas& C, TPoint P) { NumberedDisc(C, P, clYellow, "7"); })},
        {TMark::Route, QStringLiteral("a red disc numbered with its link back"),
         Drawn([](TCanvas& C, TPoint P) { NumberedDisc(C, P, clRed, "3"); })},
        {TMark::Wall, QStringLiteral("a black line"), Drawn([](TCanvas& C, TPoint) {
             C.MoveTo(2, Side - 3);
             C.LineTo(Side - 2, 3);
         })},
        TStepLegend::OutsideEntry(Drawn([](TCanvas&, TPoint) {})),
    };
}

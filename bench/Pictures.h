#pragma once

#include "Canvas.h"
#include "FormLayout.h"
#include "Marks.h"
#include "PathSearch.h"

#include <vector>

// What a user has drawn in the window before pressing "Search": the pictures the benchmark times
// and the surface tests replay on every surface.
struct TBenchPicture {
    const char* Name = "";
    TPoint Start;
    TPoint End;
    // Obstacle strokes through grid points; each leaves out its last point, as a drag does.
    std::vector<std::vector<TPoint>> Strokes;
};

// The pictures, from the lightest run to the heaviest.
inline const std::vector<TBenchPicture>& BenchPictures() {
    static const std::vector<TBenchPicture> Pictures{
        {"OpenField", {90, 90}, {510, 270}, {}},
        // A maze of one-point-wide corridors that zigzags down the window; each wall is stroked
        // toward its gap, which the stroke's left-out last point makes.
        {"Maze",
         {30, 30},
         {480, 390},
         {
             {{0, 0}, {510, 0}, {510, 420}, {0, 420}, {0, 0}, {30, 0}},
             {{0, 60}, {480, 60}},
             {{510, 120}, {30, 120}},
             {{0, 180}, {480, 180}},
             {{510, 240}, {30, 240}},
             {{0, 300}, {480, 300}},
             {{510, 360}, {30, 360}},
         }},
        // The end sits in a closed box: the frontier spreads past the window's edges until 160
        // points wait, the longest run the program meets.
        {"BoxedInEnd",
         {90, 90},
         {450, 210},
         {{{390, 150}, {510, 150}, {510, 270}, {390, 270}, {390, 150}, {420, 150}}}},
    };
    return Pictures;
}

// Draws Picture on a fresh Surface as the pointer handlers would (end marker, strokes, then the
// start marker, which leaves the brush black) and aims Search at it.
template <class Surface>
void DrawPicture(const TBenchPicture& Picture, Surface& Canvas, TPathSearch& Search) {
    Canvas.AddControlRect(FormLayout::ComboBox1Rect);
    Canvas.AddControlRect(FormLayout::Button1Rect);
    DrawMarker(Canvas, Picture.End, clYellow);
    for (const auto& Stroke : Picture.Strokes) {
        Canvas.MoveTo(Stroke.front().X, Stroke.front().Y);
        for (const TPoint P : Stroke) {
            Canvas.LineTo(P.X, P.Y);
        }
    }
    DrawMarker(Canvas, Picture.Start, clBlack);
    Search.ptStart = Picture.Start;
    Search.ptEnd = Picture.End;
}

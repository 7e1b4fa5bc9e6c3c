#pragma once

#include "Canvas.h"
#include "FormLayout.h"
#include "Marks.h"
#include "PathSearch.h"

#include <QRect>
#include <QSize>
#include <string>
#include <vector>

// What a user has drawn in the window before pressing "Search": the pictures the benchmark times
// and the surface tests replay on every surface.
struct TBenchPicture {
    std::string Name;
    TPoint Start;
    TPoint End;
    // Obstacle strokes through grid points; each leaves out its last point, as a drag does.
    std::vector<std::vector<TPoint>> Strokes;
    // The client area the picture is drawn in: the window is opened and then grown to it.
    QSize ClientSize = FormLayout::ClientSize;
};

// The pictures on the window's own size, from the lightest run to the heaviest.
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

// Whether a control covers the pixel at grid point (X, Y): such a point reads as no obstacle, so
// a wall must not run through it.
inline bool UnderControl(int X, int Y) {
    return FormLayout::ComboBox1Rect.contains(X, Y) || FormLayout::Button1Rect.contains(X, Y);
}

// The serpentine maze that fills a client area of Size: a frame from (0, 30) to (Right, Bottom)
// and one-point-wide corridors 60 pixels apart, the first running right from the start at
// (30, 60), each next one back the other way, the end at the far end of the last. The frame's
// top sits at 30 so that the controls' rows (300 and 360) fall in corridors, where the points
// they cover read as free, as corridor points are; its right side is the last grid column
// within the area that no control covers. Walls are stroked from the frame toward their gaps.
inline TBenchPicture SerpentineMaze(QSize Size) {
    constexpr int Top = 30;
    int Right = (Size.width() - 1) / 30 * 30;
    while (Right > 0 && (UnderControl(Right, 300) || UnderControl(Right, 360))) {
        Right -= 30;
    }
    const int Corridors = (Size.height() - 1 - Top) / 60;
    const int Bottom = Top + 60 * Corridors;
    TBenchPicture Maze{
        "Maze" + std::to_string(Size.width()) + "x" + std::to_string(Size.height()),
        {30, Top + 30},
        {Corridors % 2 == 1 ? Right - 30 : 30, Bottom - 30},
        {{{0, Top}, {Right, Top}, {Right, Bottom}, {0, Bottom}, {0, Top}, {30, Top}}},
        Size};
    for (int k = 1; k < Corridors; ++k) {
        const int Y = Top + 60 * k;
        // The corridor above runs right when k is odd: its gap is then at the right.
        if (k % 2 == 1) {
            Maze.Strokes.push_back({{0, Y}, {Right - 30, Y}});
        } else {
            Maze.Strokes.push_back({{Right, Y}, {30, Y}});
        }
    }
    return Maze;
}

// The grid points of a serpentine maze's corridors: a search that takes them all walks the
// whole maze.
inline int CorridorPoints(const TBenchPicture& Maze) {
    const int Right = Maze.Strokes.front()[1].X;
    const int Rows = (Maze.Strokes.front()[2].Y - Maze.Strokes.front()[0].Y) / 60;
    return (Right / 30 - 1) * Rows;
}

// The maze on the window's own size and on the sizes a user reaches by maximising it on larger
// screens, smallest first.
inline const std::vector<TBenchPicture>& ScaledMazes() {
    static const std::vector<TBenchPicture> Mazes{
        SerpentineMaze({680, 441}),   SerpentineMaze({1280, 720}),  SerpentineMaze({1920, 1080}),
        SerpentineMaze({2560, 1440}), SerpentineMaze({3840, 2160}),
    };
    return Mazes;
}

// Draws Picture on a fresh Surface as the window would (opened at its own size and grown to the
// picture's, then the end marker, strokes and start marker, which leaves the brush black) and aims
// Search at it.
template <class Surface>
void DrawPicture(const TBenchPicture& Picture, Surface& Canvas, TPathSearch& Search) {
    // A surface that only wraps another leaves growing to the one it wraps.
    if constexpr (requires { Canvas.SetClientSize(Picture.ClientSize); }) {
        Canvas.SetClientSize(Picture.ClientSize);
    }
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

#pragma once

#include "ClickRecorder.h"
#include "PathSearch.h"
#include "Pictures.h"
#include "RasterCanvas.h"
#include "RasterClick.h"
#include "SearchReplay.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

// Picture drawn on a raster surface as the window draws it, ready for its search.
inline TRasterCanvas Prepared(const TBenchPicture& Picture) {
    TRasterCanvas Canvas(FormLayout::ClientSize);
    TPathSearch Search(Canvas);
    DrawPicture(Picture, Canvas, Search);
    return Canvas;
}

// A search aimed as Picture is, on a surface over Start (Picture prepared, unless given): Start
// stays as it was, for putting the picture back between runs, and a raster Canvas shares its
// pixels until the search first writes.
template <class SearchType = TPathSearch, class CanvasType = TRasterCanvas> struct TAimedSearch {
    explicit TAimedSearch(const TBenchPicture& Picture)
        : TAimedSearch(Picture, Prepared(Picture)) {}
    TAimedSearch(const TBenchPicture& Picture, TRasterCanvas From)
        : Start(std::move(From)) {
        Search.ptStart = Picture.Start;
        Search.ptEnd = Picture.End;
    }

    // Puts the picture back as Start has it, with the surface's counts at zero (a raster Canvas).
    void Restore() {
        Canvas = Start;
        Canvas.ResetCounts();
    }

    const TRasterCanvas Start;
    CanvasType Canvas{Start};
    SearchType Search{Canvas};
};

// Picture as the first search leaves it: every tile the search draws on holds its marks.
inline TRasterCanvas SearchedOnce(const TBenchPicture& Picture) {
    TAimedSearch Run(Picture);
    Run.Search.Button1Click(nullptr);
    return Run.Canvas;
}

// A replay of the click on the largest maze. Again: the search runs on a picture that already
// holds its marks, so that no tile it draws on is of one colour and every pre-image is pixels.
inline TSearchReplay ReplayOfLargest(bool bAgain) {
    const TBenchPicture& Picture = ScaledMazes().back();
    TRasterCanvas Canvas = bAgain ? SearchedOnce(Picture) : Prepared(Picture);
    TPathSearch Search(Canvas);
    Search.ptStart = Picture.Start;
    Search.ptEnd = Picture.End;
    TClickRecorder Recorder;
    Recorder.Click(Canvas, Search);
    return TSearchReplay(*Recorder.Take());
}

// The median of eleven "Search" clicks on Picture as Button1Click/<picture>/Raster times them.
inline double RasterClickSeconds(const TBenchPicture& Picture) {
    return RasterClickSeconds(Prepared(Picture), Picture.Start, Picture.End);
}

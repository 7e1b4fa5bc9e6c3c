#pragma once

#include "PathSearch.h"
#include "Pictures.h"
#include "RasterCanvas.h"

// Picture drawn on a raster surface as the window draws it, ready for its search.
inline TRasterCanvas Prepared(const TBenchPicture& Picture) {
    TRasterCanvas Canvas(FormLayout::ClientSize);
    TPathSearch Search(Canvas);
    DrawPicture(Picture, Canvas, Search);
    return Canvas;
}

// Picture as the first search leaves it: every tile the search draws on holds its marks.
inline TRasterCanvas SearchedOnce(const TBenchPicture& Picture) {
    TRasterCanvas Canvas = Prepared(Picture);
    TPathSearch Search(Canvas);
    Search.ptStart = Picture.Start;
    Search.ptEnd = Picture.End;
    Search.Button1Click(nullptr);
    return Canvas;
}

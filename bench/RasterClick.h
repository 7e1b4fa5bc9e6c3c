#pragma once

#include "PathSearch.h"
#include "RasterCanvas.h"

#include <algorithm>
#include <chrono>
#include <vector>

// The median of eleven "Search" clicks from Start to End on Picture as Button1Click/<picture>/
// Raster times them, each on a copy of Picture, after three that warm up the window font and the
// surface's caches.
inline double RasterClickSeconds(const TRasterCanvas& Picture, TPoint Start, TPoint End) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> Times;
    for (int i = 0; i < 14; ++i) {
        TRasterCanvas Canvas = Picture;
        TPathSearch Search(Canvas);
        Search.ptStart = Start;
        Search.ptEnd = End;
        const Clock::time_point Begin = Clock::now();
        Search.Button1Click(nullptr);
        if (i >= 3) {
            Times.push_back(std::chrono::duration<double>(Clock::now() - Begin).count());
        }
    }
    std::sort(Times.begin(), Times.end());
    return Times[Times.size() / 2];
}

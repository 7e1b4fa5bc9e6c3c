#pragma once

#include "ClickRecorder.h"
#include "PathSearch.h"
#include "Points.h"
#include "RasterCanvas.h"

#include <optional>

// One "Search" click from Start to End on a copy of Before, recorded as the window records it:
// the surface and the search as the click left them, and the click's record, taken.
struct TRecordedClick {
    TRecordedClick(const TRasterCanvas& Before, TPoint Start, TPoint End)
        : Surface(Before) {
        Search.ptStart = Start;
        Search.ptEnd = End;
        TClickRecorder Recorder;
        Recorder.Click(Surface, Search);
        Record = Recorder.Take();
    }
    // The search draws on this object's own surface.
    TRecordedClick(const TRecordedClick&) = delete;
    TRecordedClick& operator=(const TRecordedClick&) = delete;

    TRasterCanvas Surface;
    TPathSearch Search{Surface};
    std::optional<TClickRecord> Record;
};

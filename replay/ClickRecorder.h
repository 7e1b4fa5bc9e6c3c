#pragma once

#include "ChangedTiles.h"
#include "PathSearch.h"
#include "RasterCanvas.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// What a replay needs of one "Search" click: the picture after it, what the click drew over, and
// what the search started from.
struct TClickRecord {
    TRasterCanvas After;                          // the surface after the click; shares its picture
    std::shared_ptr<const TChangedTiles> Changed; // the tiles the click wrote, as they were before
    TPoint ptStart;
    TPoint ptEnd;
    TColor Brush = clBtnFace; // the brush colour when the click began
    long long Passes = 0;     // passes the click ran
    TSearchStop Stop = TSearchStop::Running;
};

// Keeps, around each click, what the replay of that click needs, at a cost that follows what the
// click draws: the surface keeps the pre-image of each tile it writes, and the picture after the
// click is a shared copy, paid for only when one side next writes, outside the click.
class TClickRecorder {
public:
    // Runs Button1Click of Search, which draws on Surface, and makes it the record to take; any
    // record not yet taken is forgotten first. A click that throws records nothing.
    void Click(TRasterCanvas& Surface, TPathSearch& Search);
    // Hands over the last click's record if it was not taken yet.
    std::optional<TClickRecord> Take();
    // The tiles the last click wrote, as they were before it, while its record is not taken; null
    // otherwise. Shared with the record, so that undo and the replay keep one copy.
    std::shared_ptr<const TChangedTiles> LastChangedTiles() const {
        return Record ? Record->Changed : nullptr;
    }
    // Whether any click was recorded.
    bool bSearched() const { return Clicks > 0; }
    // Clicks recorded, so that a replay can tell that it shows an older one.
    long long ClickCount() const { return Clicks; }

private:
    void BeforeClick(TRasterCanvas& Surface, const TPathSearch& Search);
    void AfterClick(TRasterCanvas& Surface, const TPathSearch& Search);

    // Sets no record is kept in beyond this many are given back, so that the room held for no
    // one stays small after the history or a replay lets many records go at once.
    static constexpr std::size_t MaxFreeSets = 2;
    // Every set of tiles this recorder made; one held here alone is free. A click writes into a
    // free one first, so that the records the undo history or a replay let go are written into
    // again, already in memory, rather than each click writing into pages of its own.
    std::vector<std::shared_ptr<TChangedTiles>> Sets;
    std::shared_ptr<TChangedTiles> Current; // the set the click in progress writes
    std::optional<TClickRecord> Record;
    TPoint ptStart;
    TPoint ptEnd;
    TColor Brush = clBtnFace;
    long long Clicks = 0;
};

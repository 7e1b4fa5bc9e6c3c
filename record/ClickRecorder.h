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
    // How many sets of tiles the clicks wrote into that were not let go by an earlier record.
    std::size_t SetsMade() const { return SetsMadeCount; }
    // Clicks recorded, so that a replay can tell that it shows an older one.
    long long ClickCount() const { return Clicks; }

private:
    void BeforeClick(TRasterCanvas& Surface, const TPathSearch& Search);
    void AfterClick(TRasterCanvas& Surface, const TPathSearch& Search);

    // Sets of tiles whose records were let go, kept for the next clicks to write into: the undo
    // history drops a step at every search at its bound, and a click that wrote into new memory
    // each time would pay for the new pages. At most MaxFreeSets are kept, so that the room held
    // for no one stays small when many records go at once. A record's set comes back here when
    // its last holder lets it go, while this recorder lives.
    static constexpr std::size_t MaxFreeSets = 2;
    struct TFreeSets {
        std::vector<std::unique_ptr<TChangedTiles>> Sets;
    };
    std::shared_ptr<TFreeSets> Free = std::make_shared<TFreeSets>();
    std::size_t SetsMadeCount = 0;
    std::shared_ptr<TChangedTiles> Current; // the set the click in progress writes
    std::optional<TClickRecord> Record;
    TPoint ptStart;
    TPoint ptEnd;
    TColor Brush = clBtnFace;
    long long Clicks = 0;
};

/*
 * Brackets a search click with setup and teardown: the surface is lent a set of tiles for its
 * pre-images, Search draws, and the set, the picture and the starting state become one record. A
 * set's use count tells whether a record still holds it, so free sets can be reused.
 */
#include "ClickRecorder.h"

void TClickRecorder::BeforeClick(TRasterCanvas& Surface, const TPathSearch& Search) {
    // Dropped first: its shared picture would otherwise make the click's first write copy it.
    Record.reset();
    Current = nullptr;
    std::size_t Free = 0;
    for (auto Set = Sets.begin(); Set != Sets.end();) {
        if (Set->use_count() != 1) {
            ++Set;
        } else if (!Current) {
            Current = *Set++;
        } else if (++Free > MaxFreeSets) {
            // With MaxFreeSets at 2 and four free sets, the first becomes Current, two stay and
            // the fourth is erased.
            Set = Sets.erase(Set);
        } else {
            ++Set;
        }
    }
    if (!Current) {
        Current = Sets.emplace_back(std::make_shared<TChangedTiles>());
    }
    Surface.KeepChangedTiles(Current.get());
    ptStart = Search.ptStart;
    ptEnd = Search.ptEnd;
    Brush = Surface.Brush.Color;
}

void TClickRecorder::AfterClick(TRasterCanvas& Surface, const TPathSearch& Search) {
    Surface.KeepChangedTiles(nullptr);
    Record.emplace(
        TClickRecord{Surface, Current, ptStart, ptEnd, Brush, Search.Passes(), Search.Stopped()});
    Current = nullptr;
    ++Clicks;
}

void TClickRecorder::Click(TRasterCanvas& Surface, TPathSearch& Search) {
    BeforeClick(Surface, Search);
    try {
        Search.Button1Click(nullptr);
    } catch (...) {
        // The surface stops keeping pre-images, and the half-drawn click is no record.
        Surface.KeepChangedTiles(nullptr);
        Current = nullptr;
        throw;
    }
    AfterClick(Surface, Search);
}

std::optional<TClickRecord> TClickRecorder::Take() {
    std::optional<TClickRecord> Taken = std::move(Record);
    // A moved-from optional still holds a value, so without this LastChangedTiles would read an
    // emptied record.
    Record.reset();
    return Taken;
}

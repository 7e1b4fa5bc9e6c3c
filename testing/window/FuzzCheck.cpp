/*
 * Turns fuzz bytes into a drawn scene, runs the search on it and collects the broken rules and
 * each run's ending. The scene is drawn on the raster surface before the recording surface wraps
 * it, so the recorder sees only what the search does. One search object serves all runs, so a
 * second run starts from what the first left behind.
 */
#include "FuzzCheck.h"

#include "FormLayout.h"
#include "PathSearch.h"
#include "RecordingSurface.h"
#include "SearchInvariants.h"

TInputScene DrawInput(const std::uint8_t* Data, std::size_t Size, TRasterCanvas& Raster) {
    const TInputWindow Form{FormLayout::ClientSize.width(), FormLayout::ClientSize.height(),
                            [&Raster] { Raster.AddControlRect(FormLayout::ComboBox1Rect); }};
    return DrawInput(Data, Size, Raster, Form);
}

TInputCheck CheckInput(const std::uint8_t* Data, std::size_t Size) {
    TRasterCanvas Raster(FormLayout::ClientSize);
    const TInputScene Scene = DrawInput(Data, Size, Raster);
    const TPoint End = Scene.End;
    TRecordingSurface Surface(Raster);
    // The wrapper has its own brush and pen position; without these copies the first run would not
    // start with those the scene left.
    Surface.Brush = Raster.Brush;
    Surface.PenPos = Raster.PenPos;

    TPathSearch Search(Surface);
    Search.ptStart = Scene.Start;
    Search.ptEnd = End;
    TInputCheck Check;
    for (int Run = 1; Run <= Scene.Runs; ++Run) {
        // Read before the click, which may change the brush: BrokenRules needs the colour the run
        // started with.
        const TColor Before = Surface.Brush.Color;
        Surface.Clear();
        try {
            Search.Button1Click(nullptr);
        } catch (const TRecordingSurface::TEndlessRun& Endless) {
            Check.Broken.push_back("run " + std::to_string(Run) +
                                   " did not end: " + Endless.what());
            Check.Endings.push_back(TEnding::Endless);
            // A run cut off midway is not checked against the rules and no further run starts, so
            // Endings can be shorter than Scene.Runs.
            break;
        }
        for (const std::string& Line : SearchInvariants::BrokenRules(Search, Surface, Before)) {
            Check.Broken.push_back("run " + std::to_string(Run) + ": " + Line);
        }
        const auto& Closed = Search.ClosedList;
        // The emptiness test must come first, as back() on an empty list is undefined.
        const bool ReachedEnd = !Closed.empty() && TPoint{Closed.back().X, Closed.back().Y} == End;
        Check.Endings.push_back(ReachedEnd                ? TEnding::ReachedEnd
                                : Search.OpenList.empty() ? TEnding::NoneWaiting
                                                          : TEnding::Crowded);
    }
    return Check;
}

// Times a whole "Search" click on fixed pictures: once with its drawing on the raster surface,
// once on a surface that reads the same picture but draws nothing, so that the drawing's share of
// the pause shows, once more on the raster surface with the frozen search that scans its lists
// once per lookup, so that what one scan per pass gains shows, and once as the window runs it,
// keeping what the replay window needs (Replayable). On a 3840 x 2160 picture it also times the
// replay's slowest move beside the whole click, and says what the replay keeps.
#include "ClickRecorder.h"
#include "FormLayout.h"
#include "PathSearch.h"
#include "PerLookupSearch.h"
#include "Pictures.h"
#include "RasterCanvas.h"
#include "Route.h"
#include "SearchReplay.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace {

// Answers pixel reads from a prepared picture and draws nothing.
class TReadOnlyCanvas final : public TCanvas {
public:
    explicit TReadOnlyCanvas(const TRasterCanvas& Picture)
        : Picture(Picture) {}

    void LineTo(int X, int Y) override { PenPos = {X, Y}; }
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void TextOut(int, int, std::string_view) override {}
    TColor GetPixel(int X, int Y) const override { return Picture.GetPixel(X, Y); }

private:
    const TRasterCanvas& Picture;
};

using Clock = std::chrono::steady_clock;

// Runs Click once per iteration, timing only the click; Restore puts the picture back before
// each run, outside the timed region. Click runs Search's Button1Click and whatever goes with it.
template <class SearchType, class RestoreFn, class ClickFn>
void TimeClicks(benchmark::State& State, SearchType& Search, RestoreFn Restore, ClickFn Click) {
    double Seconds = 0;
    for (auto _ : State) {
        Restore();
        const Clock::time_point Begin = Clock::now();
        Click();
        const std::chrono::duration<double> Took = Clock::now() - Begin;
        State.SetIterationTime(Took.count());
        Seconds += Took.count();
    }
    int Route = 0;
    WalkRoute(Search.ClosedList, [&](std::size_t) { ++Route; });
    // Every found point is still waiting or has been closed; the start was never found.
    const auto Found = Search.ClosedList.size() - 1 + Search.OpenList.size();
    State.counters["passes"] = static_cast<double>(Search.ClosedList.size());
    State.counters["found"] = static_cast<double>(Found);
    State.counters["route"] = Route;
    State.counters["us_per_run"] =
        benchmark::Counter(Seconds * 1e6, benchmark::Counter::kAvgIterations);
}

template <class SearchType, class RestoreFn>
void TimeClicks(benchmark::State& State, SearchType& Search, RestoreFn Restore) {
    TimeClicks(State, Search, Restore, [&] { Search.Button1Click(nullptr); });
}

TRasterCanvas Prepared(const TBenchPicture& Picture, QSize Size = FormLayout::ClientSize) {
    TRasterCanvas Canvas(Size);
    TPathSearch Search(Canvas);
    DrawPicture(Picture, Canvas, Search);
    return Canvas;
}

template <class SearchType>
void WithDrawing(benchmark::State& State, const TBenchPicture& Picture, QSize Size) {
    const TRasterCanvas Start = Prepared(Picture, Size);
    TRasterCanvas Canvas = Start;
    SearchType Search(Canvas);
    Search.ptStart = Picture.Start;
    Search.ptEnd = Picture.End;
    TimeClicks(State, Search, [&] {
        Canvas = Start;
        Canvas.ResetCounts();
    });
    // Every run draws the same calls: the last run's counts are those of each.
    State.counters["cached"] = static_cast<double>(Canvas.Counts().Cached());
    State.counters["fallback"] = static_cast<double>(Canvas.Counts().Fallback());
}

void WithoutDrawing(benchmark::State& State, const TBenchPicture& Picture) {
    const TRasterCanvas Start = Prepared(Picture);
    TReadOnlyCanvas Canvas(Start);
    TPathSearch Search(Canvas);
    Search.ptStart = Picture.Start;
    Search.ptEnd = Picture.End;
    TimeClicks(State, Search, [&] { Canvas.Brush.Color = Start.Brush.Color; });
}

// The click as the window runs it: the recorder keeps the pre-images of what it draws and a
// shared copy of the picture after it. The record the previous run left is handed on outside the
// timing, as the window hands it to the replay or drops it after the click returned.
void Replayable(benchmark::State& State, const TBenchPicture& Picture, QSize Size) {
    const TRasterCanvas Start = Prepared(Picture, Size);
    TRasterCanvas Canvas = Start;
    TPathSearch Search(Canvas);
    Search.ptStart = Picture.Start;
    Search.ptEnd = Picture.End;
    TClickRecorder Recorder;
    TimeClicks(
        State, Search,
        [&] {
            Recorder.Take();
            Canvas = Start;
            Canvas.ResetCounts();
        },
        [&] {
            Recorder.BeforeClick(Canvas, Search);
            Search.Button1Click(nullptr);
            Recorder.AfterClick(Canvas, Search);
        });
    const std::optional<TClickRecord> Record = Recorder.Take();
    State.counters["tiles"] = static_cast<double>(Record->Before->Count());
    State.counters["flat_tiles"] = static_cast<double>(Record->Before->FlatCount());
    State.counters["unread_tiles"] = static_cast<double>(Record->Before->UnreadCount());
}

// The large window the replay's size and seek figures are taken on.
constexpr QSize LargeWindow{3840, 2160};

// A frame round the window and walls on every other grid row, each open at alternate ends, make
// one corridor that winds down the whole window: its search closes several thousand points.
TBenchPicture WindingCorridor(QSize Size) {
    const int Right = (Size.width() - 1) / 30 * 30;
    const int Bottom = (Size.height() - 1) / 30 * 30;
    TBenchPicture Picture{"WindingCorridor4K", {30, 30}, {30, 30}, {}};
    Picture.Strokes.push_back({{0, 0}, {Right, 0}, {Right, Bottom}, {0, Bottom}, {0, 0}, {30, 0}});
    int Row = 0;
    for (int Y = 60; Y + 30 < Bottom; Y += 60, ++Row) {
        // Stroked toward the gap, which the stroke's left-out last point makes.
        if (Row % 2 == 0) {
            Picture.Strokes.push_back({{0, Y}, {Right - 30, Y}});
        } else {
            Picture.Strokes.push_back({{Right, Y}, {30, Y}});
        }
    }
    // The end lies in the last corridor, at the far end from its way in.
    Picture.End = {Row % 2 == 1 ? 30 : Right - 30, Bottom - 30};
    return Picture;
}

// What moving the replay costs on the large window, and what it keeps: from the last step back
// to the pass before the last, which undoes the route and the last segment of passes and runs
// that segment again, or (Whole) from step 0 to the last step, which runs the whole search. The
// replay keeps its own picture and, beyond it, the counters say how much (extra_MiB). Again: the
// search runs on a picture that already holds its marks, so that no cell it draws on is of one
// colour.
void ReplaySeek(benchmark::State& State, bool bAgain, bool bWhole) {
    const TBenchPicture Picture = WindingCorridor(LargeWindow);
    TRasterCanvas Canvas = Prepared(Picture, LargeWindow);
    TPathSearch Search(Canvas);
    Search.ptStart = Picture.Start;
    Search.ptEnd = Picture.End;
    if (bAgain) {
        Search.Button1Click(nullptr);
    }
    TClickRecorder Recorder;
    Recorder.BeforeClick(Canvas, Search);
    Search.Button1Click(nullptr);
    Recorder.AfterClick(Canvas, Search);
    TSearchReplay Replay(*Recorder.Take());
    double Seconds = 0;
    for (auto _ : State) {
        Replay.Seek(bWhole ? 0 : Replay.LastStep());
        const Clock::time_point Begin = Clock::now();
        Replay.Seek(bWhole ? Replay.LastStep() : Replay.Passes() - 1);
        const std::chrono::duration<double> Took = Clock::now() - Begin;
        State.SetIterationTime(Took.count());
        Seconds += Took.count();
    }
    State.counters["passes"] = static_cast<double>(Replay.Passes());
    State.counters["picture_MiB"] =
        static_cast<double>(Replay.Picture().sizeInBytes()) / (1024.0 * 1024.0);
    State.counters["extra_MiB"] = static_cast<double>(Replay.ExtraBytes()) / (1024.0 * 1024.0);
    State.counters["us_per_run"] =
        benchmark::Counter(Seconds * 1e6, benchmark::Counter::kAvgIterations);
}

// What putting the picture back costs, left out of the click timings above.
void RestorePicture(benchmark::State& State, const TBenchPicture& Picture) {
    const TRasterCanvas Start = Prepared(Picture);
    TRasterCanvas Canvas = Start;
    for (auto _ : State) {
        Canvas = Start;
        benchmark::DoNotOptimize(Canvas.Picture().constBits());
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // fonts need a platform, not a screen
    }
    QGuiApplication App(argc, argv);
    for (const TBenchPicture& Picture : BenchPictures()) {
        const std::string Name = Picture.Name;
        benchmark::RegisterBenchmark(("Button1Click/" + Name + "/Raster").c_str(),
                                     WithDrawing<TPathSearch>, Picture, FormLayout::ClientSize)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Button1Click/" + Name + "/ReadOnly").c_str(), WithoutDrawing,
                                     Picture)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Button1Click/" + Name + "/PerLookup").c_str(),
                                     WithDrawing<TPerLookupSearch>, Picture, FormLayout::ClientSize)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Button1Click/" + Name + "/Replayable").c_str(), Replayable,
                                     Picture, FormLayout::ClientSize)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("RestorePicture/" + Name).c_str(), RestorePicture, Picture)
            ->Unit(benchmark::kMicrosecond);
    }
    const TBenchPicture Large = WindingCorridor(LargeWindow);
    benchmark::RegisterBenchmark("Button1Click/WindingCorridor4K/Raster", WithDrawing<TPathSearch>,
                                 Large, LargeWindow)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Button1Click/WindingCorridor4K/Replayable", Replayable, Large,
                                 LargeWindow)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ReplaySeek/WindingCorridor4K/Whole", ReplaySeek, false, true)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ReplaySeek/WindingCorridor4K/PassBeforeLast", ReplaySeek, false,
                                 false)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ReplaySeek/WindingCorridor4K/PassBeforeLastAgain", ReplaySeek,
                                 true, false)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Times a whole "Search" click on fixed pictures: once with its drawing on the raster surface,
// once on a surface that reads the same picture but draws nothing, so that the drawing's share of
// the pause shows, and once more on the raster surface with the frozen search that scans its lists
// once per lookup, so that what one scan per pass gains shows.
#include "FormLayout.h"
#include "PathSearch.h"
#include "PerLookupSearch.h"
#include "Pictures.h"
#include "RasterCanvas.h"
#include "Route.h"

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

// Runs Search once per iteration, timing only the click; Restore puts the picture back before
// each run, outside the timed region.
template <class SearchType, class RestoreFn>
void TimeClicks(benchmark::State& State, SearchType& Search, RestoreFn Restore) {
    double Seconds = 0;
    for (auto _ : State) {
        Restore();
        const Clock::time_point Begin = Clock::now();
        Search.Button1Click(nullptr);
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

TRasterCanvas Prepared(const TBenchPicture& Picture) {
    TRasterCanvas Canvas(FormLayout::ClientSize);
    TPathSearch Search(Canvas);
    DrawPicture(Picture, Canvas, Search);
    return Canvas;
}

template <class SearchType>
void WithDrawing(benchmark::State& State, const TBenchPicture& Picture) {
    const TRasterCanvas Start = Prepared(Picture);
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
                                     WithDrawing<TPathSearch>, Picture)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Button1Click/" + Name + "/ReadOnly").c_str(), WithoutDrawing,
                                     Picture)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Button1Click/" + Name + "/PerLookup").c_str(),
                                     WithDrawing<TPerLookupSearch>, Picture)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("RestorePicture/" + Name).c_str(), RestorePicture, Picture)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Times a whole "Search" click on fixed pictures and on the serpentine maze at the sizes a
// maximised window reaches, in the variants of the table below: today's search drawing on the
// raster surface, the same on a surface that draws nothing, the frozen search that scans its
// lists once per lookup, the memory floor of the passes' scans, and the click as the window runs
// it, keeping what the replay window needs, and with the undo history on as well, set against a
// bare click run right before each. On the largest maze it also times the replay's moves and says
// what the replay keeps, the comparison window's searches and moves, and undoing and redoing its
// search, saying what the history keeps beyond the click's record.
#include "BlockedGrid.h"
#include "ClickRecorder.h"
#include "Comparison.h"
#include "CountingSearch.h"
#include "History.h"
#include "ListSum.h"
#include "PathSearch.h"
#include "PerLookupSearch.h"
#include "Pictures.h"
#include "PreparedPictures.h"
#include "RasterCanvas.h"
#include "Route.h"
#include "SearchReplay.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <string>
#include <tuple>

namespace {

// Answers pixel reads from a prepared picture, draws nothing and counts the marks it was asked
// for.
class TReadOnlyCanvas final : public TCanvas {
public:
    explicit TReadOnlyCanvas(const TRasterCanvas& Picture)
        : Picture(Picture) {}

    void LineTo(int X, int Y) override { PenPos = {X, Y}; }
    void Rectangle(int, int, int, int) override { ++Marks; }
    void Ellipse(int, int, int, int) override { ++Marks; }
    void TextOut(int, int, std::string_view) override { ++Marks; }
    TColor GetPixel(int X, int Y) const override { return Picture.GetPixel(X, Y); }

    long long Marks = 0;

private:
    const TRasterCanvas& Picture;
};

using Clock = std::chrono::steady_clock;

// Runs Click once per iteration, timing only the click; Restore puts the picture back before
// each run, outside the timed region. Click runs Search's Button1Click and whatever goes with it.
template <class SearchType, class RestoreFn, class ClickFn>
void TimeClicks(benchmark::State& State, SearchType& Search, RestoreFn Restore, ClickFn Click) {
    for (auto _ : State) {
        Restore();
        const Clock::time_point Begin = Clock::now();
        Click();
        State.SetIterationTime(std::chrono::duration<double>(Clock::now() - Begin).count());
    }
    int Route = 0;
    WalkRoute(Search.ClosedList, [&](std::size_t) { ++Route; });
    // Every found point is still waiting or has been closed; the start was never found.
    const auto Found = Search.ClosedList.size() - 1 + Search.OpenList.size();
    State.counters["passes"] = static_cast<double>(Search.ClosedList.size());
    State.counters["found"] = static_cast<double>(Found);
    State.counters["route"] = Route;
}

template <class SearchType, class RestoreFn>
void TimeClicks(benchmark::State& State, SearchType& Search, RestoreFn Restore) {
    TimeClicks(State, Search, Restore, [&] { Search.Button1Click(nullptr); });
}

template <class SearchType>
void WithDrawing(benchmark::State& State, const TBenchPicture& Picture) {
    TAimedSearch<SearchType> Run(Picture);
    TimeClicks(State, Run.Search, [&] { Run.Restore(); });
    // Every run draws the same calls: the last run's counts are those of each.
    State.counters["marks"] =
        static_cast<double>(Run.Canvas.Counts().Cached() + Run.Canvas.Counts().Fallback());
    State.counters["fallback"] = static_cast<double>(Run.Canvas.Counts().Fallback());
}

// Today's search aimed at a picture that it reads through a surface that draws nothing.
using TReadOnlySearch = TAimedSearch<TPathSearch, TReadOnlyCanvas>;

void WithoutDrawing(benchmark::State& State, const TBenchPicture& Picture) {
    TReadOnlySearch Run(Picture);
    TimeClicks(State, Run.Search, [&] {
        Run.Canvas.Brush.Color = Run.Start.Brush.Color;
        Run.Canvas.Marks = 0;
    });
    State.counters["marks"] = static_cast<double>(Run.Canvas.Marks);
}

// Reads every byte of ClosedList once per pass, the list as that pass's scan found it (pass i
// finds i records), summing its words in the widest form the processor runs.
void ScanFloor(benchmark::State& State, const TBenchPicture& Picture) {
    TReadOnlySearch Run(Picture);
    Run.Search.Button1Click(nullptr);
    const std::vector<TPathNode>& Closed = Run.Search.ClosedList;
    const auto* Words = reinterpret_cast<const std::int32_t*>(Closed.data());
    constexpr std::size_t WordsPerRecord = sizeof(TPathNode) / sizeof(std::int32_t);
    for (auto _ : State) {
        const Clock::time_point Begin = Clock::now();
        for (std::size_t Pass = 0; Pass < Closed.size(); ++Pass) {
            benchmark::DoNotOptimize(SumOfWords(Words, Pass * WordsPerRecord));
        }
        State.SetIterationTime(std::chrono::duration<double>(Clock::now() - Begin).count());
    }
    State.counters["passes"] = static_cast<double>(Closed.size());
    State.SetLabel(SumOfWordsForm());
}

// The click as the window runs it on Start, aimed as Picture is: the recorder keeps the
// pre-images of what it draws and a shared copy of the picture after it. The record the previous
// run left is handed on outside the timing, as the window hands it to the replay or drops it
// after the click returned.
void TimeRecordedClicks(benchmark::State& State, const TBenchPicture& Picture,
                        const TRasterCanvas& Start) {
    TAimedSearch Run(Picture, Start);
    TClickRecorder Recorder;
    TimeClicks(
        State, Run.Search,
        [&] {
            Recorder.Take();
            Run.Restore();
        },
        [&] { Recorder.Click(Run.Canvas, Run.Search); });
    const std::optional<TClickRecord> Record = Recorder.Take();
    State.counters["tiles"] = static_cast<double>(Record->Changed->Count());
    State.counters["flat_tiles"] = static_cast<double>(Record->Changed->FlatCount());
    State.counters["unread_tiles"] = static_cast<double>(Record->Changed->UnreadCount());
}

void Replayable(benchmark::State& State, const TBenchPicture& Picture) {
    TimeRecordedClicks(State, Picture, Prepared(Picture));
}

// The click as the program runs it: recorded for the replay and kept as a step of the undo
// history, which shares the record's pre-images. The history is at its bound, as after a long
// session: each click's step drops the oldest, whose tiles the next click writes into again.
// over_raster is the time of these clicks over that of a bare Raster click run before each of
// them, raster_us the bare click's mean.
void Undoable(benchmark::State& State, const TBenchPicture& Picture) {
    TAimedSearch Run(Picture);
    TClickRecorder Recorder;
    THistory History(Run.Canvas, Run.Search);
    const auto Prepare = [&] {
        Recorder.Take();
        Run.Restore();
    };
    const auto Click = [&] { History.RunSearch(Recorder); };
    // Filled to its bound first, untimed, as a long session leaves it: the large mazes run too
    // few timed clicks to reach it, and every click before it keeps a step more.
    for (std::size_t Kept = 0;; Kept = History.UndoCount()) {
        Prepare();
        Click();
        if (History.UndoCount() <= Kept) {
            break;
        }
    }
    // Each timed click is preceded, untimed, by a bare Raster click of the same picture on the
    // same surface, unrecorded and kept as no step and timed apart, so that over_raster sets the
    // two against each other on the same stretch of the machine's time and with the same memory
    // in use: run as separate benchmarks, they drift apart by more than the history costs.
    Clock::duration WithHistory{};
    Clock::duration Raster{};
    TimeClicks(
        State, Run.Search,
        [&] {
            Prepare();
            const Clock::time_point Begin = Clock::now();
            Run.Search.Button1Click(nullptr);
            Raster += Clock::now() - Begin;
            Prepare();
        },
        [&] {
            const Clock::time_point Begin = Clock::now();
            Click();
            WithHistory += Clock::now() - Begin;
        });
    State.counters["over_raster"] =
        std::chrono::duration<double>(WithHistory) / std::chrono::duration<double>(Raster);
    State.counters["raster_us"] =
        benchmark::Counter(std::chrono::duration<double, std::micro>(Raster).count(),
                           benchmark::Counter::kAvgIterations);
    State.counters["steps"] = static_cast<double>(History.UndoCount());
    State.counters["history_MiB"] = static_cast<double>(History.Bytes()) / (1024.0 * 1024.0);
}

// The search of the largest maze done as the window does it, then undone and redone in turn,
// timing the one or the other. The record is handed on first, as the replay takes it or the next
// click drops it, so that the picture is the window's alone. The counters give the click's record
// (its pre-images) and what the history keeps beyond it, done and undone.
void UndoRedo(benchmark::State& State, bool bUndo) {
    const TBenchPicture& Picture = ScaledMazes().back();
    TRasterCanvas Canvas = Prepared(Picture);
    TPathSearch Search(Canvas);
    Search.ptStart = Picture.Start;
    Search.ptEnd = Picture.End;
    TClickRecorder Recorder;
    THistory History(Canvas, Search);
    History.RunSearch(Recorder);
    const std::shared_ptr<const TChangedTiles> Record = Recorder.LastChangedTiles();
    Recorder.Take();
    const double MiB = 1024.0 * 1024.0;
    const double RecordBytes = static_cast<double>(Record->Bytes());
    State.counters["record_MiB"] = RecordBytes / MiB;
    State.counters["beyond_record_MiB"] =
        (static_cast<double>(History.Bytes()) - RecordBytes) / MiB;
    for (auto _ : State) {
        const Clock::time_point Begin = Clock::now();
        History.Undo();
        const Clock::time_point Middle = Clock::now();
        History.Redo();
        const Clock::time_point End = Clock::now();
        State.SetIterationTime(
            std::chrono::duration<double>(bUndo ? Middle - Begin : End - Middle).count());
    }
    History.Undo();
    State.counters["undone_beyond_record_MiB"] =
        (static_cast<double>(History.Bytes()) - RecordBytes) / MiB;
    History.Redo();
    State.counters["redone_beyond_record_MiB"] =
        (static_cast<double>(History.Bytes()) - RecordBytes) / MiB;
}

// A move of the replay, from one step to another, each given from the passes N of the click;
// the last step is N + 1.
struct TMove {
    const char* Name = "";
    long long (*From)(long long N) = nullptr;
    long long (*To)(long long N) = nullptr;
    bool bAgain = false;
};

const TMove Moves[]{
    // Step 0 to the route: the click's own last picture put back.
    {"Whole", [](long long) { return 0LL; }, [](long long N) { return N + 1; }},
    // Step 0 to the last pass: every pass run again, the longest run a move makes.
    {"FirstToLastPass", [](long long) { return 0LL; }, [](long long N) { return N; }},
    // Off the route to the pass before the last: the route and the last segment undone and that
    // segment run again.
    {"PassBeforeLast", [](long long N) { return N + 1; }, [](long long N) { return N - 1; }},
    {"PassBeforeLastAgain", [](long long N) { return N + 1; }, [](long long N) { return N - 1; },
     true},
    // Off the route to the middle pass: half the segments undone.
    {"LastToMiddle", [](long long N) { return N + 1; }, [](long long N) { return N / 2; }},
    {"LastToMiddleAgain", [](long long N) { return N + 1; }, [](long long N) { return N / 2; },
     true},
    // Off the route to the first pass: the click's own pre-images put back.
    {"LastToFirstPass", [](long long N) { return N + 1; }, [](long long) { return 1LL; }},
    {"LastToFirstPassAgain", [](long long N) { return N + 1; }, [](long long) { return 1LL; },
     true},
};

// What a move of the replay costs on the largest maze, and what the replay keeps: its own
// picture and, beyond it, the counters say how much (extra_MiB).
void ReplaySeek(benchmark::State& State, const TMove& Move) {
    TSearchReplay Replay = ReplayOfLargest(Move.bAgain);
    const long long N = Replay.Passes();
    for (auto _ : State) {
        Replay.Seek(Move.From(N));
        const Clock::time_point Begin = Clock::now();
        Replay.Seek(Move.To(N));
        State.SetIterationTime(std::chrono::duration<double>(Clock::now() - Begin).count());
    }
    State.counters["passes"] = static_cast<double>(N);
    State.counters["picture_MiB"] =
        static_cast<double>(Replay.Picture().sizeInBytes()) / (1024.0 * 1024.0);
    State.counters["extra_MiB"] = static_cast<double>(Replay.ExtraBytes()) / (1024.0 * 1024.0);
}

// The click as the window runs it on the largest maze once it holds the marks of a first
// search: one whole search of the picture the Again moves replay.
void SecondClick(benchmark::State& State) {
    const TBenchPicture& Picture = ScaledMazes().back();
    TimeRecordedClicks(State, Picture, SearchedOnce(Picture));
}

// What opening the replay on the largest maze's click costs: the search run through once.
void ReplayOpen(benchmark::State& State) {
    const TBenchPicture& Picture = ScaledMazes().back();
    TAimedSearch Run(Picture);
    TClickRecorder Recorder;
    for (auto _ : State) {
        Run.Canvas = Run.Start;
        Recorder.Click(Run.Canvas, Run.Search);
        std::optional<TClickRecord> Record = Recorder.Take();
        const Clock::time_point Begin = Clock::now();
        const TSearchReplay Replay(std::move(*Record));
        State.SetIterationTime(std::chrono::duration<double>(Clock::now() - Begin).count());
    }
}

// Breadth-first, Dijkstra and A* to their ends together on the largest maze's click, as the
// comparison runs them once it has its box: the blocked points read once from the step-0 picture
// and the three searches. Against Button1Click/<largest>/Raster.
void CountingSearches(benchmark::State& State) {
    TSearchReplay Replay = ReplayOfLargest(false);
    const TComparison Comparison(Replay); // for its box's listed points only
    const TBenchPicture& Picture = ScaledMazes().back();
    const TRasterCanvas StepZero = Prepared(Picture);
    std::vector<TPoint> Listed;
    for (const TPathNode& N : Comparison.GreedyClosed()) {
        Listed.push_back({N.X, N.Y});
    }
    long long Passes = 0;
    for (auto _ : State) {
        const Clock::time_point Begin = Clock::now();
        const TBlockedGrid Grid =
            TBlockedGrid::AroundClientArea(StepZero, Picture.Start, Picture.ClientSize.width(),
                                           Picture.ClientSize.height(), Listed);
        Passes = 0;
        for (const TCountingKind Kind : TComparison::Kinds) {
            const TCountingSearch Search(Grid, Kind, Picture.Start, Picture.End);
            Passes += Search.Passes();
        }
        State.SetIterationTime(std::chrono::duration<double>(Clock::now() - Begin).count());
    }
    State.counters["passes"] = static_cast<double>(Passes);
    State.counters["grid_points"] = static_cast<double>(Comparison.Grid().Count());
}

// Opening the comparison on the largest maze's replay: the step-0 picture, the run through this
// program's passes for who found whom, and the three searches.
void CompareOpen(benchmark::State& State) {
    TSearchReplay Replay = ReplayOfLargest(false);
    for (auto _ : State) {
        const Clock::time_point Begin = Clock::now();
        const TComparison Comparison(Replay);
        State.SetIterationTime(std::chrono::duration<double>(Clock::now() - Begin).count());
    }
}

// A move of the comparison from one step to another, given from its last step L and this
// program's passes N.
struct TCompareMove {
    const char* Name = "";
    long long (*From)(long long L, long long N) = nullptr;
    long long (*To)(long long L, long long N) = nullptr;
};

const TCompareMove CompareMoves[]{
    {"FirstToLast", [](long long, long long) { return 0LL; },
     [](long long L, long long) { return L; }},
    {"LastToFirst", [](long long L, long long) { return L; },
     [](long long, long long) { return 0LL; }},
    {"LastToMiddle", [](long long L, long long) { return L; },
     [](long long L, long long) { return L / 2; }},
    // To this program's last pass, every pass of its replay run again.
    {"FirstToGreedyLastPass", [](long long, long long) { return 0LL; },
     [](long long, long long N) { return N; }},
    {"LastToGreedyPassBeforeLast", [](long long L, long long) { return L; },
     [](long long, long long N) { return N - 1; }},
};

// Moving all four panels of the comparison on the largest maze: the shared replay's move and
// every panel's points at the new step, as each panel draws them.
void CompareSeek(benchmark::State& State, const TCompareMove& Move) {
    TSearchReplay Replay = ReplayOfLargest(false);
    TComparison Comparison(Replay);
    const long long L = Comparison.LastStep();
    const long long N = Replay.Passes();
    TComparison::TPanelPoints Points;
    std::size_t Shown = 0;
    for (auto _ : State) {
        Comparison.Seek(Move.From(L, N));
        const Clock::time_point Begin = Clock::now();
        Comparison.Seek(Move.To(L, N));
        Shown = 0;
        for (std::size_t Panel = 0; Panel < 4; ++Panel) {
            Comparison.PanelPoints(Panel, Points);
            Shown += Points.Taken.size() + Points.Waiting.size();
        }
        State.SetIterationTime(std::chrono::duration<double>(Clock::now() - Begin).count());
    }
    State.counters["last_step"] = static_cast<double>(L);
    State.counters["points_shown"] = static_cast<double>(Shown);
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

// The variants timed on every picture, as Button1Click/<picture>/<variant>.
struct TVariant {
    const char* Name = "";
    void (*Run)(benchmark::State&, const TBenchPicture&) = nullptr;
};

const TVariant Variants[]{
    // The search drawing on TRasterCanvas, as in the window.
    {"Raster", WithDrawing<TPathSearch>},
    // The same search reading the same picture and drawing nothing: the search's own share.
    {"ReadOnly", WithoutDrawing},
    // The frozen search with one scan per lookup, on the raster surface.
    {"PerLookup", WithDrawing<TPerLookupSearch>},
    // The memory floor of the passes' scans of ClosedList.
    {"ScanFloor", ScanFloor},
    // The click as the window runs it, keeping what the replay needs.
    {"Replayable", Replayable},
    // The same with the undo history on: the click as the program runs it.
    {"Undoable", Undoable},
};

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
    std::vector<TBenchPicture> Pictures = BenchPictures();
    Pictures.insert(Pictures.end(), ScaledMazes().begin(), ScaledMazes().end());
    for (const TBenchPicture& Picture : Pictures) {
        for (const TVariant& Variant : Variants) {
            benchmark::RegisterBenchmark(
                ("Button1Click/" + Picture.Name + "/" + Variant.Name).c_str(), Variant.Run, Picture)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark(("RestorePicture/" + Picture.Name).c_str(), RestorePicture,
                                     Picture)
            ->Unit(benchmark::kMicrosecond);
    }
    const std::string Largest = ScaledMazes().back().Name;
    for (const TMove& Move : Moves) {
        benchmark::RegisterBenchmark(("ReplaySeek/" + Largest + "/" + Move.Name).c_str(),
                                     ReplaySeek, Move)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark(("SecondClick/" + Largest).c_str(), SecondClick)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Undo/" + Largest).c_str(), UndoRedo, true)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Redo/" + Largest).c_str(), UndoRedo, false)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("ReplayOpen/" + Largest).c_str(), ReplayOpen)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("CountingSearches/" + Largest).c_str(), CountingSearches)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("CompareOpen/" + Largest).c_str(), CompareOpen)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    for (const TCompareMove& Move : CompareMoves) {
        benchmark::RegisterBenchmark(("CompareSeek/" + Largest + "/" + Move.Name).c_str(),
                                     CompareSeek, Move)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

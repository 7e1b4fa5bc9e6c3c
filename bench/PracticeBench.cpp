// What practising costs on the 3840 x 2160 maze, at the pass before its last, where ClosedList is
// nearly at its longest and the pass tests all eight neighbours: judging answers and giving their
// reasons against one "Search" click on the raster surface (the counter raster_clicks), and
// revealing the pass once its link is judged right against the replay's own step to it
// (Practise/.../Step).
#include "Practice.h"
#include "PreparedPictures.h"
#include "SearchReplay.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The largest maze's replay at the step before the pass asked, and the answers the benchmarks
// give.
struct TPassAsked {
    TPassAsked()
        : Replay(ReplayOfLargest(false))
        , Asked(Replay.Passes() - 1) {
        Replay.Seek(Asked - 1);
        Taken = *ComingTaken(Replay);
        Link = LinkOf(Replay, Taken)->Point;
        // Farther off than every point the search found: each list scanned to its end.
        NotFound = {-3000, -3000};
        Start = Replay.ptStart();
    }

    TSearchReplay Replay;
    long long Asked = 0; // the pass asked about
    TPoint Taken;
    TPoint Link;
    TPoint NotFound;
    TPoint Start;
};

// Judges four answers, one of each question's right and wrong, with their reasons: the point
// taken, a point never found, the link and the start, taken but not next to it.
void Judge(benchmark::State& State) {
    const double Click = RasterClickSeconds(ScaledMazes().back());
    TPassAsked Pass;
    double Seconds = 0;
    for (auto _ : State) {
        const Clock::time_point Begin = Clock::now();
        for (const TPoint Answer : {Pass.Taken, Pass.NotFound}) {
            benchmark::DoNotOptimize(JudgeTaken(Pass.Replay, Answer));
        }
        for (const TPoint Answer : {Pass.Link, Pass.Start}) {
            benchmark::DoNotOptimize(JudgeLink(Pass.Replay, Pass.Taken, Answer));
        }
        const double Took = std::chrono::duration<double>(Clock::now() - Begin).count() / 4;
        State.SetIterationTime(Took);
        Seconds += Took;
    }
    State.counters["raster_click_us"] = Click * 1e6;
    State.counters["raster_clicks"] =
        State.iterations() ? Seconds / static_cast<double>(State.iterations()) / Click : 0;
    State.counters["closed"] = static_cast<double>(Pass.Replay.ClosedList().size());
}

// The pass revealed once its link is judged right: the replay stepped to it and the round told.
// Each iteration also times the replay's own step to the same pass right before, from the same
// step after the same judging, and reports the reveal over it as over_step, so that the load of
// the machine and what ran before fall on both alike.
void Reveal(benchmark::State& State) {
    TPassAsked Pass;
    TPractice Round(Pass.Replay);
    double Revealing = 0;
    double Stepping = 0;
    for (auto _ : State) {
        Pass.Replay.Seek(Pass.Asked - 1);
        Round.Followed();
        // The same judging before the step as before the reveal, so that both start alike.
        benchmark::DoNotOptimize(JudgeTaken(Pass.Replay, Pass.Taken));
        benchmark::DoNotOptimize(JudgeLink(Pass.Replay, Pass.Taken, Pass.Link));
        Clock::time_point Begin = Clock::now();
        Pass.Replay.Seek(Pass.Asked);
        Stepping += std::chrono::duration<double>(Clock::now() - Begin).count();
        Pass.Replay.Seek(Pass.Asked - 1);
        Round.Followed();
        Round.AskNext();
        Round.Answer(Pass.Taken);
        Round.Answer(Pass.Link);
        Begin = Clock::now();
        Pass.Replay.Seek(Round.AskedPass());
        Round.Followed();
        const double Took = std::chrono::duration<double>(Clock::now() - Begin).count();
        State.SetIterationTime(Took);
        Revealing += Took;
    }
    const double Iterations = std::max<double>(1, static_cast<double>(State.iterations()));
    State.counters["step_us"] = Stepping / Iterations * 1e6;
    State.counters["over_step"] = Stepping > 0 ? Revealing / Stepping : 0;
}

// The replay's own step to the same pass, as Next pass makes it without practice.
void Step(benchmark::State& State) {
    TPassAsked Pass;
    for (auto _ : State) {
        Pass.Replay.Seek(Pass.Asked - 1);
        const Clock::time_point Begin = Clock::now();
        Pass.Replay.Seek(Pass.Asked);
        State.SetIterationTime(std::chrono::duration<double>(Clock::now() - Begin).count());
    }
}

// Registered beside the click benchmarks that main() registers, in microseconds of wall time.
const bool Registered = [] {
    const std::string Maze = ScaledMazes().back().Name;
    benchmark::RegisterBenchmark(("Practise/" + Maze + "/Judge").c_str(), Judge)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    // Each iteration first goes back a segment, untimed, which costs far more than what is
    // timed: a fixed count keeps the run short.
    for (benchmark::internal::Benchmark* Each :
         {benchmark::RegisterBenchmark(("Practise/" + Maze + "/Reveal").c_str(), Reveal),
          benchmark::RegisterBenchmark(("Practise/" + Maze + "/Step").c_str(), Step)}) {
        Each->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
    }
    return true;
}();

} // namespace

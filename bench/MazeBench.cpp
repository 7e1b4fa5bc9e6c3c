// Times making the maze `gridpath --maze 3840x2160` makes (MakeMaze with the default seed, before
// the file is written) as a multiple of that maze's "Search" click on the raster surface (the
// counter raster_clicks), which it must stay within.
#include "Maze.h"
#include "RasterClick.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr QSize LargeWindow(3840, 2160);
constexpr std::uint32_t DefaultSeed = 1;

// The click on the maze, timed once.
double LargeMazeClickSeconds() {
    static const double Seconds = [] {
        const std::optional<TMaze> Maze = MakeMaze(LargeWindow, {}, DefaultSeed);
        return RasterClickSeconds(Maze->Picture, Maze->Fields.ptStart, Maze->Fields.ptEnd);
    }();
    return Seconds;
}

void MakeLargeMaze(benchmark::State& State) {
    using Clock = std::chrono::steady_clock;
    double Total = 0;
    for (auto _ : State) {
        const Clock::time_point Begin = Clock::now();
        const std::optional<TMaze> Maze = MakeMaze(LargeWindow, {}, DefaultSeed);
        const double Seconds = std::chrono::duration<double>(Clock::now() - Begin).count();
        benchmark::DoNotOptimize(Maze->Picture.Picture().constBits());
        Total += Seconds;
        State.SetIterationTime(Seconds);
    }
    State.counters["raster_clicks"] =
        Total / static_cast<double>(State.iterations()) / LargeMazeClickSeconds();
    State.counters["click_ms"] = LargeMazeClickSeconds() * 1000;
}

// Registered beside the click benchmarks that main() registers, in milliseconds of wall time.
const bool Registered = [] {
    benchmark::RegisterBenchmark("MakeMaze/3840x2160", MakeLargeMaze)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

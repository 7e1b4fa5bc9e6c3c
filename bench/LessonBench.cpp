// Times `gridpath --search` as whole processes: the 3840 x 2160 maze's scene against its budget
// (an empty Qt application started the same way, run alternately with it, plus one Raster click
// and 1.2 times Qt's PNG writer and reader on that picture), and 200 scenes of 1280 x 720 in one
// call on 1 core against 4, as threads of one process and as 4 processes of 50 files each.
#include "FormLayout.h"
#include "PathSearch.h"
#include "Pictures.h"
#include "PreparedPictures.h"
#include "RasterCanvas.h"
#include "SceneFile.h"
#include "UnsearchedScene.h"

#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point Begin) {
    return std::chrono::duration<double>(Clock::now() - Begin).count();
}

// The processors this process may run on, in order.
std::vector<int> OwnProcessors() {
    cpu_set_t Set;
    CPU_ZERO(&Set);
    std::vector<int> Processors;
    if (sched_getaffinity(0, sizeof Set, &Set) == 0) {
        for (int c = 0; c < CPU_SETSIZE; ++c) {
            if (CPU_ISSET(c, &Set)) {
                Processors.push_back(c);
            }
        }
    }
    return Processors;
}

// Starts Arguments (the program first) on the processors Cores of OwnProcessors, which it
// inherits from the thread that starts it; its process id, or -1.
pid_t Start(const QStringList& Arguments, const std::vector<int>& Cores) {
    cpu_set_t Before;
    sched_getaffinity(0, sizeof Before, &Before);
    cpu_set_t Chosen;
    CPU_ZERO(&Chosen);
    for (const int c : Cores) {
        CPU_SET(c, &Chosen);
    }
    sched_setaffinity(0, sizeof Chosen, &Chosen);
    std::vector<std::string> Strings;
    for (const QString& Argument : Arguments) {
        Strings.push_back(Argument.toStdString());
    }
    std::vector<char*> Argv;
    for (std::string& String : Strings) {
        Argv.push_back(String.data());
    }
    Argv.push_back(nullptr);
    pid_t Child = -1;
    if (posix_spawn(&Child, Argv[0], nullptr, nullptr, Argv.data(), environ) != 0) {
        Child = -1;
    }
    sched_setaffinity(0, sizeof Before, &Before);
    return Child;
}

// Waits for Child; whether it ended with status 0.
bool Ended(pid_t Child) {
    int Status = 0;
    return Child > 0 && waitpid(Child, &Status, 0) == Child && WIFEXITED(Status) &&
           WEXITSTATUS(Status) == 0;
}

// Runs Arguments to its end on Cores; its time in seconds, or a negative one when it failed.
double RunSeconds(const QStringList& Arguments, const std::vector<int>& Cores) {
    const Clock::time_point Begin = Clock::now();
    return Ended(Start(Arguments, Cores)) ? SecondsSince(Begin) : -1;
}

// Picture saved as a scene before its search at Path, or the benchmark stops saying why.
void SaveUnsearched(const TBenchPicture& Picture, const QString& Path) {
    if (const auto Error = SaveUnsearchedScene(Picture, Path)) {
        qFatal("%s", qPrintable(Error->Message));
    }
}

// The median of Runs runs of Step, in seconds.
template <class StepFn> double MedianSeconds(int Runs, StepFn&& Step) {
    std::vector<double> Times;
    for (int i = 0; i < Runs; ++i) {
        const Clock::time_point Begin = Clock::now();
        Step();
        Times.push_back(SecondsSince(Begin));
    }
    std::sort(Times.begin(), Times.end());
    return Times[Times.size() / 2];
}

// --search of the largest maze's scene, one core, alternating with the empty application; the
// budget's parts are timed once beforehand.
void SearchLargestMaze(benchmark::State& State) {
    const TBenchPicture& Maze = ScaledMazes().back();
    QTemporaryDir Folder;
    const QString Input = Folder.filePath("maze.png");
    const QString Output = Folder.filePath("out.png");
    SaveUnsearched(Maze, Input);
    const double Click = RasterClickSeconds(Maze);
    const QImage Searched = SearchedOnce(Maze).Picture();
    const QString Written = Folder.filePath("qt.png");
    const double Writer = MedianSeconds(5, [&] { QImageWriter(Written, "png").write(Searched); });
    const double Reader =
        MedianSeconds(5, [&] { benchmark::DoNotOptimize(QImageReader(Input).read().constBits()); });
    const std::vector<int> Core{OwnProcessors().back()};
    const QStringList Search{GRIDPATH_BIN, "--search", Input, "-o", Output};
    const QStringList Empty{EMPTY_APPLICATION_BIN};
    double EmptyTotal = 0;
    double SearchTotal = 0;
    for (auto _ : State) {
        const double EmptyStart = RunSeconds(Empty, Core);
        const double Run = RunSeconds(Search, Core);
        if (EmptyStart < 0 || Run < 0) {
            State.SkipWithError("a process failed");
            return;
        }
        EmptyTotal += EmptyStart;
        SearchTotal += Run;
        State.SetIterationTime(Run);
    }
    const auto Count = static_cast<double>(State.iterations());
    const double Budget = EmptyTotal / Count + Click + 1.2 * Writer + 1.2 * Reader;
    State.counters["empty_ms"] = 1e3 * EmptyTotal / Count;
    State.counters["click_ms"] = 1e3 * Click;
    State.counters["writer_ms"] = 1e3 * Writer;
    State.counters["reader_ms"] = 1e3 * Reader;
    State.counters["budget_ms"] = 1e3 * Budget;
    State.counters["of_budget"] = SearchTotal / Count / Budget;
}

// 200 scenes of 1280 x 720 in one call: on one core, on four as threads of one process, and on
// four as four processes of 50 files, one core each, run alternately; the time is the threads'.
void SearchManyScenes(benchmark::State& State) {
    constexpr int Scenes = 200;
    constexpr int Cores = 4;
    const std::vector<int> Own = OwnProcessors();
    if (Own.size() < Cores) {
        State.SkipWithError("fewer than 4 processors");
        return;
    }
    const std::vector<int> Four(Own.end() - Cores, Own.end());
    QTemporaryDir Folder;
    QDir(Folder.path()).mkdir("out");
    SaveUnsearched(SerpentineMaze({1280, 720}), Folder.filePath("scene-000.png"));
    QStringList Files;
    for (int i = 0; i < Scenes; ++i) {
        Files << Folder.filePath(QStringLiteral("scene-%1.png").arg(i, 3, 10, QLatin1Char('0')));
        if (i > 0) {
            QFile::copy(Files.front(), Files.back());
        }
    }
    const QStringList Out{"--output-dir", Folder.filePath("out")};
    const QStringList All = QStringList{GRIDPATH_BIN, "--search"} + Files + Out;
    double OneTotal = 0;
    double ThreadsTotal = 0;
    double ProcessesTotal = 0;
    for (auto _ : State) {
        const double One = RunSeconds(All, {Four.front()});
        const double Threads = RunSeconds(All, Four);
        const Clock::time_point Begin = Clock::now();
        std::vector<pid_t> Children;
        for (int p = 0; p < Cores; ++p) {
            const QStringList Share = Files.mid(p * Scenes / Cores, Scenes / Cores);
            Children.push_back(
                Start(QStringList{GRIDPATH_BIN, "--search"} + Share + Out, {Four[p]}));
        }
        bool bAll = true;
        for (const pid_t Child : Children) {
            bAll = Ended(Child) && bAll;
        }
        const double Processes = SecondsSince(Begin);
        if (One < 0 || Threads < 0 || !bAll) {
            State.SkipWithError("a process failed");
            return;
        }
        OneTotal += One;
        ThreadsTotal += Threads;
        ProcessesTotal += Processes;
        State.SetIterationTime(Threads);
    }
    State.counters["one_core_s"] = OneTotal / static_cast<double>(State.iterations());
    State.counters["threads_s"] = ThreadsTotal / static_cast<double>(State.iterations());
    State.counters["processes_s"] = ProcessesTotal / static_cast<double>(State.iterations());
    State.counters["threads_speedup"] = OneTotal / ThreadsTotal;
    State.counters["processes_speedup"] = OneTotal / ProcessesTotal;
}

} // namespace

BENCHMARK(SearchLargestMaze)
    ->Name("SearchCommand/Maze3840x2160")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK(SearchManyScenes)
    ->Name("SearchCommand/Scenes1280x720x200")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

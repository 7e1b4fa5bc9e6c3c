// Times saving and opening the scene file of the largest serpentine maze after its search, beside
// Qt's own PNG writer and reader on the same picture, each also as a multiple of that maze's
// "Search" click on the raster surface (the counter raster_clicks); and opening two hostile PNGs,
// the IDAT bomb and a 100 MiB text chunk, the latter beside a floor of reading its bytes and
// computing their checksums once (bench/OpenPeakProbe.cpp gives the peak memory of each open, one
// file a process).
#include "PathSearch.h"
#include "Pictures.h"
#include "PreparedPictures.h"
#include "RasterCanvas.h"
#include "RasterClick.h"
#include "SceneFile.h"
#include "SceneFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point Begin) {
    return std::chrono::duration<double>(Clock::now() - Begin).count();
}

// The largest maze after its search, its fields, and a folder for the files.
struct TLargestScene {
    TLargestScene() {
        ClickSeconds = RasterClickSeconds(ScaledMazes().back());
        SceneFile = Folder.filePath("scene.png");
        if (const auto Error = SaveSceneFile(SceneFile, Scene.Picture, Scene.State)) {
            qFatal("%s", qPrintable(Error->Message));
        }
    }

    TMazeScene Scene = LargestMazeScene();
    double ClickSeconds = 0;
    QTemporaryDir Folder;
    QString SceneFile;
};

const TLargestScene& Largest() {
    static const TLargestScene Scene;
    return Scene;
}

// Runs Step once per iteration and reports its time as a multiple of the click, and the size of
// File after it.
void TimeSteps(benchmark::State& State, const std::function<void()>& Step, const QString& File) {
    double Total = 0;
    for (auto _ : State) {
        const Clock::time_point Begin = Clock::now();
        Step();
        const double Seconds = SecondsSince(Begin);
        Total += Seconds;
        State.SetIterationTime(Seconds);
    }
    State.counters["raster_clicks"] =
        Total / static_cast<double>(State.iterations()) / Largest().ClickSeconds;
    State.counters["file_MiB"] = static_cast<double>(QFileInfo(File).size()) / (1024.0 * 1024.0);
}

void SaveScene(benchmark::State& State) {
    const QString File = Largest().Folder.filePath("saved.png");
    TimeSteps(
        State,
        [&] {
            if (SaveSceneFile(File, Largest().Scene.Picture, Largest().Scene.State)) {
                State.SkipWithError("the save failed");
            }
        },
        File);
}

// Qt's PNG writer alone on the same picture at a quality, which it maps to zlib's levels: 100 is
// its fastest setting (level 0, the pixels stored as they are), 89 the fastest that compresses
// (level 1), -1 its default. Qt 6.4's writer takes no compression setting of its own.
void QtWriter(benchmark::State& State) {
    const QString File = Largest().Folder.filePath("qt.png");
    const int Quality = static_cast<int>(State.range(0));
    TimeSteps(
        State,
        [&] {
            QImageWriter Writer(File, "png");
            Writer.setQuality(Quality);
            if (!Writer.write(Largest().Scene.Picture)) {
                State.SkipWithError("the write failed");
            }
        },
        File);
}

void OpenScene(benchmark::State& State) {
    TimeSteps(
        State,
        [&] {
            const auto Opened = OpenSceneFile(Largest().SceneFile);
            if (!std::holds_alternative<TOpenedScene>(Opened)) {
                State.SkipWithError("the open failed");
            }
            benchmark::DoNotOptimize(std::get<TOpenedScene>(Opened).Picture.constBits());
        },
        Largest().SceneFile);
}

// Qt's reader alone on the same file.
void QtReader(benchmark::State& State) {
    TimeSteps(
        State,
        [&] {
            QImageReader Reader(Largest().SceneFile);
            const QImage Image = Reader.read();
            if (Image.isNull()) {
                State.SkipWithError("the read failed");
            }
            benchmark::DoNotOptimize(Image.constBits());
        },
        Largest().SceneFile);
}

// A hostile file written once into the largest scene's folder.
QString HostileFile(const char* FileName, const QByteArray& Bytes) {
    const QString Path = Largest().Folder.filePath(QLatin1String(FileName));
    WriteBenchFile(Path, Bytes);
    return Path;
}

const QString& BombFile() {
    static const QString Path = HostileFile("bomb.png", BenchIdatBomb());
    return Path;
}

const QString& LongTextFile() {
    static const QString Path = HostileFile("long-text.png", BenchLongText());
    return Path;
}

// Opening File, which must open.
void OpenHostile(benchmark::State& State, const QString& File) {
    TimeSteps(
        State,
        [&] {
            const auto Opened = OpenSceneFile(File);
            if (!std::holds_alternative<TOpenedScene>(Opened)) {
                State.SkipWithError("the open failed");
            }
        },
        File);
}

void OpenBomb(benchmark::State& State) {
    OpenHostile(State, BombFile());
}

void OpenLongText(benchmark::State& State) {
    OpenHostile(State, LongTextFile());
}

// The floor for the long text chunk: reading the file's bytes and computing their checksums once.
void ReadAndChecksum(benchmark::State& State) {
    TimeSteps(
        State,
        [&] {
            QFile File(LongTextFile());
            if (!File.open(QIODevice::ReadOnly)) {
                State.SkipWithError("the read failed");
            }
            const QByteArray Bytes = File.readAll();
            uLong Crc = crc32(0L, Z_NULL, 0);
            for (qsizetype At = 0; At < Bytes.size(); At += 1 << 30) {
                Crc = crc32(Crc, reinterpret_cast<const Bytef*>(Bytes.constData() + At),
                            static_cast<uInt>(std::min<qsizetype>(Bytes.size() - At, 1 << 30)));
            }
            benchmark::DoNotOptimize(Crc);
        },
        LongTextFile());
}

// Registered beside the click benchmarks that main() registers, in milliseconds of wall time.
const bool Registered = [] {
    const std::string Maze = ScaledMazes().back().Name;
    for (benchmark::internal::Benchmark* Each :
         {benchmark::RegisterBenchmark(("SaveScene/" + Maze + "/Scene").c_str(), SaveScene),
          benchmark::RegisterBenchmark(("SaveScene/" + Maze + "/QtWriter").c_str(), QtWriter)
              ->ArgName("quality")
              ->Arg(100)
              ->Arg(89)
              ->Arg(-1),
          benchmark::RegisterBenchmark(("OpenScene/" + Maze + "/Scene").c_str(), OpenScene),
          benchmark::RegisterBenchmark(("OpenScene/" + Maze + "/QtReader").c_str(), QtReader),
          benchmark::RegisterBenchmark("OpenHostile/IdatBomb/Scene", OpenBomb),
          benchmark::RegisterBenchmark("OpenHostile/LongText/Scene", OpenLongText),
          benchmark::RegisterBenchmark("OpenHostile/LongText/ReadAndChecksum", ReadAndChecksum)}) {
        Each->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

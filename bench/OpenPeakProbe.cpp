// Peak memory for opening one file, one file a process: `open_peak_probe --write FOLDER` writes
// the files the scene benchmarks open (maze.png, the largest maze's scene; bomb.png, the IDAT
// bomb; long-text.png, a 100 MiB text chunk), and `open_peak_probe FILE` opens FILE and prints the
// process's peak resident memory (getrusage's ru_maxrss) before and after, the growth, and the
// margin: the growth less the file's bytes and the RGB32 picture's.
#include "SceneFile.h"
#include "SceneFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The process's peak resident memory so far, in bytes.
qint64 PeakBytes() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return qint64{Usage.ru_maxrss} * 1024;
}

double MiB(qint64 Bytes) {
    return static_cast<double>(Bytes) / (1024.0 * 1024.0);
}

int WriteFiles(const QString& Folder) {
    const QDir Dir(Folder);
    const TMazeScene Maze = LargestMazeScene();
    if (const auto Error = SaveSceneFile(Dir.filePath("maze.png"), Maze.Picture, Maze.State)) {
        std::fprintf(stderr, "%s\n", qPrintable(Error->Message));
        return 1;
    }
    WriteBenchFile(Dir.filePath("bomb.png"), BenchIdatBomb());
    WriteBenchFile(Dir.filePath("long-text.png"), BenchLongText());
    return 0;
}

int Probe(const QString& FileName) {
    const qint64 FileBytes = QFileInfo(FileName).size();
    const qint64 Before = PeakBytes();
    const auto Opened = OpenSceneFile(FileName);
    const qint64 After = PeakBytes();
    if (const auto* Error = std::get_if<TSceneError>(&Opened)) {
        std::fprintf(stderr, "%s\n", qPrintable(Error->Message));
        return 1;
    }
    const QImage& Picture = std::get<TOpenedScene>(Opened).Picture;
    const qint64 PictureBytes = Picture.sizeInBytes();
    std::printf("%s: file %.2f MiB, picture %d x %d %.2f MiB; peak before %.2f MiB, after %.2f "
                "MiB; growth %.2f MiB, margin %.2f MiB\n",
                qPrintable(QFileInfo(FileName).fileName()), MiB(FileBytes), Picture.width(),
                Picture.height(), MiB(PictureBytes), MiB(Before), MiB(After), MiB(After - Before),
                MiB(After - Before - FileBytes - PictureBytes));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // the maze's fonts need a platform, not a screen
    }
    QGuiApplication App(argc, argv);
    const QStringList Arguments = App.arguments();
    if (Arguments.size() == 3 && Arguments[1] == QLatin1String("--write")) {
        return WriteFiles(Arguments[2]);
    }
    if (Arguments.size() == 2) {
        return Probe(Arguments[1]);
    }
    std::fprintf(stderr, "usage: open_peak_probe --write FOLDER | open_peak_probe FILE\n");
    return 2;
}

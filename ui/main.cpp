#include "Application.h"
#include "CommandLine.h"
#include "LessonScene.h"
#include "MazeFile.h"
#include "OffscreenArguments.h"
#include "SearchJob.h"
#include "Unit1.h"
#include "WindowSystem.h"
#include "Worksheet.h"

#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace {

// Reads the command line before the window system is reached, so that whatever ends at once
// (--help, --version, a usage error) needs no display. The reading application object gets a
// copy of argv: it may take its own options out, which the window's application object must see.
TCommandLine ReadArguments(int argc, char* argv[]) {
    std::vector<char*> Copy(argv, argv + argc + 1);
    int CopyCount = argc;
    const QCoreApplication Reader(CopyCount, Copy.data());
    return ReadCommandLine(QCoreApplication::arguments());
}

// Runs Work, a command that opens no window, on Qt's offscreen platform whatever else the
// environment or the arguments name (a later -platform wins), so that it needs no display and
// draws its labels in the fonts the window draws them in; what it says goes to standard error, and
// its status is the program's.
int WithoutWindow(int argc, char* argv[], const std::function<TJobOutcome()>& Work) {
    TOffscreenArguments Arguments(argc, argv);
    const QGuiApplication Application(Arguments.Count(), Arguments.Values());
    const TJobOutcome Outcome = Work();
    for (const QString& Line : Outcome.Said) {
        std::fputs(QStringLiteral("gridpath: %1\n").arg(Line).toLocal8Bit().constData(), stderr);
    }
    return Outcome.Status;
}

// Searches Order's scene as --search does and writes its worksheet and answer key.
TJobOutcome WriteSceneWorksheet(const TWorksheetOrder& Order) {
    auto Searched = SearchSceneFile(Order.Scene, Order.Places);
    if (const auto* Error = std::get_if<TSceneError>(&Searched)) {
        return {{Error->Message}, 1};
    }
    TLessonScene& Scene = *std::get<std::unique_ptr<TLessonScene>>(Searched);
    TJobOutcome Outcome;
    if (!Scene.Note().isEmpty()) {
        Outcome.Said.append(Scene.Note());
    }
    if (const auto Error =
            WriteWorksheet(Scene.Replay(), Order.Passes, Order.Sheet, Order.Answers)) {
        Outcome.Said.append(*Error);
        Outcome.Status = 1;
    }
    return Outcome;
}

} // namespace

int main(int argc, char* argv[]) {
    TApplication::NameProgram();
    const TCommandLine Command = ReadArguments(argc, argv);
    if (Command.ExitStatus) {
        return *Command.ExitStatus;
    }
    if (Command.Search) {
        return WithoutWindow(argc, argv, [&Job = *Command.Search] { return RunSearchJob(Job); });
    }
    if (Command.Worksheet) {
        return WithoutWindow(argc, argv,
                             [&Order = *Command.Worksheet] { return WriteSceneWorksheet(Order); });
    }
    if (Command.Maze) {
        return WithoutWindow(argc, argv, [&Order = *Command.Maze]() -> TJobOutcome {
            if (const auto Error = WriteMazeScene(Order.Output, Order.WindowSize, Order.Seed)) {
                return {{Error->Message}, 1};
            }
            return {{}, 0};
        });
    }
    if (const QString Why = MissingDisplay(Command.Platform); !Why.isEmpty()) {
        SayNoDisplay(Why);
        return 1;
    }
    std::optional<TWindowSystemGuard> Guard(std::in_place, Command.Platform);
    TApplication Application(argc, argv);
    Guard.reset();
    int Status = 0;
    {
        TForm1 Form1;
        Form1.show();
        if (!Command.FileName.isEmpty()) {
            // Once the window is up, so that a message about the file shows over it.
            QTimer::singleShot(0, &Form1,
                               [&Form1, File = Command.FileName, bPractise = Command.bPractise] {
                                   if (bPractise) {
                                       Form1.PractiseOn(File);
                                   } else {
                                       Form1.OpenFile(File);
                                   }
                               });
        }
        Status = Application.exec();
    }
    // Qt 6.4's Wayland platform can hang for ever in QApplication's destructor: stopping its event
    // threads, one may leave a read of the connection prepared and never cancelled, on which the
    // other then waits. The window and everything of the program's own are gone by now, so the
    // process ends here rather than risk a program that never ends after its window was closed.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(Status);
    }
    return Status;
}

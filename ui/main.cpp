#include "Application.h"
#include "CommandLine.h"
#include "Unit1.h"
#include "WindowSystem.h"

#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>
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

} // namespace

int main(int argc, char* argv[]) {
    TApplication::NameProgram();
    const TCommandLine Command = ReadArguments(argc, argv);
    if (Command.ExitStatus) {
        return *Command.ExitStatus;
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

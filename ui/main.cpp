#include "Application.h"
#include "CommandLine.h"
#include "Unit1.h"

#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    // --help and --version show no window: the offscreen platform lets them print where no
    // display can be reached (a terminal over ssh, a build machine).
    if (bOnlyPrints(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
    TApplication Application(argc, argv);
    int Status = 0;
    if (const TCommandLine Command = ReadCommandLine(QCoreApplication::arguments());
        Command.ExitStatus) {
        Status = *Command.ExitStatus;
    } else {
        TForm1 Form1;
        Form1.show();
        if (!Command.FileName.isEmpty()) {
            // Once the window is up, so that a message about the file shows over it.
            QTimer::singleShot(0, &Form1,
                               [&Form1, File = Command.FileName] { Form1.OpenFile(File); });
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

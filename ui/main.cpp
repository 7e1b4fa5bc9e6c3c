#include "Application.h"
#include "Unit1.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    TApplication Application(argc, argv);
    int Status = 0;
    {
        TForm1 Form1;
        Form1.show();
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

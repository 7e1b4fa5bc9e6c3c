#pragma once

#include "BlockedCloses.h"

#include <QApplication>
#include <exception>

// The application object. Its default handler shows an exception that escapes an event handler,
// and the message loop goes on.
class TApplication : public QApplication {
public:
    // Initialises the application object under the program's name and version.
    TApplication(int& argc, char** argv);

    // Gives the application objects, this one and the one that reads the command line before
    // it, the program's name and version.
    static void NameProgram();

    // The default handler: shows Error's message in a modal box captioned with the application's
    // name, with an error icon and one OK button, and returns once the user has dismissed it.
    static void ShowException(const std::exception& Error);

    // Delivers Event; a std::exception escaping its handler is shown by ShowException, and the
    // event then counts as not handled. Anything else passes on.
    bool notify(QObject* Receiver, QEvent* Event) override;

private:
    // A window closed while a modal box blocks it closes once the box is gone.
    TBlockedCloses BlockedCloses;
};

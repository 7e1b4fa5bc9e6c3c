#pragma once

#include <QString>

// Whether the window can be had where the program was started, and the words for when it cannot.

// Why no window can be opened, when that is plain before the application object exists: no
// platform is chosen (Platform, the -platform option's, is empty and QT_QPA_PLATFORM unset) and
// neither DISPLAY nor WAYLAND_DISPLAY is set. Empty when a window may be had.
QString MissingDisplay(const QString& Platform);

// Prints on standard error that there is no display to open the window on, and Why.
void SayNoDisplay(const QString& Why);

// While one exists, a window system that cannot be reached as the application object starts (a
// display that cannot be opened, a platform that cannot be loaded) ends the program with status
// 1 and SayNoDisplay's words, instead of Qt's abort. Platform is the -platform option's.
class TWindowSystemGuard {
public:
    explicit TWindowSystemGuard(const QString& Platform);
    ~TWindowSystemGuard();
    TWindowSystemGuard(const TWindowSystemGuard&) = delete;
    TWindowSystemGuard& operator=(const TWindowSystemGuard&) = delete;
};

#pragma once

#include "FormLayout.h"
#include "PathSearch.h"
#include "RasterCanvas.h"

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <functional>

// What the tests that drive the real program on a display server share: commands they run, the
// picture the window must show, drawn in-process, and the comparison with the screen.

// Runs Program to its end and gives its standard output; empty, with a warning, if it failed.
QByteArray RunCommand(const QString& Program, const QStringList& Arguments, int TimeoutMs = 10000);

// The picture the program must show after the same input, drawn in-process.
struct TReferenceWindow {
    TRasterCanvas Canvas{FormLayout::ClientSize};
    TPathSearch Search{Canvas};

    TReferenceWindow();
    // Draws a marker disc of Colour around P, as a press in a marker mode does.
    void Disc(QPoint P, TColor Colour);
};

// Pixels that differ between the screen and the reference, outside the two controls; all of them
// when Shown is not the client area's size (no screenshot at all, for instance).
int ScreenDifferences(const QImage& Shown, const QImage& Expected);

// Waits up to five seconds until Screenshot shows Expected; gives the last screenshot.
QImage WaitForPicture(const std::function<QImage()>& Screenshot, const QImage& Expected);

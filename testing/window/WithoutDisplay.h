#pragma once

#include <QString>
#include <QStringList>

// What a run of a program gave.
struct TProgramRun {
    int Status = -1; // -1 when it did not end by itself in time
    QString Out;
    QString Err; // without Qt's own note on a runtime folder it had to choose
};

// Runs Program with Arguments in Folder as a user at a terminal without a display runs it:
// neither DISPLAY nor WAYLAND_DISPLAY set, no platform chosen.
TProgramRun RunWithoutDisplay(const QString& Program, const QStringList& Arguments,
                              const QString& Folder);

// The names in Folder, hidden ones too, sorted.
QStringList FilesIn(const QString& Folder);

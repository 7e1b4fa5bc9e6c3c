#pragma once

#include "SearchJob.h"
#include "WorksheetFacts.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// What --maze asks for: a maze scene written to a file, with no window.
struct TMazeOrder {
    QSize WindowSize;
    std::uint32_t Seed = 1;
    QString Output;
};

// What --worksheet asks for: the worksheet of one scene's search, and its answer key, written as
// PDF files with no window.
struct TWorksheetOrder {
    QString Scene;
    QString Sheet;
    QString Answers; // empty for no answer key
    int Passes = DefaultWorksheetPasses;
    TMarkerPlaces Places;
};

// What the program's command line asks for.
struct TCommandLine {
    // Set when the program ends at once with this status, what it had to print printed.
    std::optional<int> ExitStatus = std::nullopt;
    // The file to open in the window as it opens; empty for none.
    QString FileName = {};
    // The platform named with the toolkit's -platform option; empty when none was named.
    QString Platform = {};
    // --practise: the file searched and practised on in the replay window once it opened.
    bool bPractise = false;
    // Set when --maze asks for a maze scene instead of the window.
    std::optional<TMazeOrder> Maze = std::nullopt;
    // Set for --search: the files to search without a window and what to write of each.
    std::optional<TSearchJob> Search = std::nullopt;
    // Set for --worksheet: the scene to search and the worksheet to write of it.
    std::optional<TWorksheetOrder> Worksheet = std::nullopt;
};

// Reads Arguments (the program's name first, then the arguments as main has them, the toolkit's
// own options still among them, which are passed over: the application object takes them later).
// --help and --version print to standard output and end with status 0; an unknown option, more
// than one file for the window, --practise without exactly one file or with a command that opens
// no window, or a misused option of a command that opens no window (--search and its own, --maze
// and its own) prints why and a usage line to standard error and ends with status 2. "--" ends the
// options: what follows is a file, whatever its name. --maze WIDTHxHEIGHT [--seed N] -o OUT asks
// for a maze scene; a size or seed out of range, or the options without each other, is a usage
// error naming the value. SCENE --worksheet OUT [--answers KEY] [--passes N] [--start X,Y]
// [--end X,Y] asks for a worksheet; --answers or --passes without --worksheet, --worksheet beside
// --search or --maze, or with other than one SCENE, is a usage error. Needs a QCoreApplication and
// no display.
TCommandLine ReadCommandLine(const QStringList& Arguments);

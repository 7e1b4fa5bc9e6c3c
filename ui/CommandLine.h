#pragma once

#include "SearchJob.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the program's command line asks for.
struct TCommandLine {
    // Set when the program ends at once with this status, what it had to print printed.
    std::optional<int> ExitStatus;
    // The file to open in the window as it opens; empty for none.
    QString FileName;
    // The platform named with the toolkit's -platform option; empty when none was named.
    QString Platform;
    // Set for --search: the files to search without a window and what to write of each.
    std::optional<TSearchJob> Search;
};

// Reads Arguments (the program's name first, then the arguments as main has them, the toolkit's
// own options still among them, which are passed over: the application object takes them later).
// --help and --version print to standard output and end with status 0; an unknown option, more
// than one file for the window or a misused option of a command that opens no window (--search
// and its own) prints why and a usage line to standard error and ends with status 2. "--" ends the
// options: what follows is a file, whatever its name. Needs a QCoreApplication and no display.
TCommandLine ReadCommandLine(const QStringList& Arguments);

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the program's command line asks for.
struct TCommandLine {
    // Set when the program ends at once with this status, what it had to print printed.
    std::optional<int> ExitStatus;
    // The file to open in the window as it opens; empty for none.
    QString FileName;
};

// Reads Arguments (the program's name first, the toolkit's own options already taken out).
// --help and --version print to standard output and end with status 0; an unknown option or more
// than one file prints a usage line to standard error and ends with status 2.
TCommandLine ReadCommandLine(const QStringList& Arguments);
// Whether the raw arguments (argc and argv as main has them) ask for --help or --version, which
// print and end at once: the program then needs no display, however it was started.
bool bOnlyPrints(int argc, const char* const* argv);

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
    // The platform named with the toolkit's -platform option; empty when none was named.
    QString Platform;
    // --practise: the file searched and practised on in the replay window once it opened.
    bool bPractise = false;
};

// Reads Arguments (the program's name first, then the arguments as main has them, the toolkit's
// own options still among them, which are passed over: the application object takes them later).
// --help and --version print to standard output and end with status 0; an unknown option, more
// than one file, or --practise without exactly one file prints a usage line to standard error and
// ends with status 2. "--" ends the options: what follows is a file, whatever its name. Needs a
// QCoreApplication and no display.
TCommandLine ReadCommandLine(const QStringList& Arguments);

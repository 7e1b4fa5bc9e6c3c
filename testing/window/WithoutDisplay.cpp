/*
 * Runs a program as a child process whose environment is the caller's own minus the display
 * variables, waits for it to end and hands back its exit code and output as text; a second
 * function lists a folder's entries.
 */
#include "WithoutDisplay.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

TProgramRun RunWithoutDisplay(const QString& Program, const QStringList& Arguments,
                              const QString& Folder) {
    QProcess Process;
    QProcessEnvironment Bare = QProcessEnvironment::systemEnvironment();
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        Bare.remove(QString::fromLatin1(Name));
    }
    Process.setProcessEnvironment(Bare);
    Process.setWorkingDirectory(Folder);
    Process.start(Program, Arguments);
    // A program that cannot start, runs past 120000 ms or crashes gives the default result, Status
    // -1 with both texts empty, and whatever it printed is dropped.
    if (!Process.waitForFinished(120000) || Process.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    QString Err = QString::fromLocal8Bit(Process.readAllStandardError());
    // Qt's own note on a runtime folder it had to choose is not the program's.
    Err.remove(QRegularExpression(QStringLiteral("^QStandardPaths: .*\n"),
                                  QRegularExpression::MultilineOption));
    return {Process.exitCode(), QString::fromLocal8Bit(Process.readAllStandardOutput()), Err};
}

QStringList FilesIn(const QString& Folder) {
    return QDir(Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

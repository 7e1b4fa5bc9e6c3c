#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace {

void Print(std::FILE* Stream, const QString& Text) {
    std::fputs(Text.toLocal8Bit().constData(), Stream);
    std::fflush(Stream);
}

TCommandLine Usage(const QString& Why) {
    Print(stderr,
          QStringLiteral("gridpath: %1\nUsage: gridpath [--help] [--version] [FILE]\n").arg(Why));
    return {2, {}};
}

} // namespace

TCommandLine ReadCommandLine(const QStringList& Arguments) {
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Learn how a greedy best-first search finds a route round walls you draw."));
    const QCommandLineOption Help = Parser.addHelpOption();
    const QCommandLineOption Version = Parser.addVersionOption();
    Parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A scene saved with Ctrl+S, or any image, to open as the picture."),
        QStringLiteral("[FILE]"));
    if (!Parser.parse(Arguments)) {
        return Usage(Parser.errorText());
    }
    if (Parser.isSet(Help) || Parser.isSet(QStringLiteral("help-all"))) {
        Print(stdout, Parser.helpText());
        return {0, {}};
    }
    if (Parser.isSet(Version)) {
        Print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion()));
        return {0, {}};
    }
    const QStringList Files = Parser.positionalArguments();
    if (Files.size() > 1) {
        return Usage(QStringLiteral("one file at most, not %1").arg(Files.size()));
    }
    return {std::nullopt, Files.value(0)};
}

#include "CommandLine.h"

#include "FileWords.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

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
    Parser.addPositionalArgument(QStringLiteral("FILE"), FileArgumentText(),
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

bool bOnlyPrints(int argc, const char* const* argv) {
    // The names QCommandLineParser gives its help and version options; the toolkit's own options
    // are not taken out yet here, so the arguments cannot be parsed whole.
    static constexpr const char* PrintOptions[] = {"-h",         "--help", "-?",
                                                   "--help-all", "-v",     "--version"};
    for (int i = 1; i < argc; ++i) {
        for (const char* Option : PrintOptions) {
            if (std::strcmp(argv[i], Option) == 0) {
                return true;
            }
        }
    }
    return false;
}

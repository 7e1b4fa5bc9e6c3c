#include "CommandLine.h"

#include "FileWords.h"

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
    return {2, {}, {}};
}

// The options Qt 6's application objects (QCoreApplication, QGuiApplication and its X11 platform,
// QApplication) take out of the arguments, named with one dash; Qt takes each with two dashes
// too, and wherever it stands, "--" not stopping it. They are read here before any of those
// objects exists, so that a usage error or --help needs no display; each is passed over with the
// value it takes, and left in the arguments for Qt, so that it works as before. A file whose name
// is one of them is named as ./NAME.
struct TToolkitOption {
    const char* Name;
    bool bTakesValue;
};
constexpr TToolkitOption ToolkitOptions[] = {
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-geometry", true},
    {"-qwindowtitle", true},
    {"-title", true},
    {"-qwindowicon", true},
    {"-icon", true},
    {"-session", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-display", true},
    {"-name", true},
    {"-visual", true},
    {"-reverse", false},
    {"-widgetcount", false},
    {"-testability", false},
    {"-sync", false},
    {"-nograb", false},
    {"-dograb", false},
};
// Options Qt takes with their value after "=" in the same argument.
constexpr const char* ToolkitPrefixes[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

// The option Argument names as Qt reads it: a second leading dash dropped.
QString AsQtReadsIt(const QString& Argument) {
    return Argument.startsWith(QLatin1String("--")) ? Argument.mid(1) : Argument;
}

} // namespace

TCommandLine ReadCommandLine(const QStringList& Arguments) {
    QStringList Own = Arguments.mid(0, 1);
    QString Platform;
    for (qsizetype i = 1; i < Arguments.size(); ++i) {
        const QString Option = AsQtReadsIt(Arguments[i]);
        const auto Toolkit = std::find_if(
            std::begin(ToolkitOptions), std::end(ToolkitOptions),
            [&Option](const TToolkitOption& Known) { return Option == QLatin1String(Known.Name); });
        if (Toolkit != std::end(ToolkitOptions)) {
            if (Toolkit->bTakesValue && i + 1 < Arguments.size()) {
                ++i;
                if (Option == QLatin1String("-platform")) {
                    Platform = Arguments[i];
                }
            }
            continue;
        }
        if (std::any_of(std::begin(ToolkitPrefixes), std::end(ToolkitPrefixes),
                        [&Option](const char* Prefix) {
                            return Option.startsWith(QLatin1String(Prefix));
                        })) {
            continue;
        }
        Own.append(Arguments[i]);
    }

    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Learn how a greedy best-first search finds a route round walls you draw."));
    const QCommandLineOption Help = Parser.addHelpOption();
    const QCommandLineOption Version = Parser.addVersionOption();
    const QCommandLineOption Practise(
        QStringLiteral("practise"),
        QStringLiteral("Open FILE, search it and practise on the search in the replay window: "
                       "predict each pass before it is shown."));
    Parser.addOption(Practise);
    Parser.addPositionalArgument(QStringLiteral("FILE"), FileArgumentText(),
                                 QStringLiteral("[FILE]"));
    if (!Parser.parse(Own)) {
        return Usage(Parser.errorText());
    }
    if (Parser.isSet(Help) || Parser.isSet(QStringLiteral("help-all"))) {
        Print(stdout, Parser.helpText());
        return {0, {}, {}};
    }
    if (Parser.isSet(Version)) {
        Print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion()));
        return {0, {}, {}};
    }
    const QStringList Files = Parser.positionalArguments();
    if (Files.size() > 1) {
        return Usage(QStringLiteral("one file at most, not %1").arg(Files.size()));
    }
    if (Parser.isSet(Practise) && Files.size() != 1) {
        return Usage(QStringLiteral("--practise takes one file"));
    }
    return {std::nullopt, Files.value(0), Platform, Parser.isSet(Practise)};
}

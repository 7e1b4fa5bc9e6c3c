/*
 * Turns the program's arguments into one TCommandLine: a job for one of the commands without a
 * window, a file for the window, or an exit status once help, version or an error is printed.
 * ReadCommandLine first sets the toolkit's options aside, then has QCommandLineParser parse the
 * rest, and answers help and version before it looks for options that clash. It then takes the
 * commands in turn, worksheet, search and maze, each with a reader that fills its order or says
 * why it cannot. The readers for search and worksheet hand back that reason as text, which
 * ReadCommandLine passes to Usage with the command's own usage line. The option sets hand out
 * pointers to their members, and these pointers also tell one option from another.
 */
#include "CommandLine.h"

#include "FileWords.h"
#include "MazeFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QPoint>
#include <cstdio>
#include <utility>
#include <variant>
#include <vector>

namespace {

void Print(std::FILE* Stream, const QString& Text) {
    // The converted bytes are a temporary that lives until the end of this statement, so the
    // pointer to them must not be kept.
    std::fputs(Text.toLocal8Bit().constData(), Stream);
    // Output to a pipe or file is buffered; flushing puts the text out before the caller goes on
    // to end the program.
    std::fflush(Stream);
}

// The usage lines, one for each way the program is started.
const QString WindowUsage = QStringLiteral("gridpath [--help] [--version] [FILE]");
const QString SearchUsage =
    QStringLiteral("gridpath --search FILE... (-o OUT | --output-dir DIR) [--start X,Y] "
                   "[--end X,Y] [--json | --json-only] [--steps LIST]");
const QString MazeUsage = QStringLiteral("gridpath --maze WIDTHxHEIGHT [--seed N] -o OUT");
const QString WorksheetUsage =
    QStringLiteral("gridpath SCENE --worksheet OUT.pdf [--answers KEY.pdf] [--passes N]");

TCommandLine Usage(const QString& Why, const QString& Line = WindowUsage) {
    // Both texts go in with one call of arg, so a "%2" within Why, which may quote what the user
    // typed, is not taken for a place to fill.
    Print(stderr, QStringLiteral("gridpath: %1\nUsage: %2\n").arg(Why, Line));
    // The values go by position: status 2, no file, no platform, no practice. A member put before
    // ExitStatus in TCommandLine would take the 2 instead. The members after these keep their
    // defaults, so no order is set.
    return {2, {}, {}, {}};
}

// The options of the search without a window. Each command that opens no window has such a set,
// the option that names the command first, and a reading of its own (ReadSearchJob).
struct TSearchOptions {
    // Has no value name, so it is a bare switch: the files are positional arguments and may stand
    // before or after it.
    QCommandLineOption Search{QStringLiteral("search"),
                              QStringLiteral("Search each FILE without a window, save its scene.")};
    // Shared with --maze, which writes its one scene there.
    QCommandLineOption Output{{QStringLiteral("o"), QStringLiteral("output")},
                              QStringLiteral("Write the one FILE's outputs, or the maze, as OUT."),
                              QStringLiteral("OUT")};
    QCommandLineOption OutputDir{QStringLiteral("output-dir"),
                                 QStringLiteral("Write each FILE's outputs into DIR, named after "
                                                "it."),
                                 QStringLiteral("DIR")};
    QCommandLineOption Start{QStringLiteral("start"),
                             QStringLiteral("Place the start first, as a click at X,Y does."),
                             QStringLiteral("X,Y")};
    QCommandLineOption End{QStringLiteral("end"),
                           QStringLiteral("Place the end, as a click at X,Y does."),
                           QStringLiteral("X,Y")};
    QCommandLineOption Json{
        QStringLiteral("json"),
        QStringLiteral("Write the search's record as JSON beside the picture.")};
    QCommandLineOption JsonOnly{QStringLiteral("json-only"),
                                QStringLiteral("Write the search's record as JSON, no picture.")};
    QCommandLineOption Steps{
        QStringLiteral("steps"),
        QStringLiteral("Write the replay's picture at steps LIST (0,1,5,end)."),
        QStringLiteral("LIST")};

    // Every option that only --search takes.
    std::vector<const QCommandLineOption*> OwnOptions() const {
        // The pointers lead into this object and are good only while it lives. ReadCommandLine and
        // ReadWorksheetOrder compare them with the address of a member to let single options
        // through, so they must be taken from the same object. A new option of the search belongs
        // in this list: from here it is both registered with the parser and refused where --search
        // is missing.
        return {&Output, &OutputDir, &Start, &End, &Json, &JsonOnly, &Steps};
    }
    // Makes Parser read them all, --search first.
    void AddTo(QCommandLineParser& Parser) const {
        Parser.addOption(Search);
        for (const QCommandLineOption* Option : OwnOptions()) {
            Parser.addOption(*Option);
        }
    }
};

// The options of the worksheet, --worksheet first; --start and --end are the search's.
struct TWorksheetOptions {
    // Takes the sheet's file as its value, unlike --search; the scene is the positional argument.
    // In "a.png --worksheet b.pdf" the scene is a.png and the sheet b.pdf.
    QCommandLineOption Worksheet{
        QStringLiteral("worksheet"),
        QStringLiteral("Write the one SCENE's worksheet as the PDF OUT.pdf."),
        QStringLiteral("OUT.pdf")};
    QCommandLineOption Answers{QStringLiteral("answers"),
                               QStringLiteral("Write the worksheet's answer key as KEY.pdf."),
                               QStringLiteral("KEY.pdf")};
    QCommandLineOption Passes{QStringLiteral("passes"),
                              QStringLiteral("The passes the worksheet asks about (default 8)."),
                              QStringLiteral("N")};

    // Every option that only --worksheet takes.
    std::vector<const QCommandLineOption*> OwnOptions() const { return {&Answers, &Passes}; }
    // Makes Parser read them all, --worksheet first.
    void AddTo(QCommandLineParser& Parser) const {
        Parser.addOption(Worksheet);
        for (const QCommandLineOption* Option : OwnOptions()) {
            Parser.addOption(*Option);
        }
    }
};

// Text's two integers "X,Y" as a client position; none when it is not two integers.
std::optional<QPoint> ClientPosition(const QString& Text) {
    // "3,4" gives two parts. An empty text gives one empty part and "1,2,3" gives three, so both
    // are refused by the count.
    const QStringList Parts = Text.split(QLatin1Char(','));
    if (Parts.size() != 2) {
        return std::nullopt;
    }
    bool bX = false;
    bool bY = false;
    const int X = Parts[0].toInt(&bX);
    const int Y = Parts[1].toInt(&bY);
    // toInt passes over white space round a number, so the comparison with the trimmed part is
    // what refuses "3, 4". Negative numbers pass: "-5,10" is the point (-5, 10).
    if (!bX || !bY || Parts[0].trimmed() != Parts[0] || Parts[1].trimmed() != Parts[1]) {
        return std::nullopt;
    }
    return QPoint(X, Y);
}

// The option's first name as the user types it.
QString Spelled(const QCommandLineOption& Option) {
    // The first name in the option's declaration counts: Output lists "o" before "output", so
    // messages call it "-o", while "steps" becomes "--steps".
    const QString Name = Option.names().constFirst();
    return (Name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + Name;
}

// Reads --start and --end into Places; why one is not two integers, or nothing.
std::optional<QString> ReadPlaces(const QCommandLineParser& Parser, const TSearchOptions& Options,
                                  TMarkerPlaces& Places) {
    // Each option is paired with the place it fills, the start first, so with both wrong the start
    // is the one reported. An option that is not given leaves its place as it was.
    for (const auto& [Option, Place] :
         {std::pair{&Options.Start, &Places.Start}, std::pair{&Options.End, &Places.End}}) {
        if (Parser.isSet(*Option)) {
            const QString Value = Parser.value(*Option);
            *Place = ClientPosition(Value);
            // The place is empty here only because the text was refused, and the caller then drops
            // the whole order. A returned text means failure, so callers test for a value to find
            // an error.
            if (!*Place) {
                return QStringLiteral("%1 takes X,Y, two integers, not \"%2\"")
                    .arg(Spelled(*Option), Value);
            }
        }
    }
    return std::nullopt;
}

// The job --search asks for, or why it is misused.
std::variant<TSearchJob, QString> ReadSearchJob(const QCommandLineParser& Parser,
                                                const TSearchOptions& Options) {
    TSearchJob Job;
    Job.Files = Parser.positionalArguments();
    if (Job.Files.isEmpty()) {
        return QStringLiteral("--search needs at least one FILE");
    }
    const bool bOutput = Parser.isSet(Options.Output);
    const bool bOutputDir = Parser.isSet(Options.OutputDir);
    // Equal means both or neither, and bOutput then tells which. Past this point exactly one of
    // the two is given, which the branches below rely on.
    if (bOutput == bOutputDir) {
        return bOutput ? QStringLiteral("-o and --output-dir cannot both be given")
                       : QStringLiteral("--search needs -o OUT or --output-dir DIR");
    }
    if (bOutput) {
        Job.Output = Parser.value(Options.Output);
        if (Job.Files.size() > 1) {
            return QStringLiteral("-o names the outputs of one FILE, not of %1: use --output-dir")
                .arg(Job.Files.size());
        }
        // The parser accepts an empty value, as from -o "", so isSet alone does not prove there is
        // a name.
        if (Job.Output.isEmpty()) {
            return QStringLiteral("-o needs a file name");
        }
    } else {
        Job.OutputDir = Parser.value(Options.OutputDir);
        if (Job.OutputDir.isEmpty()) {
            return QStringLiteral("--output-dir needs a folder name");
        }
    }
    if (const auto Why = ReadPlaces(Parser, Options, Job.Places)) {
        return *Why;
    }
    if (Parser.isSet(Options.Json) && Parser.isSet(Options.JsonOnly)) {
        return QStringLiteral("--json and --json-only cannot both be given");
    }
    // --json gives record and picture, --json-only the record alone, neither the picture alone.
    // With both refused above, at least one of the two flags is true in each case.
    Job.bJson = Parser.isSet(Options.Json) || Parser.isSet(Options.JsonOnly);
    Job.bPicture = !Parser.isSet(Options.JsonOnly);
    if (Parser.isSet(Options.Steps)) {
        const QString Value = Parser.value(Options.Steps);
        const auto Steps = ParseStepList(Value);
        if (!Steps) {
            return QStringLiteral("--steps takes step numbers from 0 and \"end\", separated by "
                                  "commas, not \"%1\"")
                .arg(Value);
        }
        Job.Steps = *Steps;
    }
    // Asked last, since it works from the finished job. The stems themselves are not kept; only a
    // text in their place, the reason they cannot be had, matters here.
    if (const auto Stems = OutputStems(Job); const auto* Clash = std::get_if<QString>(&Stems)) {
        return *Clash;
    }
    return Job;
}

// The worksheet --worksheet asks for, or why it is misused: the search's options other than the
// markers' places are.
std::variant<TWorksheetOrder, QString> ReadWorksheetOrder(const QCommandLineParser& Parser,
                                                          const TWorksheetOptions& Options,
                                                          const TSearchOptions& Search) {
    for (const QCommandLineOption* Option : Search.OwnOptions()) {
        // Compares addresses, not names: Search must be the very object whose OwnOptions is being
        // walked, or --start and --end would be refused too.
        if (Option != &Search.Start && Option != &Search.End && Parser.isSet(*Option)) {
            return QStringLiteral("%1 does not go with --worksheet").arg(Spelled(*Option));
        }
    }
    TWorksheetOrder Order;
    const QStringList Scenes = Parser.positionalArguments();
    if (Scenes.size() != 1) {
        return QStringLiteral("--worksheet needs one SCENE, not %1").arg(Scenes.size());
    }
    Order.Scene = Scenes.front();
    Order.Sheet = Parser.value(Options.Worksheet);
    if (Order.Sheet.isEmpty()) {
        return QStringLiteral("--worksheet needs a file name");
    }
    if (Parser.isSet(Options.Answers)) {
        // Order.Answers stays empty unless --answers is given, and empty means no key; so an empty
        // name given by the user must be an error, or the key would silently be left out.
        Order.Answers = Parser.value(Options.Answers);
        if (Order.Answers.isEmpty()) {
            return QStringLiteral("--answers needs a file name");
        }
    }
    if (Parser.isSet(Options.Passes)) {
        const QString Value = Parser.value(Options.Passes);
        bool bNumber = false;
        Order.Passes = Value.toInt(&bNumber);
        // The order of the tests matters: an empty Value fails as a number first, so front() is
        // never called on it. The digit test refuses what toInt would take, such as "+8" or " 8";
        // "0" falls to the lower bound.
        if (!bNumber || Order.Passes < 1 || !Value.front().isDigit()) {
            return QStringLiteral("--passes takes a whole number from 1, not \"%1\"").arg(Value);
        }
    }
    if (const auto Why = ReadPlaces(Parser, Search, Order.Places)) {
        return *Why;
    }
    return Order;
}

// The options Qt 6's application objects (QCoreApplication, QGuiApplication and its X11 platform,
// QApplication) take out of the arguments, named with one dash; Qt takes each with two dashes
// too, and wherever it stands, "--" not stopping it. They are read here before any of those
// objects exists, so that a usage error or --help needs no display; each is passed over with the
// value it takes, and left in the arguments for Qt, so that it works as before. A file whose name
// is one of them is named as ./NAME.
struct TToolkitOption {
    const char* Name;
    // Whether the next argument is the option's value. A switch wrongly marked true would swallow
    // what follows it: "-reverse a.png" would lose the file.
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

// The --maze order the parsed options give, or the usage error in them.
TCommandLine MazeOrder(const QCommandLineParser& Parser, const QCommandLineOption& Maze,
                       const QCommandLineOption& Seed, const QCommandLineOption& Output,
                       const QStringList& Files, const QString& Platform) {
    // Size, seed, output and stray files are checked in this order, and the first that fails is
    // the one reported.
    TMazeOrder Order;
    const QString Size = Parser.value(Maze);
    if (const std::optional<QSize> Window = MazeWindowSize(Size)) {
        Order.WindowSize = *Window;
    } else {
        return Usage(
            QStringLiteral("the window size \"%1\" is not WIDTHxHEIGHT from %2x%3 to %4x%5")
                .arg(Size)
                .arg(SmallestMazeWindow.width())
                .arg(SmallestMazeWindow.height())
                .arg(LargestMazeWindow.width())
                .arg(LargestMazeWindow.height()),
            MazeUsage);
    }
    // Without --seed this is the option's default text "1", so the same check covers both cases.
    const QString SeedText = Parser.value(Seed);
    bool bNumber = false;
    Order.Seed = SeedText.toUInt(&bNumber);
    // toUInt reports failure above the 32-bit range, so 4294967295 passes and 4294967296 does not.
    // It would accept a leading plus, which is refused here.
    if (!bNumber || SeedText.startsWith(QLatin1Char('+'))) {
        return Usage(QStringLiteral("the seed \"%1\" is not a whole number from 0 to 4294967295")
                         .arg(SeedText),
                     MazeUsage);
    }
    // values lists each -o given, where value would give just the last, so a second -o is caught
    // instead of replacing the first. With none the list is empty, and front() is not reached.
    const QStringList Outputs = Parser.values(Output);
    if (Outputs.size() != 1 || Outputs.front().isEmpty()) {
        return Usage(QStringLiteral("--maze writes one file, named with -o OUT"), MazeUsage);
    }
    if (!Files.isEmpty()) {
        return Usage(
            QStringLiteral("--maze opens no file, but was given \"%1\"").arg(Files.front()),
            MazeUsage);
    }
    Order.Output = Outputs.front();
    return {.Platform = Platform, .Maze = Order};
}

// The option Argument names as Qt reads it: a second leading dash dropped.
QString AsQtReadsIt(const QString& Argument) {
    // "--platform" becomes "-platform", which the table holds; "-platform" stays as it is. A bare
    // "--" becomes "-", matches no entry and so reaches the parser, which needs it to end the
    // options.
    return Argument.startsWith(QLatin1String("--")) ? Argument.mid(1) : Argument;
}

} // namespace

TCommandLine ReadCommandLine(const QStringList& Arguments) {
    // The parser takes the first entry for the program's name and reads options from the second
    // on, so the name must stay in front.
    QStringList Own = Arguments.mid(0, 1);
    QString Platform;
    for (qsizetype i = 1; i < Arguments.size(); ++i) {
        const QString Option = AsQtReadsIt(Arguments[i]);
        const auto Toolkit = std::find_if(
            std::begin(ToolkitOptions), std::end(ToolkitOptions),
            [&Option](const TToolkitOption& Known) { return Option == QLatin1String(Known.Name); });
        if (Toolkit != std::end(ToolkitOptions)) {
            // Steps over the value as well, so that it is not read as a file: "gridpath -platform
            // offscreen a.png" leaves "gridpath a.png" and sets Platform to "offscreen". As the
            // last argument the option has no value to step over. If -platform is repeated, the
            // last value stands.
            if (Toolkit->bTakesValue && i + 1 < Arguments.size()) {
                ++i;
                if (Option == QLatin1String("-platform")) {
                    Platform = Arguments[i];
                }
            }
            continue;
        }
        // The value is part of the same argument here, as in "-style=fusion", so the argument
        // after it is kept.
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
    // Must outlive the checks below, which use pointers to its members.
    const TSearchOptions Search;
    Search.AddTo(Parser);
    const TWorksheetOptions Worksheet;
    Worksheet.AddTo(Parser);
    const QCommandLineOption Practise(
        QStringLiteral("practise"),
        QStringLiteral("Open FILE, search it and practise on the search in the replay window: "
                       "predict each pass before it is shown."));
    Parser.addOption(Practise);
    // Serves the help text only; the parser itself accepts any number of files, and the checks
    // below limit them for each command.
    Parser.addPositionalArgument(QStringLiteral("FILE"), FileArgumentText(),
                                 QStringLiteral("[FILE]"));
    const QCommandLineOption Maze(
        QStringLiteral("maze"),
        QStringLiteral("Write a maze scene for this window size to -o's file."),
        QStringLiteral("WIDTHxHEIGHT"));
    const QCommandLineOption Seed(
        QStringLiteral("seed"),
        QStringLiteral("The maze's seed, 0 to 4294967295 (1 when none given)."),
        QStringLiteral("N"), QStringLiteral("1"));
    Parser.addOptions({Maze, Seed});
    // parse only reports an error, where process would print and end the program by itself; the
    // caller is to get a status instead.
    if (!Parser.parse(Own)) {
        return Usage(Parser.errorText());
    }
    // Comes before the checks for clashing options, so help is given whatever else is asked, but
    // after parsing, so an unknown option beside --help is still an error. addHelpOption adds
    // --help-all too, which is looked up by name as only --help is returned.
    if (Parser.isSet(Help) || Parser.isSet(QStringLiteral("help-all"))) {
        Print(stdout, Parser.helpText());
        return {0, {}, {}, {}};
    }
    if (Parser.isSet(Version)) {
        Print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion()));
        return {0, {}, {}, {}};
    }
    if (Parser.isSet(Search.Search) && Parser.isSet(Maze)) {
        return Usage(QStringLiteral("--search and --maze cannot both be given"));
    }
    // Practice needs the window, which no such command opens.
    const bool bPractise = Parser.isSet(Practise);
    for (const QCommandLineOption* Command : {&Search.Search, &Maze, &Worksheet.Worksheet}) {
        if (bPractise && Parser.isSet(*Command)) {
            return Usage(
                QStringLiteral("--practise and %1 cannot both be given").arg(Spelled(*Command)));
        }
    }
    if (Parser.isSet(Worksheet.Worksheet)) {
        // Seed has a default value, but isSet is true only for an option the user gave, so a plain
        // worksheet command is not refused here.
        for (const QCommandLineOption* Other : {&Search.Search, &Maze, &Seed}) {
            if (Parser.isSet(*Other)) {
                return Usage(
                    QStringLiteral("--worksheet and %1 cannot both be given").arg(Spelled(*Other)),
                    WorksheetUsage);
            }
        }
        auto Order = ReadWorksheetOrder(Parser, Worksheet, Search);
        if (const auto* Why = std::get_if<QString>(&Order)) {
            return Usage(*Why, WorksheetUsage);
        }
        return {.Platform = Platform, .Worksheet = std::get<TWorksheetOrder>(std::move(Order))};
    }
    // Reached only without --worksheet, so any option of its own is out of place, whichever
    // command is given.
    for (const QCommandLineOption* Option : Worksheet.OwnOptions()) {
        if (Parser.isSet(*Option)) {
            return Usage(QStringLiteral("%1 needs --worksheet").arg(Spelled(*Option)),
                         WorksheetUsage);
        }
    }
    if (Parser.isSet(Search.Search)) {
        auto Job = ReadSearchJob(Parser, Search);
        if (const auto* Why = std::get_if<QString>(&Job)) {
            return Usage(*Why, SearchUsage);
        }
        return {.Platform = Platform, .Search = std::get<TSearchJob>(std::move(Job))};
    }
    const QStringList Files = Parser.positionalArguments();
    if (Parser.isSet(Maze)) {
        for (const QCommandLineOption* Option : Search.OwnOptions()) {
            // -o is the one option of the search that the maze shares; MazeOrder checks it.
            if (Option != &Search.Output && Parser.isSet(*Option)) {
                return Usage(QStringLiteral("%1 needs --search").arg(Spelled(*Option)),
                             SearchUsage);
            }
        }
        return MazeOrder(Parser, Maze, Seed, Search.Output, Files, Platform);
    }
    // Asked before the loop below, whose message would name only --search as the command that -o
    // needs.
    if (Parser.isSet(Search.Output)) {
        return Usage(QStringLiteral("-o goes with --search or --maze"), SearchUsage);
    }
    for (const QCommandLineOption* Option : Search.OwnOptions()) {
        if (Parser.isSet(*Option)) {
            return Usage(QStringLiteral("%1 needs --search").arg(Spelled(*Option)), SearchUsage);
        }
    }
    if (Parser.isSet(Seed)) {
        return Usage(QStringLiteral("--seed goes with --maze"), MazeUsage);
    }
    if (Files.size() > 1) {
        return Usage(QStringLiteral("one file at most, not %1").arg(Files.size()));
    }
    // More than one file is already refused, so this catches --practise with none.
    if (bPractise && Files.size() != 1) {
        return Usage(QStringLiteral("--practise takes one file"));
    }
    // value(0) gives an empty string when the list is empty, where front() would need an entry; an
    // empty FileName means that no file is opened.
    return {.FileName = Files.value(0), .Platform = Platform, .bPractise = bPractise};
}

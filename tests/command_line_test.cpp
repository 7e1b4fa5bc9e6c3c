// The program's command line, run as a user runs it: what it prints where, and its exit status.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// Starts the gridpath program as a child process once for each data row and checks that it ends by
// itself with the expected exit status, standard output and standard error. The data method builds
// the rows, each holding arguments, a status, two regular expressions and the display settings. Qt
// Test pairs it by name with the method that runs the program and calls it first, and that method
// fetches the row's values by column name. Rows share no state, because each run gets its own
// process.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void endsAtOnce_data();
    void endsAtOnce();
};

// Each row streams its values in the order the columns are added here, so a column inserted or
// moved means changing every row. An empty pattern is a check too: matched whole, it demands that
// the stream stayed empty.
void CommandLineTest::endsAtOnce_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");      // a pattern standard output matches whole
    QTest::addColumn<QString>("errorOutput"); // a pattern standard error matches whole
    QTest::addColumn<bool>("withoutDisplay"); // run with no display and no platform chosen
    QTest::addColumn<QString>("display");     // without a display: DISPLAY set to this, if any

    // A dot does not match a line break, so the first part allows exactly one line of reason
    // before the usage line. The square brackets are escaped because they stand for themselves.
    const QString Usage = QStringLiteral("gridpath: .*\nUsage: gridpath \\[--help\\] "
                                         "\\[--version\\] \\[FILE\\]\n");
    const QString NoDisplay = QStringLiteral("gridpath: there is no display to open the window on: "
                                             "neither DISPLAY nor WAYLAND_DISPLAY is set\n");
    // Each (.*\n)* skips any number of whole lines, so the pattern fixes only that --version is
    // listed before FILE, not what else the help says. \S* lets a path stand before the program's
    // name.
    const QString Help = QStringLiteral("Usage: \\S*gridpath \\[options\\] \\[FILE\\]\n(.*\n)*"
                                        ".*--version.*\n(.*\n)*.*FILE.*\n(.*\n)*");
    QTest::newRow("--help prints the options")
        << QStringList{"--help"} << 0 << Help << "" << false << QString();
    QTest::newRow("-h is --help") << QStringList{"-h"} << 0 << Help << "" << false << QString();
    QTest::newRow("--help-all is --help too")
        << QStringList{"--help-all"} << 0 << Help << "" << false << QString();
    // The version is escaped because its dots would otherwise match any character.
    QTest::newRow("--version prints the version")
        << QStringList{"--version"} << 0
        << QStringLiteral("gridpath %1\n").arg(QRegularExpression::escape(GRIDPATH_VERSION)) << ""
        << false << QString();
    QTest::newRow("an unknown option is a usage error")
        << QStringList{"--frobnicate"} << 2 << "" << Usage << false << QString();
    QTest::newRow("an unknown short option is a usage error")
        << QStringList{"-q", "scene.png"} << 2 << "" << Usage << false << QString();
    QTest::newRow("two files are a usage error")
        << QStringList{"one.png", "two.png"} << 2 << "" << Usage << false << QString();
    QTest::newRow("--practise without a file is a usage error")
        << QStringList{"--practise"} << 2 << "" << Usage << false << QString();
    QTest::newRow("--practise with two files is a usage error")
        << QStringList{"--practise", "one.png", "two.png"} << 2 << "" << Usage << false
        << QString();
    // The same arguments as an earlier row, now without a display: the usage error must be
    // reported before the program needs a window.
    QTest::newRow("--practise's usage error needs no display")
        << QStringList{"--practise"} << 2 << "" << Usage << true << QString();
    QTest::newRow("help wins over a file")
        << QStringList{"scene.png", "--help"} << 0 << Help << "" << false << QString();
    QTest::newRow("--help needs no display")
        << QStringList{"--help"} << 0 << Help << "" << true << QString();
    // --maze's usage errors name what is wrong, and need no display either.
    const auto UsageSaying = [](const QString& Why, const QString& Line) {
        // Both texts are escaped, as they are plain words and not patterns: unescaped, "[--seed
        // N]" would match a single character out of that set.
        return QStringLiteral("gridpath: ") + QRegularExpression::escape(Why) +
               QStringLiteral("\nUsage: ") + QRegularExpression::escape(Line) +
               QStringLiteral("\n");
    };
    const auto MazeUsage = [&UsageSaying](const QString& Why) {
        return UsageSaying(Why, QStringLiteral("gridpath --maze WIDTHxHEIGHT [--seed N] -o OUT"));
    };
    // This and the next text start with the quote that closes the rejected value. A row puts the
    // opening in front: "the window size \"239x240" and this give: the window size "239x240" is
    // not WIDTHxHEIGHT from 240x240 to 7680x4320.
    const QString SizeRange = QStringLiteral("\" is not WIDTHxHEIGHT from 240x240 to 7680x4320");
    const QString SeedRange = QStringLiteral("\" is not a whole number from 0 to 4294967295");
    // The height 240 is just allowed and the width is one too small, so only the width can cause
    // the error.
    QTest::newRow("--maze narrower than 240 is a usage error")
        << QStringList{"--maze", "239x240", "-o", "maze.png"} << 2 << ""
        << MazeUsage(QStringLiteral("the window size \"239x240") + SizeRange) << true << QString();
    // The other end of the range: 7680 is the greatest width allowed, and 4321 is one more than
    // the greatest height.
    QTest::newRow("--maze higher than 4320 is a usage error")
        << QStringList{"--maze", "7680x4321", "-o", "maze.png"} << 2 << ""
        << MazeUsage(QStringLiteral("the window size \"7680x4321") + SizeRange) << true
        << QString();
    QTest::newRow("--maze with no size in it is a usage error")
        << QStringList{"--maze", "large", "-o", "maze.png"} << 2 << ""
        << MazeUsage(QStringLiteral("the window size \"large") + SizeRange) << true << QString();
    // 4294967296 is 2^32, one above the greatest seed. Cut to 32 bits it would become 0, a valid
    // seed, so this row catches a silent wrap.
    QTest::newRow("--seed beyond 32 bits is a usage error")
        << QStringList{"--maze", "680x441", "--seed", "4294967296", "-o", "maze.png"} << 2 << ""
        << MazeUsage(QStringLiteral("the seed \"4294967296") + SeedRange) << true << QString();
    // The equals sign keeps -1 in the same argument as its option, so it cannot be taken for an
    // option of its own.
    QTest::newRow("a negative --seed is a usage error")
        << QStringList{"--maze", "680x441", "--seed=-1", "-o", "maze.png"} << 2 << ""
        << MazeUsage(QStringLiteral("the seed \"-1") + SeedRange) << true << QString();
    QTest::newRow("--maze without -o is a usage error")
        << QStringList{"--maze", "680x441"} << 2 << ""
        << MazeUsage(QStringLiteral("--maze writes one file, named with -o OUT")) << true
        << QString();
    // Two outputs get the same message as none: the rule is exactly one.
    QTest::newRow("--maze with two -o is a usage error")
        << QStringList{"--maze", "680x441", "-o", "a.png", "-o", "b.png"} << 2 << ""
        << MazeUsage(QStringLiteral("--maze writes one file, named with -o OUT")) << true
        << QString();
    QTest::newRow("--maze with a file to open is a usage error")
        << QStringList{"--maze", "680x441", "-o", "maze.png", "scene.png"} << 2 << ""
        << MazeUsage(QStringLiteral("--maze opens no file, but was given \"scene.png\"")) << true
        << QString();
    QTest::newRow("--seed without --maze is a usage error")
        << QStringList{"--seed", "3"} << 2 << ""
        << MazeUsage(QStringLiteral("--seed goes with --maze")) << true << QString();
    // Unlike a stray --seed, a stray -o is answered with the usage line of --search, though the
    // message names both commands.
    QTest::newRow("-o without --maze or --search is a usage error")
        << QStringList{"-o", "maze.png"} << 2 << ""
        << UsageSaying(QStringLiteral("-o goes with --search or --maze"),
                       QStringLiteral("gridpath --search FILE... (-o OUT | --output-dir DIR) "
                                      "[--start X,Y] [--end X,Y] [--json | --json-only] "
                                      "[--steps LIST]"))
        << true << QString();
    // When two commands clash, the general usage line is expected rather than that of either
    // command.
    QTest::newRow("--maze with --search is a usage error")
        << QStringList{"--maze", "680x441", "--search", "a.png", "-o", "b.png"} << 2 << ""
        << UsageSaying(QStringLiteral("--search and --maze cannot both be given"),
                       QStringLiteral("gridpath [--help] [--version] [FILE]"))
        << true << QString();
    // Practice needs the window, which neither command that opens none gives it.
    QTest::newRow("--practise with --search is a usage error")
        << QStringList{"--practise", "--search", "a.png", "-o", "b.png"} << 2 << ""
        << UsageSaying(QStringLiteral("--practise and --search cannot both be given"),
                       QStringLiteral("gridpath [--help] [--version] [FILE]"))
        << true << QString();
    QTest::newRow("--practise with --maze is a usage error")
        << QStringList{"--practise", "--maze", "680x441", "-o", "maze.png"} << 2 << ""
        << UsageSaying(QStringLiteral("--practise and --maze cannot both be given"),
                       QStringLiteral("gridpath [--help] [--version] [FILE]"))
        << true << QString();
    QTest::newRow("--practise with --worksheet is a usage error")
        << QStringList{"--practise", "scene.png", "--worksheet", "sheet.pdf"} << 2 << ""
        << UsageSaying(QStringLiteral("--practise and --worksheet cannot both be given"),
                       QStringLiteral("gridpath [--help] [--version] [FILE]"))
        << true << QString();
    // The pattern also fixes the order of the lines: -o first, then --maze, then --seed.
    QTest::newRow("--help names --maze, --seed and -o")
        << QStringList{"--help"} << 0
        << QStringLiteral("(.*\n)*.*-o, --output <OUT>.*\n(.*\n)*.*--maze <WIDTHxHEIGHT>.*\n"
                          "(.*\n)*.*--seed <N>.*\n(.*\n)*")
        << "" << true << QString();
    QTest::newRow("-v needs no display")
        << QStringList{"-v"} << 0
        << QStringLiteral("gridpath %1\n").arg(QRegularExpression::escape(GRIDPATH_VERSION)) << ""
        << true << QString();
}

// The test's environment gives the offscreen platform, so no window could show if one opened;
// the rows without a display take it away, as a terminal with no display has none.
void CommandLineTest::endsAtOnce() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, withoutDisplay);
    QProcess Program;
    if (withoutDisplay) {
        // The rest of the environment is kept, and only what could lead to a platform is removed.
        // QT_QPA_PLATFORM has to go too: with the offscreen platform still chosen, a program that
        // wrongly needed a display would pass.
        QProcessEnvironment Bare = QProcessEnvironment::systemEnvironment();
        for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            Bare.remove(QString::fromLatin1(Name));
        }
        QFETCH(QString, display);
        if (!display.isEmpty()) {
            Bare.insert(QStringLiteral("DISPLAY"), display);
        }
        // Must come before start, which hands the environment to the child. In the other rows
        // nothing is set, and the child inherits the test's own.
        Program.setProcessEnvironment(Bare);
    }
    Program.start(QStringLiteral(GRIDPATH_BIN), arguments);
    // False if the program did not start or still runs after 20 seconds, so one that opened its
    // window and stayed in its event loop fails here.
    QVERIFY(Program.waitForFinished(20000));
    // Checked before the status, since the exit code means nothing after a crash.
    QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
    QTEST(Program.exitCode(), "status");
    QFETCH(QString, output);
    QFETCH(QString, errorOutput);
    const QString Out = QString::fromLocal8Bit(Program.readAllStandardOutput());
    // Qt's own notes (a runtime folder it had to choose, the platform it tried) are not the
    // program's.
    QString Err = QString::fromLocal8Bit(Program.readAllStandardError());
    // With MultilineOption, ^ matches at the start of each line, so such notes go wherever they
    // stand. A line "qt.qpa.xcb: ..." is removed with its line break, while one starting
    // "gridpath: " stays to be matched.
    Err.remove(QRegularExpression(QStringLiteral("^(QStandardPaths|qt\\.qpa\\.[a-z.]*): .*\n"),
                                  QRegularExpression::MultilineOption));
    // anchoredPattern makes the expression cover the whole text, so a stray extra line fails the
    // row. On failure the actual output is printed.
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(output)).match(Out).hasMatch(),
             qPrintable(Out));
    QVERIFY2(
        QRegularExpression(QRegularExpression::anchoredPattern(errorOutput)).match(Err).hasMatch(),
        qPrintable(Err));
}

// The test needs only a core application to run processes, so it needs no display itself.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"

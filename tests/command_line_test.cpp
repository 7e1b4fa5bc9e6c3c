// The program's command line, run as a user runs it: what it prints where, and its exit status.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void endsAtOnce_data();
    void endsAtOnce();
};

void CommandLineTest::endsAtOnce_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");      // a pattern standard output matches whole
    QTest::addColumn<QString>("errorOutput"); // a pattern standard error matches whole
    QTest::addColumn<bool>("withoutDisplay"); // run with no display and no platform chosen
    QTest::addColumn<QString>("display");     // without a display: DISPLAY set to this, if any

    const QString Usage = QStringLiteral("gridpath: .*\nUsage: gridpath \\[--help\\] "
                                         "\\[--version\\] \\[FILE\\]\n");
    const QString NoDisplay = QStringLiteral("gridpath: there is no display to open the window on: "
                                             "neither DISPLAY nor WAYLAND_DISPLAY is set\n");
    const QString Help = QStringLiteral("Usage: \\S*gridpath \\[options\\] \\[FILE\\]\n(.*\n)*"
                                        ".*--version.*\n(.*\n)*.*FILE.*\n(.*\n)*");
    QTest::newRow("--help prints the options")
        << QStringList{"--help"} << 0 << Help << "" << false << QString();
    QTest::newRow("-h is --help") << QStringList{"-h"} << 0 << Help << "" << false << QString();
    QTest::newRow("--help-all is --help too")
        << QStringList{"--help-all"} << 0 << Help << "" << false << QString();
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
    QTest::newRow("--practise's usage error needs no display")
        << QStringList{"--practise"} << 2 << "" << Usage << true << QString();
    QTest::newRow("help wins over a file")
        << QStringList{"scene.png", "--help"} << 0 << Help << "" << false << QString();
    QTest::newRow("--help needs no display")
        << QStringList{"--help"} << 0 << Help << "" << true << QString();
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
        QProcessEnvironment Bare = QProcessEnvironment::systemEnvironment();
        for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            Bare.remove(QString::fromLatin1(Name));
        }
        QFETCH(QString, display);
        if (!display.isEmpty()) {
            Bare.insert(QStringLiteral("DISPLAY"), display);
        }
        Program.setProcessEnvironment(Bare);
    }
    Program.start(QStringLiteral(GRIDPATH_BIN), arguments);
    QVERIFY(Program.waitForFinished(20000));
    QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
    QTEST(Program.exitCode(), "status");
    QFETCH(QString, output);
    QFETCH(QString, errorOutput);
    const QString Out = QString::fromLocal8Bit(Program.readAllStandardOutput());
    // Qt's own notes (a runtime folder it had to choose, the platform it tried) are not the
    // program's.
    QString Err = QString::fromLocal8Bit(Program.readAllStandardError());
    Err.remove(QRegularExpression(QStringLiteral("^(QStandardPaths|qt\\.qpa\\.[a-z.]*): .*\n"),
                                  QRegularExpression::MultilineOption));
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(output)).match(Out).hasMatch(),
             qPrintable(Out));
    QVERIFY2(
        QRegularExpression(QRegularExpression::anchoredPattern(errorOutput)).match(Err).hasMatch(),
        qPrintable(Err));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"

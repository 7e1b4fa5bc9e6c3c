// The guide's pictures in docs/ are what guide_pictures draws today, pixel for pixel, the guide
// shows each of them, and every number the guide quotes from them is the one guide_pictures
// measured. A change to the drawing must come with fresh pictures and, where a number moved,
// fresh text.
#include <QDir>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Where the guide quotes a measured number: the text around it, with the number captured.
struct TQuote {
    // Names the data row in the test report. Several rows may check the same measured name, so
    // this is what tells them apart.
    const char* Row;
    const char* Measured; // the name guide_pictures prints it under
    // Group 1 must be the quoted value, since that group alone is compared. A line break or a
    // double space in a pattern could never match the collapsed text.
    const char* Pattern;  // matched against the guide with every run of white space as one space
};

// Read in two directions: each row is looked up in the guide, and the set of names here must equal
// the set guide_pictures prints. A newly printed name therefore needs a row, and a name no longer
// printed must lose its rows.
const TQuote Quotes[] = {
    {"black start: black passes", "colours.black-passes",
     R"(the marks of the first (\d+) passes all come out black)"},
    {"black start: black passes, recalled", "colours.black-passes",
     R"(what comes after those (\d+) passes)"},
    {"black start: passes below zero", "colours.black-below-zero",
     R"(and the next (\d+) passes \(desktop colour numbers)"},
    {"black start: desktop colour passes", "colours.colour-steps",
     R"(the next (\d+) passes use the desktop's colours)"},
    {"black start: desktop colours that are black", "colours.black-steps",
     R"(the desktop's colours number ([\d, and]+) are black themselves)"},
    {"black start: black again", "colours.black-again", R"(comes back, for another (\d+) passes)"},
    {"yellow start: pure green pass", "colours.green-pass",
     R"(at pass (\d+) the marks are pure green)"},
    {"yellow start: pass after green", "colours.after-green-pass", R"(so pass (\d+) is drawn in)"},
    {"yellow start: colour after green", "colours.after-green",
     R"(is drawn in (red \d+, green \d+, blue \d+))"},
    {"boxed in: points taken", "gives-up.taken", R"(the search took (\d+) points and stopped)"},
    {"boxed in: points waiting", "gives-up.waiting", R"(and stopped with (\d+) waiting)"},
    {"cup: route drawn", "not-shortest.drawn", R"(it is far from it: (\d+) steps, where)"},
    {"cup: route drawn, in the list", "not-shortest.drawn",
     R"(the route the program draws: (\d+) steps)"},
    {"cup: shortest route", "not-shortest.shortest", R"(steps, where (\d+) would do)"},
    {"cup: shortest route, in the list", "not-shortest.shortest",
     R"(at the point stepped to\): (\d+) steps)"},
    {"cup: who found whom", "not-shortest.found-by", R"(whose pass found it: (\d+) steps)"},
    {"cup: cost of the direction order", "not-shortest.linking-cost",
     R"(the (\d+) steps the red route takes beyond it)"},
    {"cup: cost of the greedy order", "not-shortest.greedy-cost",
     R"(The (\d+) steps between it and the blue route)"},
    {"cup compared: breadth-first's points", "compare.breadth-first-passes",
     R"(breadth-first search takes (\d+) points)"},
    {"cup compared: Dijkstra's points", "compare.dijkstra-passes",
     R"(Dijkstra's algorithm (\d+) before they take)"},
    {"cup compared: A*'s points", "compare.astar-passes", R"(which aims at the end, only (\d+))"},
    {"cup compared: this program's points", "compare.greedy-passes",
     R"(this program's search took (\d+), fewer)"},
    {"cup compared: this program's length", "compare.greedy-length",
     R"(its route is (\d+\.\d\d) long)"},
    {"cup compared: the shortest length", "compare.shortest-length",
     R"(where the shortest is (\d+\.\d\d))"},
    {"cup compared: breadth-first's length", "compare.breadth-first-length",
     R"(Breadth-first's route, (\d+\.\d\d) long)"},
    {"replay: brush of pass 9", "replay.brush", R"(at pass 9 the brush is (\$[0-9A-F]{8}))"},
    {"replay: red of pass 9", "replay.brush-red", R"(F7 is red (\d+),)"},
    {"replay: steps", "replay.last-step", R"(\"Step 9 of (\d+): pass 9 of)"},
    {"replay: passes", "replay.passes", R"(: pass 9 of (\d+)\")"},
    {"practise: pass asked", "practise.pass",
     R"(\"Pass (\d+): which waiting point is taken next\?\" Answer)"},
    {"practise: pass answered", "practise.pass", R"(the end beyond it\. Pass (\d+) was asked)"},
    {"practise: nearer", "practise.nearer", R"(at a squared distance of (\d+) against)"},
    {"practise: farther", "practise.farther", R"(squared distance of \d+ against (\d+))"},
};

} // namespace

// initTestCase runs once before the other slots and fills Fresh and Measured, which the tests then
// only read. If it fails, Qt Test runs none of them, so they can rely on both being filled.
class GuidePicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureMatchesDocs_data();
    void pictureMatchesDocs();
    void guideShowsEveryPicture();
    void guideQuotesTheMeasuredNumber_data();
    void guideQuotesTheMeasuredNumber();
    void guideQuotesEveryMeasuredNumber();

private:
    // The pictures' file names in Folder.
    static QSet<QString> Pictures(const QDir& Folder);
    // The guide's text, every run of white space made one space.
    QString GuideText() const;

    // A member rather than a local of initTestCase, because the folder is deleted with the object
    // and the later tests still load pictures from it.
    QTemporaryDir Fresh;
    const QDir Docs{QStringLiteral(GRIDPATH_DOCS)};
    // What guide_pictures printed it measured, by name.
    QMap<QString, QString> Measured;
};

// Only names of the form guide-*.png directly in the folder count, so other files in docs/ take no
// part in the comparisons.
QSet<QString> GuidePicturesTest::Pictures(const QDir& Folder) {
    const QStringList Names = Folder.entryList({QStringLiteral("guide-*.png")}, QDir::Files);
    return {Names.begin(), Names.end()};
}

// Gives an empty string if the guide can't be opened; initTestCase checks for that, so a missing
// guide is reported there and not as a failure of every quote.
QString GuidePicturesTest::GuideText() const {
    QFile Guide(Docs.filePath(QStringLiteral("guide.md")));
    if (!Guide.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    // Lets a sentence wrapped over two lines in the guide match a pattern written with single
    // spaces.
    return QString::fromUtf8(Guide.readAll()).simplified();
}

void GuidePicturesTest::initTestCase() {
    QVERIFY(Fresh.isValid());
    QProcess Generator;
    // Errors go straight to the test's own error output, while standard output stays readable
    // below, as it carries the measurements.
    Generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Generator.start(QStringLiteral(GUIDE_PICTURES), {Fresh.path()});
    // False after 60 seconds, and also when the program could not be started.
    QVERIFY(Generator.waitForFinished(60000));
    // Checked before the exit code, which means something only after a normal exit.
    QCOMPARE(Generator.exitStatus(), QProcess::NormalExit);
    QCOMPARE(Generator.exitCode(), 0);
    QVERIFY(!Pictures(Fresh.path()).isEmpty());
    const QStringList Lines =
        QString::fromUtf8(Generator.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (const QString& Line : Lines) {
        // Split at the first space only, as a value may hold spaces itself: "a.b red 1, green 2"
        // gives the name "a.b" and the value "red 1, green 2". No space (-1) or a leading one (0)
        // fails the check.
        const qsizetype Space = Line.indexOf(' ');
        QVERIFY2(Space > 0, qPrintable("not a \"name value\" line: " + Line));
        Measured.insert(Line.left(Space), Line.mid(Space + 1));
    }
    QVERIFY(!Measured.isEmpty());
    QVERIFY(!GuideText().isEmpty());
}

void GuidePicturesTest::pictureMatchesDocs_data() {
    QTest::addColumn<QString>("name");
    // The union gives a row to a picture found in only one of the folders, which then fails on a
    // null image instead of being passed over.
    QStringList Names = (Pictures(Fresh.path()) | Pictures(Docs)).values();
    // A QSet has no fixed order; sorting keeps the rows the same from run to run.
    Names.sort();
    for (const QString& Name : Names) {
        QTest::newRow(qPrintable(Name)) << Name;
    }
}

void GuidePicturesTest::pictureMatchesDocs() {
    QFETCH(QString, name);
    const QImage Drawn(QDir(Fresh.path()).filePath(name));
    const QImage Kept(Docs.filePath(name));
    QVERIFY2(!Drawn.isNull(), "docs/ holds a picture that guide_pictures no longer draws");
    QVERIFY2(!Kept.isNull(), "guide_pictures draws a picture that docs/ does not hold");
    // The loop takes its bounds from the drawn picture alone, so the sizes must be equal before
    // the kept one is read.
    QCOMPARE(Drawn.size(), Kept.size());
    // One common format, so that a PNG stored with a palette, say, still compares by colour.
    const QImage A = Drawn.convertToFormat(QImage::Format_RGB32);
    const QImage B = Kept.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < A.height(); ++y) {
        for (int x = 0; x < A.width(); ++x) {
            if (A.pixel(x, y) != B.pixel(x, y)) {
                QFAIL(qPrintable(QStringLiteral("first difference at %1, %2: drawn %3, kept %4; "
                                                "regenerate the pictures (see docs/development.md)")
                                     .arg(x)
                                     .arg(y)
                                     .arg(A.pixel(x, y), 8, 16)
                                     .arg(B.pixel(x, y), 8, 16)));
            }
        }
    }
}

void GuidePicturesTest::guideShowsEveryPicture() {
    QSet<QString> Shown;
    // Captures the target of a Markdown image: "![A cup](guide-x.png)" gives "guide-x.png". The
    // target must be the bare file name, since a folder in front would make it differ from the
    // names in Pictures.
    const QRegularExpression Image(QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)\))"));
    for (const QRegularExpressionMatch& M : Image.globalMatch(GuideText())) {
        Shown.insert(M.captured(1));
    }
    QCOMPARE(Shown, Pictures(Fresh.path()));
}

void GuidePicturesTest::guideQuotesTheMeasuredNumber_data() {
    QTest::addColumn<QString>("measured");
    QTest::addColumn<QString>("pattern");
    for (const TQuote& Q : Quotes) {
        QTest::newRow(Q.Row) << QString::fromLatin1(Q.Measured) << QString::fromUtf8(Q.Pattern);
    }
}

void GuidePicturesTest::guideQuotesTheMeasuredNumber() {
    QFETCH(QString, measured);
    QFETCH(QString, pattern);
    // Comes first because value() gives an empty string for an unknown name, which would look like
    // a wrong number in the guide.
    QVERIFY2(Measured.contains(measured),
             qPrintable("guide_pictures no longer measures " + measured));
    const QRegularExpression Quote(pattern);
    QVERIFY2(Quote.isValid(), qPrintable(Quote.errorString()));
    // Finds the first match only, so a pattern needs enough surrounding words to single out its
    // sentence.
    const QRegularExpressionMatch M = Quote.match(GuideText());
    QVERIFY2(M.hasMatch(), qPrintable("the guide no longer says: " + pattern));
    // Compared as text, not as numbers: "12.5" would not equal "12.50".
    QCOMPARE(M.captured(1), Measured.value(measured));
}

void GuidePicturesTest::guideQuotesEveryMeasuredNumber() {
    QSet<QString> Quoted;
    for (const TQuote& Q : Quotes) {
        Quoted.insert(QString::fromLatin1(Q.Measured));
    }
    const QList<QString> Names = Measured.keys();
    // As sets, so a name quoted in two rows, such as colours.black-passes, counts once.
    QCOMPARE(Quoted, QSet<QString>(Names.begin(), Names.end()));
}

// A core application without a GUI is enough here: QImage and QProcess need no display.
QTEST_GUILESS_MAIN(GuidePicturesTest)
#include "guide_pictures_test.moc"

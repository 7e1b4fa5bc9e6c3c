// `gridpath SCENE --worksheet` run as a user runs it, with no display at all (neither DISPLAY nor
// WAYLAND_DISPLAY, no platform chosen): the sheet and the key it writes, read back with
// pdftotext, against the worksheet of the same search written in this process; its usage errors;
// a scene that cannot be opened and a file that cannot be written.
#include "LessonScene.h"
#include "Pictures.h"
#include "UnsearchedScene.h"
#include "WithoutDisplay.h"
#include "Worksheet.h"
#include "WorksheetFacts.h"
#include "WorksheetWords.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <variant>

namespace {

// Runs the program with Arguments in Folder, with no display and no platform.
TProgramRun RunProgram(const QStringList& Arguments, const QString& Folder) {
    return RunWithoutDisplay(QStringLiteral(GRIDPATH_BIN), Arguments, Folder);
}

// The text of the PDF at Path from page First on; empty if pdftotext could not read it.
QString PdfText(const QString& Path, int First = 1) {
    const TProgramRun Read = RunWithoutDisplay(
        QStringLiteral(PDFTOTEXT), {QStringLiteral("-f"), QString::number(First), Path, "-"}, {});
    return Read.Status == 0 ? Read.Out : QString();
}

// The usage line of the worksheet's errors.
const QString WorksheetUsage =
    QStringLiteral("Usage: gridpath SCENE --worksheet OUT.pdf [--answers KEY.pdf] [--passes N]");

} // namespace

class WorksheetCommandTest : public QObject {
    Q_OBJECT

private slots:
    void writesSheetAndKey_data();
    void writesSheetAndKey();
    void usageError_data();
    void usageError();
    void nothingWritten_data();
    void nothingWritten();
};

void WorksheetCommandTest::writesSheetAndKey_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("written"); // every file the run leaves beside the input
    QTest::addColumn<int>("passes");          // the passes the sheet asks about
    QTest::addColumn<std::optional<QPoint>>("start");
    QTest::addColumn<std::optional<QPoint>>("end");
    const std::optional<QPoint> None;
    const QStringList Sheet{"in.png", "--worksheet", "sheet.pdf"};
    const QStringList Both{"in.png", "key.pdf", "sheet.pdf"};
    QTest::newRow("the sheet alone")
        << Sheet << QStringList{"in.png", "sheet.pdf"} << DefaultWorksheetPasses << None << None;
    QTest::newRow("a key of the default passes") << Sheet + QStringList{"--answers", "key.pdf"}
                                                 << Both << DefaultWorksheetPasses << None << None;
    QTest::newRow("--passes chooses the passes")
        << Sheet + QStringList{"--answers", "key.pdf", "--passes", "3"} << Both << 3 << None
        << None;
    QTest::newRow("--passes=1 asks about the start alone")
        << Sheet + QStringList{"--passes=1", "--answers", "key.pdf"} << Both << 1 << None << None;
    QTest::newRow("--passes beyond the search asks about all it ran")
        << Sheet + QStringList{"--answers", "key.pdf", "--passes", "100000"} << Both << 100000
        << None << None;
    QTest::newRow("--start and --end place the markers")
        << Sheet + QStringList{"--start", "100,410", "--end", "470,50", "--answers", "key.pdf"}
        << Both << DefaultWorksheetPasses << std::optional<QPoint>({100, 410})
        << std::optional<QPoint>({470, 50});
    QTest::newRow("the options before the scene")
        << QStringList{"--passes",    "5",         "--answers", "key.pdf",
                       "--worksheet", "sheet.pdf", "in.png"}
        << Both << 5 << None << None;
}

// The run's sheet and key read as the worksheet of the same search written here reads; the key's
// table names the first pass's point taken and its title the passes asked, the sheet's table
// names no point.
void WorksheetCommandTest::writesSheetAndKey() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, written);
    QFETCH(int, passes);
    QFETCH(std::optional<QPoint>, start);
    QFETCH(std::optional<QPoint>, end);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    QVERIFY(!SaveUnsearchedScene(BenchPictures()[1], Folder.filePath("in.png")));
    const TProgramRun Run = RunProgram(arguments, Folder.path());
    QCOMPARE(Run.Err, QString());
    QCOMPARE(Run.Status, 0);
    QCOMPARE(FilesIn(Folder.path()), written);

    QTemporaryDir Here;
    QVERIFY(Here.isValid());
    auto Searched = SearchSceneFile(Folder.filePath("in.png"), {start, end});
    QVERIFY(std::holds_alternative<std::unique_ptr<TLessonScene>>(Searched));
    TSearchReplay& Replay = std::get<std::unique_ptr<TLessonScene>>(Searched)->Replay();
    QCOMPARE(WriteWorksheet(Replay, passes, Here.filePath("sheet.pdf"), Here.filePath("key.pdf")),
             std::nullopt);
    const QString Sheet = PdfText(Folder.filePath("sheet.pdf"));
    QVERIFY(!Sheet.isEmpty());
    QCOMPARE(Sheet, PdfText(Here.filePath("sheet.pdf")));

    Replay.Seek(1);
    const TPathNode& First = Replay.ClosedList().back();
    const QString FirstTaken = QStringLiteral("(%1, %2)").arg(First.X).arg(First.Y);
    const QString SheetTable = PdfText(Folder.filePath("sheet.pdf"), 2);
    QVERIFY2(!SheetTable.isEmpty() && !SheetTable.contains(QLatin1Char('(')),
             qPrintable(SheetTable));
    if (written.contains("key.pdf")) {
        const QString Key = PdfText(Folder.filePath("key.pdf"));
        QCOMPARE(Key, PdfText(Here.filePath("key.pdf")));
        const QString KeyTable = PdfText(Folder.filePath("key.pdf"), 2);
        QVERIFY2(KeyTable.contains(FirstTaken), qPrintable(KeyTable));
        QVERIFY(Key.simplified().contains(KeyTitle(std::min<long long>(passes, Replay.Passes()))));
    }
}

void WorksheetCommandTest::usageError_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said"); // the first line of standard error, after "gridpath: "
    QTest::newRow("--answers without --worksheet")
        << QStringList{"a.png", "--answers", "key.pdf"} << "--answers needs --worksheet";
    QTest::newRow("--passes without --worksheet")
        << QStringList{"a.png", "--passes", "3"} << "--passes needs --worksheet";
    QTest::newRow("--passes with --search")
        << QStringList{"--search", "a.png", "-o", "b.png", "--passes", "3"}
        << "--passes needs --worksheet";
    QTest::newRow("--answers with --maze")
        << QStringList{"--maze", "640x480", "-o", "b.png", "--answers", "key.pdf"}
        << "--answers needs --worksheet";
    QTest::newRow("--worksheet with --search")
        << QStringList{"--search", "a.png", "--worksheet", "s.pdf"}
        << "--worksheet and --search cannot both be given";
    QTest::newRow("--worksheet with --maze")
        << QStringList{"--maze", "640x480", "--worksheet", "s.pdf"}
        << "--worksheet and --maze cannot both be given";
    QTest::newRow("--worksheet with --seed")
        << QStringList{"a.png", "--worksheet", "s.pdf", "--seed", "3"}
        << "--worksheet and --seed cannot both be given";
    QTest::newRow("no scene") << QStringList{"--worksheet", "s.pdf"}
                              << "--worksheet needs one SCENE, not 0";
    QTest::newRow("two scenes") << QStringList{"a.png", "b.png", "--worksheet", "s.pdf"}
                                << "--worksheet needs one SCENE, not 2";
    QTest::newRow("an empty --worksheet")
        << QStringList{"a.png", "--worksheet", ""} << "--worksheet needs a file name";
    QTest::newRow("an empty --answers")
        << QStringList{"a.png", "--worksheet", "s.pdf", "--answers", ""}
        << "--answers needs a file name";
    for (const char* Value : {"0", "-1", "+3", "three", "", " 3", "2.5", "99999999999", "3,4"}) {
        QTest::addRow("--passes %s", Value)
            << QStringList{"a.png", "--worksheet", "s.pdf", "--passes", Value}
            << QStringLiteral("--passes takes a whole number from 1, not \"%1\"").arg(Value);
    }
    QTest::newRow("-o with --worksheet")
        << QStringList{"a.png", "--worksheet", "s.pdf", "-o", "b.png"}
        << "-o does not go with --worksheet";
    QTest::newRow("--json with --worksheet")
        << QStringList{"a.png", "--worksheet", "s.pdf", "--json"}
        << "--json does not go with --worksheet";
    QTest::newRow("--start not two integers")
        << QStringList{"a.png", "--worksheet", "s.pdf", "--start", "1,2,3"}
        << "--start takes X,Y, two integers, not \"1,2,3\"";
}

// Exit status 2, the reason naming the bad value and the worksheet's usage line, nothing written.
void WorksheetCommandTest::usageError() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const TProgramRun Run = RunProgram(arguments, Folder.path());
    QCOMPARE(Run.Status, 2);
    QCOMPARE(Run.Out, QString());
    QCOMPARE(Run.Err, "gridpath: " + said + "\n" + WorksheetUsage + "\n");
    QCOMPARE(FilesIn(Folder.path()), QStringList());
}

void WorksheetCommandTest::nothingWritten_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said"); // standard error, after "gridpath: "
    QTest::newRow("a scene that does not exist")
        << QStringList{"missing.png", "--worksheet", "sheet.pdf", "--answers", "key.pdf"}
        << "Could not open \"missing.png\": there is no such file.";
    QTest::newRow("the sheet into a missing folder")
        << QStringList{"in.png", "--worksheet", "missing/sheet.pdf", "--answers", "key.pdf"}
        << "Could not save \"missing/sheet.pdf\": the folder \"missing\" does not exist.";
    QTest::newRow("the key into a missing folder")
        << QStringList{"in.png", "--worksheet", "sheet.pdf", "--answers", "missing/key.pdf"}
        << "Could not save \"missing/key.pdf\": the folder \"missing\" does not exist.";
}

// A file that cannot be opened or written is named with its reason on one line, status 1, and
// neither the sheet nor the key is written.
void WorksheetCommandTest::nothingWritten() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    QVERIFY(!SaveUnsearchedScene(BenchPictures()[0], Folder.filePath("in.png")));
    const TProgramRun Run = RunProgram(arguments, Folder.path());
    QCOMPARE(Run.Err, "gridpath: " + said + "\n");
    QCOMPARE(Run.Status, 1);
    QCOMPARE(FilesIn(Folder.path()), QStringList{"in.png"});
}

QTEST_MAIN(WorksheetCommandTest)
#include "worksheet_command_test.moc"

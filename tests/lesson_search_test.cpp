// The search without a window against the window itself: the same scene file opened in a shown
// window, on an offscreen screen large enough for the largest scene, and searched with "Search",
// must give the same picture pixel for pixel, the same fields and the same lists; and the search's
// record as JSON, read back, must hold what a replay of the window's own click shows at every
// pass.
#define QTEST_QPA_MOUSE_HANDLING
#include "AnsweredForm.h"
#include "DrawnScene.h"
#include "FormDriver.h"
#include "LessonScene.h"
#include "PointState.h"
#include "RecordedClick.h"
#include "SceneCases.h"
#include "SearchRecord.h"
#include "ShownForm.h"
#include "StepText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

namespace {

// How a scene file of a row is made.
enum class TFileKind {
    Scene, // saved with Ctrl+S
    Plain, // the window's picture written as a plain PNG, without fields
};

// Whole arrays are compared, so both length and order count: the point (30, 60) matches [30, 60]
// but not [60, 30].
QJsonArray PointJson(TPoint P) {
    return {P.X, P.Y};
}

} // namespace

// Qt Test keeps each cell of a data table as a QVariant, so the types of the columns must be known
// to the meta-type system. The macro has to stand at global scope, which is why these lines come
// after the unnamed namespace.
Q_DECLARE_METATYPE(TBenchPicture)
Q_DECLARE_METATYPE(TFileKind)
Q_DECLARE_METATYPE(std::optional<QPoint>)

class LessonSearchTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the two slots by name: it runs the _data slot first, then matchesWindow() once
    // for each row, so renaming one means renaming both.
    void matchesWindow_data();
    void matchesWindow();

private:
    // The record's pass Step against Replay standing at that step.
    static void ComparePass(const QJsonObject& Pass, const TSearchReplay& Replay);
};

// Each row streams its values in the order the columns are added here, with exactly their types,
// and QFETCH later finds a column by its name.
void LessonSearchTest::matchesWindow_data() {
    QTest::addColumn<TBenchPicture>("picture");
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<bool>("bSearched"); // a search ran before the save
    QTest::addColumn<int>("mode");       // the mode the scene is saved in
    QTest::addColumn<TFileKind>("kind");
    QTest::addColumn<std::optional<QPoint>>("start"); // --start, in client pixels
    QTest::addColumn<std::optional<QPoint>>("end");   // --end
    // A named empty optional, because std::nullopt has a type of its own and would not match the
    // type of the column.
    const std::optional<QPoint> None;
    for (const TBenchPicture& Picture : BenchPictures()) {
        QTest::addRow("searched %s", Picture.Name.c_str())
            << Picture << QPoint() << true << 1 << TFileKind::Scene << None << None;
        QTest::addRow("%s, not searched", Picture.Name.c_str())
            << Picture << QPoint() << false << 0 << TFileKind::Scene << None << None;
    }
    QTest::newRow("a scene drawn with a black brush, not searched")
        << BenchPictures()[1] << QPoint() << false << 0 << TFileKind::Scene << None << None;
    TBenchPicture Larger = BenchPictures()[0];
    Larger.ClientSize = {900, 600};
    Larger.End = {840, 540};
    QTest::newRow("a window resized larger than it opens")
        << Larger << QPoint() << true << 2 << TFileKind::Scene << None << None;
    const TBenchPicture Scrolled{
        "Scrolled", {60, 60}, {300, 210}, {{{180, 30}, {180, 240}}}, {400, 300}};
    QTest::newRow("a window scrolled to an offset")
        << Scrolled << QPoint(60, 30) << true << 1 << TFileKind::Scene << None << None;
    QTest::newRow("the mode box with no mode")
        << BenchPictures()[0] << QPoint() << true << -1 << TFileKind::Scene << None << None;
    QTest::newRow("a 3840 x 2160 maze")
        << ScaledMazes().back() << QPoint() << false << 0 << TFileKind::Scene << None << None;
    QTest::newRow("markers placed on a scene, start before end")
        << BenchPictures()[1] << QPoint() << false << 2 << TFileKind::Scene
        << std::optional<QPoint>({44, 100}) << std::optional<QPoint>({466, 404});
    // With the view scrolled by (60, 30), client pixel (20, 20) shows picture pixel (80, 50), so a
    // side that forgot the offset would place its marker elsewhere.
    QTest::newRow("markers placed on a scrolled scene, at client pixels")
        << Scrolled << QPoint(60, 30) << false << 0 << TFileKind::Scene
        << std::optional<QPoint>({20, 20}) << std::optional<QPoint>({290, 200});
    QTest::newRow("only the end placed, the start as saved")
        << BenchPictures()[0] << QPoint() << false << 0 << TFileKind::Scene << None
        << std::optional<QPoint>({300, 100});
    // The earlier search leaves its drawing in the picture, but its fields and lists are not
    // saved, so both sides must search over old discs from default fields.
    QTest::newRow("a plain picture with a fresh start's fields")
        << BenchPictures()[1] << QPoint() << true << 0 << TFileKind::Plain << None << None;
    QTest::newRow("a plain picture larger than the window grows it")
        << ScaledMazes()[1] << QPoint() << false << 0 << TFileKind::Plain
        << std::optional<QPoint>({30, 60}) << std::optional<QPoint>({1200, 660});
    TBenchPicture Small = BenchPictures()[0];
    Small.ClientSize = {300, 200};
    Small.End = {240, 150};
    // The end at (600, 400) lies beyond the 300 x 200 picture, so the search without a window must
    // also work on the larger surface the window has there.
    QTest::newRow("a plain picture smaller than the window opens at the window's size")
        << Small << QPoint() << false << 0 << TFileKind::Plain << std::optional<QPoint>({30, 30})
        << std::optional<QPoint>({600, 400});
}

void LessonSearchTest::matchesWindow() {
    QFETCH(TBenchPicture, picture);
    QFETCH(QPoint, scroll);
    QFETCH(bool, bSearched);
    QFETCH(int, mode);
    QFETCH(TFileKind, kind);
    QFETCH(std::optional<QPoint>, start);
    QFETCH(std::optional<QPoint>, end);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QString Saved = Folder.filePath(QStringLiteral("scene.png"));
    {
        // This window lives only inside the block. The file is all that passes from it to the two
        // searches compared below.
        auto Author = ShownForm<TAnsweredForm>();
        QVERIFY(Author);
        DrawScene(*Author, picture, bSearched, scroll, mode);
        if (kind == TFileKind::Scene) {
            Author->SaveAnswer = Saved;
            Author->SaveScene();
            QCOMPARE(Author->Messages, QStringList());
        } else {
            QVERIFY(Author->Picture().Picture().save(Saved, "png"));
        }
    }

    // The window: opened fresh, the markers clicked in their modes, the saved mode back, Search.
    auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    Form->OpenFile(Saved);
    QVERIFY2(Form->Messages.isEmpty(), qPrintable(Form->Messages.join('\n')));
    // Read before any marker is clicked, since placing a marker changes the mode box.
    const int OpenedMode = Form->ComboBox1ItemIndex();
    TFormDriver Driver{*Form};
    if (start) {
        Driver.SetMode(FormLayout::StartPointer);
        Driver.Click(*start);
    }
    if (end) {
        Driver.SetMode(FormLayout::EndPointer);
        Driver.Click(*end);
    }
    // The mode is part of the scene state compared below, and a marker click would otherwise leave
    // the box at the start or end pointer.
    SetModeIndex(*Form, OpenedMode);
    // The window's click, recorded apart for a replay of its own.
    TRecordedClick Apart(Form->Picture(), Form->ptStart, Form->ptEnd);
    QVERIFY(Apart.Record);
    TSearchReplay Replay(std::move(*Apart.Record));
    // The click must follow the recording above, which takes the picture and both markers as they
    // stand before this search draws on them.
    Form->Button1.click();

    auto Searched = SearchSceneFile(Saved, {start, end});
    auto* Scene = std::get_if<std::unique_ptr<TLessonScene>>(&Searched);
    // The condition keeps std::get away from a variant that holds a scene, where asking for the
    // error would throw.
    QVERIFY2(Scene, Scene ? "" : qPrintable(std::get<TSceneError>(Searched).Message));
    TLessonScene& Lesson = **Scene;
    QVERIFY2(Lesson.Note().isEmpty(), qPrintable(Lesson.Note()));
    QCOMPARE(Lesson.SceneState(), Form->SceneState());
    const QString Differs =
        PictureDifference(Lesson.Surface().Picture(), Form->Picture().Picture());
    QVERIFY2(Differs.isEmpty(), qPrintable(Differs));
    QVERIFY(Lesson.Search().OpenList == Form->OpenList);
    QVERIFY(Lesson.Search().ClosedList == Form->ClosedList);
    // Two empty lists would also compare equal, so this makes sure that a search really ran.
    QVERIFY(!Form->ClosedList.empty());
    QCOMPARE(Lesson.Replay().Passes(), Replay.Passes());

    // The record, written and read back.
    const QByteArray Written = SearchRecordJson(Lesson.Replay()).toJson();
    QJsonParseError Error;
    const QJsonObject Record = QJsonDocument::fromJson(Written, &Error).object();
    // Checked before any field is read, because a failed parse gives an empty object and the later
    // mismatches would hide the cause.
    QCOMPARE(Error.error, QJsonParseError::NoError);
    QCOMPARE(Record[QStringLiteral("version")].toInt(), SearchRecordVersion);
    QCOMPARE(Record[QStringLiteral("start")].toArray(), PointJson(Form->ptStart));
    QCOMPARE(Record[QStringLiteral("end")].toArray(), PointJson(Form->ptEnd));
    QCOMPARE(Record[QStringLiteral("stop")].toString(), StopText(Replay.Stop()));
    const QJsonArray Passes = Record[QStringLiteral("passes")].toArray();
    // Equal counts also keep the index in the loop below within the array.
    QCOMPARE(Passes.size(), Replay.Passes());
    // Steps count from 1 and the array from 0, so step 1 is compared with Passes[0].
    for (long long Step = 1; Step <= Replay.Passes(); ++Step) {
        Replay.Seek(Step);
        ComparePass(Passes[Step - 1].toObject(), Replay);
        // A failed QCOMPARE returns only from ComparePass, so the loop has to ask for the failure
        // itself; it then names the pass and stops.
        if (QTest::currentTestFailed()) {
            qWarning("at pass %lld", Step);
            return;
        }
    }
    // The route is read from the replay below, so the replay is moved from the last pass to its
    // final step first.
    Replay.Seek(Replay.LastStep());
    QJsonArray Open;
    for (const TPoint P : Form->OpenList) {
        Open.append(PointJson(P));
    }
    QCOMPARE(Record[QStringLiteral("openList")].toArray(), Open);
    QJsonArray Closed;
    for (const TPathNode& Node : Form->ClosedList) {
        // Parent is an index into the closed list, so the entries must be compared in the list's
        // own order.
        Closed.append(QJsonObject{{QStringLiteral("point"), PointJson({Node.X, Node.Y})},
                                  {QStringLiteral("parent"), Node.Parent}});
    }
    QCOMPARE(Record[QStringLiteral("closedList")].toArray(), Closed);
    QJsonArray Route;
    for (const TRouteDisc& Disc : Replay.Route()) {
        Route.append(QJsonObject{{QStringLiteral("point"), PointJson(Disc.Point)},
                                 {QStringLiteral("label"), Disc.Label}});
    }
    QCOMPARE(Record[QStringLiteral("route")].toArray(), Route);
}

void LessonSearchTest::ComparePass(const QJsonObject& Pass, const TSearchReplay& Replay) {
    // The point taken by the pass is the newest closed entry, so Replay must stand exactly at this
    // pass, with a closed list that is not empty.
    const TPathNode& Taken = Replay.ClosedList().back();
    QCOMPARE(Pass[QStringLiteral("pass")].toInteger(), Replay.Step());
    QCOMPARE(Pass[QStringLiteral("taken")].toArray(), PointJson({Taken.X, Taken.Y}));
    QCOMPARE(Pass[QStringLiteral("index")].toInteger(),
             static_cast<qint64>(Replay.ClosedList().size() - 1));
    QCOMPARE(Pass[QStringLiteral("parent")].toInt(), Taken.Parent);
    QCOMPARE(Pass[QStringLiteral("brush")].toString(), ColourText(Replay.Pass().Brush));
    const QJsonArray Neighbours = Pass[QStringLiteral("neighbours")].toArray();
    const auto& Tests = Replay.Pass().Neighbours;
    // The pass that takes the end tests no neighbour; every other tests all eight.
    const bool bTookEnd = TPoint{Taken.X, Taken.Y} == Replay.ptEnd();
    QCOMPARE(Neighbours.size(), bTookEnd ? 0 : 8);
    // Keeps Tests[d] in range below.
    QCOMPARE(Neighbours.size(), static_cast<qsizetype>(Tests.size()));
    // The position in the array is also the direction number, so the order of the neighbours is
    // checked along with their contents.
    for (qsizetype d = 0; d < Neighbours.size(); ++d) {
        const QJsonObject Neighbour = Neighbours[d].toObject();
        const TNeighbourTest& Test = Tests[static_cast<std::size_t>(d)];
        QCOMPARE(Neighbour[QStringLiteral("direction")].toString(),
                 DirectionName(static_cast<int>(d)));
        QCOMPARE(Neighbour[QStringLiteral("point")].toArray(), PointJson(Test.Point));
        QCOMPARE(Neighbour[QStringLiteral("pixel")].toString(), ColourText(Test.Pixel));
        QCOMPARE(Neighbour[QStringLiteral("state")].toString(),
                 GridPointStateText(GridPointState(Replay, Test.Point)));
        // The index is looked up in the open list as it stands at this step; at a later step the
        // same point could have moved or gone.
        QCOMPARE(Neighbour[QStringLiteral("verdict")].toString(),
                 VerdictText(Test, TPathSearch::iIndexOfPoint(Replay.OpenList(), Test.Point)));
        const QJsonValue PlacedAt = Neighbour[QStringLiteral("placedAt")];
        if (Test.PlacedAt >= 0) {
            // The default of -1 keeps a value that is not a number from passing as index 0.
            QCOMPARE(PlacedAt.toInt(-1), Test.PlacedAt);
        } else {
            // A missing key reads as undefined, not null, so the record must write the null
            // explicitly.
            QVERIFY(PlacedAt.isNull());
        }
    }
}

// Supplies main() with the application object the windows need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(LessonSearchTest)
#include "lesson_search_test.moc"

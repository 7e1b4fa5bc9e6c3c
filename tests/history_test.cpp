// The undo history on a surface alone: its bound in steps and in bytes, oldest first, a whole
// picture at the size limit kept within it, and a search kept as the click's own record.
#include "ClickRecorder.h"
#include "History.h"
#include "Marks.h"
#include "Pictures.h"
#include "RasterCanvas.h"
#include "SceneFields.h"

#include <QTest>
#include <memory>
#include <random>
#include <vector>

namespace {

// A surface and its search, with the history of both.
struct TScene {
    explicit TScene(QSize Size, std::size_t MaxBytes = THistory::DefaultMaxBytes,
                    std::size_t MaxSteps = THistory::DefaultMaxSteps)
        : Surface(Size)
        , History(Surface, Search, MaxBytes, MaxSteps) {}

    TRasterCanvas Surface;
    TPathSearch Search{Surface};
    THistory History;
};

// The picture and the fields, to compare with later.
struct TState {
    QImage Picture;
    TSceneFields Fields;

    friend bool operator==(const TState& A, const TState& B) {
        return A.Picture == B.Picture && A.Fields == B.Fields;
    }
};

TState StateOf(const TScene& Scene) {
    return {Scene.Surface.Picture().copy(), TSceneFields::Of(Scene.Surface, Scene.Search)};
}

// A marker at P as the window places one: a step of its own.
void PlaceMarker(TScene& Scene, TPoint P) {
    Scene.History.Begin(THistory::TKeep::Tiles);
    Scene.Search.ptStart = P;
    DrawMarker(Scene.Surface, P, clBlack);
    Scene.History.End();
}

// A stroke along row Y from X 0 to the client area's right edge: a step that writes a whole row of
// tiles.
void StrokeRow(TScene& Scene, int Y) {
    Scene.History.Begin(THistory::TKeep::Tiles);
    Scene.Surface.MoveTo(0, Y);
    Scene.Surface.LineTo(Scene.Surface.ClientSize().width(), Y);
    Scene.History.End();
}

// The picture full of noise, so that no tile is of one colour: what a photograph opened as the
// picture gives.
void FillWithNoise(TRasterCanvas& Surface, quint64 Seed) {
    QImage Noise(Surface.Picture().size(), QImage::Format_RGB32);
    std::mt19937_64 Rng(Seed);
    for (int Y = 0; Y < Noise.height(); ++Y) {
        auto* Row = reinterpret_cast<QRgb*>(Noise.scanLine(Y));
        for (int X = 0; X < Noise.width(); X += 2) {
            const std::uint64_t Bits = Rng();
            Row[X] = 0xFF000000u | static_cast<QRgb>(Bits & 0xFFFFFF);
            if (X + 1 < Noise.width()) {
                Row[X + 1] = 0xFF000000u | static_cast<QRgb>((Bits >> 32) & 0xFFFFFF);
            }
        }
    }
    Surface.ReplacePicture(Noise);
}

// Whether the history keeps within its bound.
bool WithinBound(const THistory& History) {
    return History.Bytes() <= History.MaxBytes() &&
           History.UndoCount() + History.RedoCount() <= History.MaxSteps();
}

} // namespace

class HistoryTest : public QObject {
    Q_OBJECT

private slots:
    void theDefaultBoundIsAThousandStepsAnd512MiB();
    void stepsBeyondTheBoundGoOldestFirst_data();
    void stepsBeyondTheBoundGoOldestFirst();
    void bytesBeyondTheBoundGoOldestFirst();
    void aWholePictureAtTheSizeLimitFits();
    void aSearchKeepsTheClickRecordOnce();
    void anUndoAfterARedoReusesTheRoom();
    void aDroppedSearchsTilesAreWrittenAgain_data();
    void aDroppedSearchsTilesAreWrittenAgain();
};

// A thousand and one steps on the window's picture: the first goes.
void HistoryTest::theDefaultBoundIsAThousandStepsAnd512MiB() {
    TScene Scene(FormLayout::ClientSize);
    QCOMPARE(Scene.History.MaxBytes(), std::size_t{512} * 1024 * 1024);
    std::vector<TState> States{StateOf(Scene)};
    for (int i = 0; i < 1001; ++i) {
        PlaceMarker(Scene, {30 * (1 + i % 20), 30 * (1 + i / 20 % 12)});
        QVERIFY(WithinBound(Scene.History));
        if (i < 2) {
            States.push_back(StateOf(Scene));
        }
    }
    QCOMPARE(Scene.History.UndoCount(), std::size_t{1000});
    while (Scene.History.Undo()) {
    }
    // Back to the picture after the first step, which went.
    QVERIFY(StateOf(Scene) == States[1]);
}

void HistoryTest::stepsBeyondTheBoundGoOldestFirst_data() {
    QTest::addColumn<int>("MaxSteps");
    QTest::addColumn<int>("Steps");
    QTest::newRow("one step") << 1 << 3;
    QTest::newRow("five steps of eight") << 5 << 8;
    QTest::newRow("as many as the bound") << 6 << 6;
}

void HistoryTest::stepsBeyondTheBoundGoOldestFirst() {
    QFETCH(int, MaxSteps);
    QFETCH(int, Steps);
    TScene Scene(FormLayout::ClientSize, THistory::DefaultMaxBytes,
                 static_cast<std::size_t>(MaxSteps));
    std::vector<TState> States{StateOf(Scene)};
    for (int i = 0; i < Steps; ++i) {
        PlaceMarker(Scene, {60 + 30 * i, 90});
        States.push_back(StateOf(Scene));
        QVERIFY(WithinBound(Scene.History));
    }
    QCOMPARE(Scene.History.UndoCount(), static_cast<std::size_t>(std::min(MaxSteps, Steps)));
    for (int i = Steps; Scene.History.Undo(); --i) {
        QVERIFY2(StateOf(Scene) == States[static_cast<std::size_t>(i - 1)],
                 qPrintable(QStringLiteral("undo to state %1").arg(i - 1)));
    }
    QCOMPARE(StateOf(Scene), States[static_cast<std::size_t>(Steps - std::min(MaxSteps, Steps))]);
}

// Strokes across a picture of noise: each keeps a row of tiles in pixels, about 90 KiB, and
// undoing it keeps as much again; a bound of 1 MiB holds a handful.
void HistoryTest::bytesBeyondTheBoundGoOldestFirst() {
    constexpr std::size_t Bound = std::size_t{1} << 20;
    TScene Scene(FormLayout::ClientSize, Bound);
    FillWithNoise(Scene.Surface, 1);
    std::vector<TState> States{StateOf(Scene)};
    constexpr int Strokes = 30;
    for (int i = 0; i < Strokes; ++i) {
        StrokeRow(Scene, 15 + 14 * i);
        States.push_back(StateOf(Scene));
        QVERIFY2(Scene.History.Bytes() <= Bound,
                 qPrintable(
                     QStringLiteral("%1 bytes after stroke %2").arg(Scene.History.Bytes()).arg(i)));
    }
    const std::size_t Kept = Scene.History.UndoCount();
    QVERIFY2(Kept > 1 && Kept < Strokes, qPrintable(QString::number(Kept)));
    std::size_t At = Strokes;
    while (Scene.History.Undo()) {
        --At;
        QVERIFY2(StateOf(Scene) == States[At], qPrintable(QStringLiteral("undo to %1").arg(At)));
        QVERIFY2(
            Scene.History.Bytes() <= Bound,
            qPrintable(
                QStringLiteral("%1 bytes after undo to %2").arg(Scene.History.Bytes()).arg(At)));
    }
    // Undoing keeps the tiles as each step left them: fewer steps fit than were done, and what
    // is still there redoes exactly.
    QVERIFY(At >= Strokes - Kept);
    while (Scene.History.Redo()) {
        ++At;
        QVERIFY2(StateOf(Scene) == States[At], qPrintable(QStringLiteral("redo to %1").arg(At)));
        QVERIFY(Scene.History.Bytes() <= Bound);
    }
}

// A stroke over every tile of a 7680 x 4320 picture of noise keeps every tile in pixels, and its
// undo as many again: both within the bound.
void HistoryTest::aWholePictureAtTheSizeLimitFits() {
    TScene Scene({7680, 4320});
    FillWithNoise(Scene.Surface, 2);
    const QImage Before = Scene.Surface.Picture().copy();
    Scene.History.Begin(THistory::TKeep::Tiles);
    for (int Y = 15; Y < 4320; Y += 30) {
        Scene.Surface.MoveTo(0, Y);
        Scene.Surface.LineTo(7680, Y);
    }
    Scene.History.End();
    const QImage After = Scene.Surface.Picture().copy();
    QCOMPARE(Scene.History.UndoCount(), std::size_t{1});
    QVERIFY(WithinBound(Scene.History));
    QVERIFY(Scene.History.Undo());
    QVERIFY(WithinBound(Scene.History));
    QVERIFY(Scene.Surface.Picture() == Before);
    QVERIFY(Scene.History.Redo());
    QVERIFY(Scene.Surface.Picture() == After);
}

// The search's step is the click's record of what it drew over, not a copy of it: what the
// history keeps beyond it is a small part of it, on the largest benchmark maze.
void HistoryTest::aSearchKeepsTheClickRecordOnce() {
    const TBenchPicture& Maze = ScaledMazes().back();
    TScene Scene(FormLayout::ClientSize);
    DrawPicture(Maze, Scene.Surface, Scene.Search);
    Scene.History.Clear(); // the drawing above was no step
    const TState Before = StateOf(Scene);
    TClickRecorder Recorder;
    Scene.History.Begin(THistory::TKeep::Shared);
    Recorder.Click(Scene.Surface, Scene.Search);
    const std::shared_ptr<const TChangedTiles> Record = Recorder.LastChangedTiles();
    QVERIFY(Record && Record->Count() > 0);
    Scene.History.End(Record);
    const TState After = StateOf(Scene);
    Recorder.Take();
    const std::size_t Beyond = Scene.History.Bytes() - Record->Bytes();
    QVERIFY2(
        Beyond * 10 <= Record->Bytes(),
        qPrintable(
            QStringLiteral("%1 bytes beyond a record of %2").arg(Beyond).arg(Record->Bytes())));
    QVERIFY(Scene.History.Undo());
    QVERIFY(StateOf(Scene) == Before);
    QVERIFY(Scene.History.Redo());
    QVERIFY(StateOf(Scene) == After);
}

// The room an undo reads the step's tiles into stays after the redo, and the next undo reads into
// it rather than into new memory: the history keeps as much after the redo as after the undo,
// and no more after undoing again.
void HistoryTest::anUndoAfterARedoReusesTheRoom() {
    TScene Scene(FormLayout::ClientSize);
    FillWithNoise(Scene.Surface, 3);
    StrokeRow(Scene, 45);
    StrokeRow(Scene, 105);
    const std::size_t Done = Scene.History.Bytes();
    QVERIFY(Scene.History.Undo());
    const std::size_t Undone = Scene.History.Bytes();
    QVERIFY(Undone > Done); // the row of tiles as the stroke left it
    QVERIFY(Scene.History.Redo());
    QCOMPARE(Scene.History.Bytes(), Undone);
    QVERIFY(Scene.History.Undo());
    QCOMPARE(Scene.History.Bytes(), Undone);
    // Another step undone too takes room of its own.
    QVERIFY(Scene.History.Undo());
    QVERIFY(Scene.History.Bytes() > Undone);
}

void HistoryTest::aDroppedSearchsTilesAreWrittenAgain_data() {
    QTest::addColumn<std::size_t>("MaxSteps");
    QTest::addColumn<bool>("bUndoBoth");
    QTest::newRow("the oldest search dropped by the bound") << std::size_t{2} << false;
    QTest::newRow("undone searches dropped by a new one") << THistory::DefaultMaxSteps << true;
}

// The set of tiles of a search the history let go is the one the next search but one writes, not
// new memory, and undoing that search still gives back the picture and fields from before it.
void HistoryTest::aDroppedSearchsTilesAreWrittenAgain() {
    QFETCH(std::size_t, MaxSteps);
    QFETCH(bool, bUndoBoth);
    const TBenchPicture& Maze = BenchPictures()[1];
    TScene Scene(FormLayout::ClientSize, THistory::DefaultMaxBytes, MaxSteps);
    DrawPicture(Maze, Scene.Surface, Scene.Search);
    Scene.History.Clear(); // the drawing above was no step
    TClickRecorder Recorder;
    // A search as the window runs it, and the set of tiles it wrote.
    const auto Search = [&] {
        Scene.History.Begin(THistory::TKeep::Shared);
        Recorder.Click(Scene.Surface, Scene.Search);
        const TChangedTiles* const Tiles = Recorder.LastChangedTiles().get();
        Scene.History.End(Recorder.LastChangedTiles());
        Recorder.Take(); // as the window hands the record on
        return Tiles;
    };
    const TChangedTiles* const First = Search();
    Search();
    if (bUndoBoth) {
        QVERIFY(Scene.History.Undo());
        QVERIFY(Scene.History.Undo());
    }
    Search(); // the first search's step goes
    QVERIFY(WithinBound(Scene.History));
    const TState Before = StateOf(Scene);
    QCOMPARE(Recorder.SetsMade(), std::size_t{3});
    QVERIFY(Search() == First); // the first search's set, handed back when its step went
    QCOMPARE(Recorder.SetsMade(), std::size_t{3});
    QVERIFY(WithinBound(Scene.History));
    QCOMPARE(Scene.History.UndoCount(), bUndoBoth ? std::size_t{2} : MaxSteps);
    QVERIFY(Scene.History.Undo());
    QVERIFY(StateOf(Scene) == Before);
}

QTEST_MAIN(HistoryTest)
#include "history_test.moc"

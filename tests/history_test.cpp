// The undo history on a surface alone: its bound in steps and in bytes, oldest first, a whole
// picture at the size limit kept within it, a search kept as the click's own record, and the
// signals that say whether undo and redo can be done and what they would do.
#include "ClickRecorder.h"
#include "History.h"
#include "Marks.h"
#include "Pictures.h"
#include "RasterCanvas.h"
#include "SceneFields.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <vector>

namespace {

// A surface and its search, with the history of both.
struct TScene {
    explicit TScene(QSize Size, std::size_t MaxBytes = THistory::DefaultMaxBytes,
                    std::size_t MaxSteps = THistory::DefaultMaxSteps)
        : Surface(Size)
        , History(
              Surface, Search, [this] { return bStroke; }, MaxBytes, MaxSteps) {}

    TRasterCanvas Surface;
    TPathSearch Search{Surface};
    // Whether a stroke is being drawn, as the window's iLineState tells it.
    bool bStroke = false;
    // Records the searches, as the window's recorder does.
    TClickRecorder Recorder;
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
    Scene.History.Press([&] {
        Scene.Search.ptStart = P;
        DrawMarker(Scene.Surface, P, clBlack);
    });
}

// A line along row Y from X 0 to X, on the surface alone.
void DrawRow(TScene& Scene, int Y, int X) {
    Scene.Surface.MoveTo(0, Y);
    Scene.Surface.LineTo(X, Y);
}

// A press that begins a stroke, as the window's press in the line mode does.
void PressStroke(TScene& Scene) {
    Scene.History.Press([&] { Scene.bStroke = true; });
}

// The stroke's release.
void ReleaseStroke(TScene& Scene) {
    Scene.bStroke = false;
    Scene.History.EndStroke();
}

// A stroke along row Y from X 0 to the client area's right edge, from its press to its release: a
// step that writes a whole row of tiles.
void StrokeRow(TScene& Scene, int Y) {
    PressStroke(Scene);
    DrawRow(Scene, Y, Scene.Surface.ClientSize().width());
    ReleaseStroke(Scene);
}

// A "Search" click as the window runs it, its record handed on as the window hands it.
void RunSearch(TScene& Scene) {
    Scene.History.RunSearch(Scene.Recorder);
    Scene.Recorder.Take();
}

// An action of kind Kind that puts a picture of one colour in place of the scene's and ends any
// stroke, as a start over, an open and a paste do.
void ReplaceWith(TScene& Scene, THistory::TStepKind Kind, QColor Colour) {
    Scene.History.Run(Kind, [&] {
        QImage Picture(Scene.Surface.Picture().size(), QImage::Format_RGB32);
        Picture.fill(Colour);
        Scene.Surface.ReplacePicture(Picture);
        Scene.Search.ptStart = {};
        Scene.bStroke = false;
    });
}

void StartOver(TScene& Scene) {
    ReplaceWith(Scene, THistory::TStepKind::StartOver, Qt::white);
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

// Told of every pass: throws at the first, as memory running out in the middle of a search would.
class TFailingPass : public TPassObserver {
public:
    void PassBegun(TColor /*Brush*/) override { throw std::bad_alloc(); }
    void NeighbourTested(const TNeighbourTest& /*Test*/) override {}
    void RouteDisc(TPoint /*P*/, int /*Label*/) override {}
};

// What is done to a scene.
using TSceneAction = std::function<void(TScene&)>;

// What one of the history's signals told: the values it was emitted with, in order.
template <class T> QList<T> Told(const QSignalSpy& Spy) {
    QList<T> Values;
    for (const QList<QVariant>& Arguments : Spy) {
        Values.push_back(Arguments.value(0).value<T>());
    }
    return Values;
}

// Each emission must change the value: the first from Before, each later one from the one before
// it; and the history's accessor now gives the last one told, or Before if none was.
template <class T> bool bEachAChange(const QList<T>& Values, const T& Before, const T& Now) {
    T Last = Before;
    for (const T& Value : Values) {
        if (Value == Last) {
            return false;
        }
        Last = Value;
    }
    return Now == Last;
}

} // namespace

Q_DECLARE_METATYPE(TSceneAction)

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
    void theSignalsTellWhatUndoAndRedoWouldDo_data();
    void theSignalsTellWhatUndoAndRedoWouldDo();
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
    PressStroke(Scene);
    for (int Y = 15; Y < 4320; Y += 30) {
        DrawRow(Scene, Y, 7680);
    }
    ReleaseStroke(Scene);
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
    Scene.History.RunSearch(Scene.Recorder);
    const std::shared_ptr<const TChangedTiles> Record = Scene.Recorder.LastChangedTiles();
    QVERIFY(Record && Record->Count() > 0);
    const TState After = StateOf(Scene);
    Scene.Recorder.Take();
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
    TClickRecorder& Recorder = Scene.Recorder;
    // A search as the window runs it, and the set of tiles it wrote.
    const auto Search = [&] {
        Scene.History.RunSearch(Recorder);
        const TChangedTiles* const Tiles = Recorder.LastChangedTiles().get();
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

void HistoryTest::theSignalsTellWhatUndoAndRedoWouldDo_data() {
    QTest::addColumn<std::size_t>("MaxBytes");
    QTest::addColumn<TSceneAction>("Setup");
    QTest::addColumn<TSceneAction>("Act");
    // What each signal told during Act, in order, and the steps left to undo after it.
    QTest::addColumn<QList<bool>>("CanUndo");
    QTest::addColumn<QStringList>("UndoTexts");
    QTest::addColumn<QList<bool>>("CanRedo");
    QTest::addColumn<QStringList>("RedoTexts");
    QTest::addColumn<std::size_t>("UndoCount");

    const std::size_t Unbounded = THistory::DefaultMaxBytes;
    const TSceneAction Nothing = [](TScene&) {};
    const TSceneAction Marker = [](TScene& Scene) { PlaceMarker(Scene, {90, 90}); };
    const TSceneAction OtherMarker = [](TScene& Scene) { PlaceMarker(Scene, {150, 120}); };
    const TSceneAction Stroke = [](TScene& Scene) { StrokeRow(Scene, 45); };
    const TSceneAction Undo = [](TScene& Scene) { QVERIFY(Scene.History.Undo()); };
    const TSceneAction Redo = [](TScene& Scene) { QVERIFY(Scene.History.Redo()); };
    const auto Then = [](std::vector<TSceneAction> Actions) -> TSceneAction {
        return [Actions](TScene& Scene) {
            for (const TSceneAction& Action : Actions) {
                Action(Scene);
            }
        };
    };

    // Each kind's step done, undone and done again: its texts, and each change told once.
    const auto Kind = [&](const char* Row, const QString& Name, const TSceneAction& Step) {
        QTest::newRow(Row) << Unbounded << Nothing << Then({Step, Undo, Redo})
                           << QList<bool>{true, false, true}
                           << QStringList{"Undo " + Name, QString(), "Undo " + Name}
                           << QList<bool>{true, false} << QStringList{"Redo " + Name, QString()}
                           << std::size_t{1};
    };
    Kind("a marker's texts", QStringLiteral("marker"), Marker);
    Kind("a stroke's texts", QStringLiteral("stroke"), Stroke);
    Kind("a search's texts", QStringLiteral("search"), [](TScene& Scene) {
        Scene.Search.ptStart = {60, 60};
        Scene.Search.ptEnd = {360, 240};
        RunSearch(Scene);
    });
    Kind("a start over's texts", QStringLiteral("start over"), StartOver);
    Kind("an open's texts", QStringLiteral("open"),
         [](TScene& Scene) { ReplaceWith(Scene, THistory::TStepKind::Open, Qt::darkGreen); });
    Kind("a paste's texts", QStringLiteral("paste"),
         [](TScene& Scene) { ReplaceWith(Scene, THistory::TStepKind::Paste, Qt::darkBlue); });
    Kind("a maze's texts", QStringLiteral("maze"),
         [](TScene& Scene) { ReplaceWith(Scene, THistory::TStepKind::Maze, Qt::darkMagenta); });

    // Both undo and redo possible before each of these.
    const TSceneAction BothPossible = Then({Marker, Stroke, Undo});
    QTest::newRow("a step that changes nothing tells nothing")
        << Unbounded << BothPossible << TSceneAction([](TScene& Scene) {
               Scene.History.Run(THistory::TStepKind::Marker, [] {});
           })
        << QList<bool>{} << QStringList{} << QList<bool>{} << QStringList{} << std::size_t{1};
    QTest::newRow("a press that draws nothing tells nothing")
        << Unbounded << BothPossible
        << TSceneAction([](TScene& Scene) { Scene.History.Press([] {}); }) << QList<bool>{}
        << QStringList{} << QList<bool>{} << QStringList{} << std::size_t{1};
    QTest::newRow("undo and redo with nothing to do tell nothing")
        << Unbounded << Nothing << TSceneAction([](TScene& Scene) {
               QVERIFY(!Scene.History.Undo());
               QVERIFY(!Scene.History.Redo());
           })
        << QList<bool>{} << QStringList{} << QList<bool>{} << QStringList{} << std::size_t{0};
    QTest::newRow("an undo with more to undo names the next")
        << Unbounded << Then({Marker, Stroke}) << Undo << QList<bool>{}
        << QStringList{"Undo marker"} << QList<bool>{true} << QStringList{"Redo stroke"}
        << std::size_t{1};
    QTest::newRow("undo at the oldest makes undo impossible")
        << Unbounded << BothPossible << Undo << QList<bool>{false} << QStringList{QString()}
        << QList<bool>{} << QStringList{"Redo marker"} << std::size_t{0};
    QTest::newRow("redo at the newest makes redo impossible")
        << Unbounded << Then({BothPossible, Undo, Redo}) << Redo << QList<bool>{}
        << QStringList{"Undo stroke"} << QList<bool>{false} << QStringList{QString()}
        << std::size_t{2};
    QTest::newRow("a new step drops what could be redone")
        << Unbounded << BothPossible << OtherMarker << QList<bool>{} << QStringList{}
        << QList<bool>{false} << QStringList{QString()} << std::size_t{2};
    // The start over's picture alone is beyond the bound; the marker's tiles are not.
    QTest::newRow("the bound dropping the last undoable step")
        << (std::size_t{256} << 10) << Marker << TSceneAction(StartOver) << QList<bool>{false}
        << QStringList{QString()} << QList<bool>{} << QStringList{} << std::size_t{0};
    QTest::newRow("clear makes both impossible")
        << Unbounded << BothPossible << TSceneAction([](TScene& Scene) { Scene.History.Clear(); })
        << QList<bool>{false} << QStringList{QString()} << QList<bool>{false}
        << QStringList{QString()} << std::size_t{0};
    QTest::newRow("a stroke in progress makes both impossible until it ends")
        << Unbounded << BothPossible << TSceneAction([](TScene& Scene) {
               PressStroke(Scene);
               DrawRow(Scene, 105, 300);
               QVERIFY(!Scene.History.bCanUndo() && !Scene.History.bCanRedo());
               QVERIFY(!Scene.History.Undo());
               QVERIFY(!Scene.History.Redo());
               ReleaseStroke(Scene);
           })
        << QList<bool>{false, true} << QStringList{QString(), "Undo stroke"} << QList<bool>{false}
        << QStringList{QString()} << std::size_t{2};
    QTest::newRow("a search in a stroke ends its step and the stroke goes on in another")
        << Unbounded << Nothing << TSceneAction([](TScene& Scene) {
               Scene.Search.ptStart = {60, 60};
               Scene.Search.ptEnd = {360, 240};
               PressStroke(Scene);
               DrawRow(Scene, 285, 300);
               RunSearch(Scene);
               DrawRow(Scene, 345, 300);
               ReleaseStroke(Scene);
               QVERIFY(Scene.History.Undo());
           })
        << QList<bool>{true} << QStringList{"Undo stroke", "Undo search"} << QList<bool>{true}
        << QStringList{"Redo stroke"} << std::size_t{2};
    QTest::newRow("a start over in a stroke ends the stroke")
        << Unbounded << Nothing << TSceneAction([](TScene& Scene) {
               PressStroke(Scene);
               DrawRow(Scene, 105, 300);
               StartOver(Scene);
           })
        << QList<bool>{true} << QStringList{"Undo start over"} << QList<bool>{} << QStringList{}
        << std::size_t{2};
    // The press ends the stroke's step so far; the marker and the rest of the stroke are one.
    QTest::newRow("a marker pressed in a stroke goes on in the stroke's step")
        << Unbounded << Nothing << TSceneAction([](TScene& Scene) {
               PressStroke(Scene);
               DrawRow(Scene, 105, 300);
               PlaceMarker(Scene, {210, 210});
               DrawRow(Scene, 165, 300);
               ReleaseStroke(Scene);
               QVERIFY(Scene.History.Undo());
           })
        << QList<bool>{true} << QStringList{"Undo stroke"} << QList<bool>{true}
        << QStringList{"Redo stroke"} << std::size_t{1};
    QTest::newRow("a search that throws clears the history")
        << Unbounded << BothPossible << TSceneAction([](TScene& Scene) {
               TFailingPass Failing;
               Scene.Search.ptStart = {60, 60};
               Scene.Search.ptEnd = {360, 240};
               Scene.Search.Observer = &Failing;
               QVERIFY_THROWS_EXCEPTION(std::bad_alloc, Scene.History.RunSearch(Scene.Recorder));
               Scene.Search.Observer = nullptr;
           })
        << QList<bool>{false} << QStringList{QString()} << QList<bool>{false}
        << QStringList{QString()} << std::size_t{0};
}

// The signals, counted: each tells a change once when it happens, and what the accessors give
// after it; a missing or a doubled emission fails.
void HistoryTest::theSignalsTellWhatUndoAndRedoWouldDo() {
    QFETCH(std::size_t, MaxBytes);
    QFETCH(TSceneAction, Setup);
    QFETCH(TSceneAction, Act);
    QFETCH(QList<bool>, CanUndo);
    QFETCH(QStringList, UndoTexts);
    QFETCH(QList<bool>, CanRedo);
    QFETCH(QStringList, RedoTexts);
    QFETCH(std::size_t, UndoCount);
    TScene Scene(FormLayout::ClientSize, MaxBytes);
    Setup(Scene);
    if (QTest::currentTestFailed()) {
        return;
    }
    THistory& History = Scene.History;
    const bool bCouldUndo = History.bCanUndo();
    const bool bCouldRedo = History.bCanRedo();
    const QString UndoBefore = History.UndoText();
    const QString RedoBefore = History.RedoText();
    QSignalSpy CanUndoSpy(&History, &THistory::canUndoChanged);
    QSignalSpy UndoTextSpy(&History, &THistory::undoTextChanged);
    QSignalSpy CanRedoSpy(&History, &THistory::canRedoChanged);
    QSignalSpy RedoTextSpy(&History, &THistory::redoTextChanged);
    Act(Scene);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(Told<bool>(CanUndoSpy), CanUndo);
    QCOMPARE(Told<QString>(UndoTextSpy), UndoTexts);
    QCOMPARE(Told<bool>(CanRedoSpy), CanRedo);
    QCOMPARE(Told<QString>(RedoTextSpy), RedoTexts);
    QVERIFY(bEachAChange(CanUndo, bCouldUndo, History.bCanUndo()));
    QVERIFY(bEachAChange(UndoTexts, UndoBefore, History.UndoText()));
    QVERIFY(bEachAChange(CanRedo, bCouldRedo, History.bCanRedo()));
    QVERIFY(bEachAChange(RedoTexts, RedoBefore, History.RedoText()));
    QCOMPARE(History.UndoCount(), UndoCount);
    // The texts name a step exactly when it can be done.
    QCOMPARE(History.UndoText().isEmpty(), !History.bCanUndo());
    QCOMPARE(History.RedoText().isEmpty(), !History.bCanRedo());
}

QTEST_MAIN(HistoryTest)
#include "history_test.moc"

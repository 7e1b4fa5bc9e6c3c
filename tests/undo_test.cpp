// Undo and redo on the main window, on the offscreen platform: each undo gives back the picture,
// all of it, and the fields as they were before its step, each redo as they were after it, with
// resizes and scrolls between the steps and in the middle of a stroke.
#include "AnsweredForm.h"
#include "FormDriver.h"
#include "KeptScene.h"
#include "ReplayWindow.h"
#include "ShownForm.h"
#include "Unit1.h"

#include <QClipboard>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <random>

namespace {

// Plays actions on a window, one word each:
//   S x,y / E x,y   a click placing the start or the end marker
//   L x,y;x,y;...   a stroke through the points
//   P x,y / M x,y / U x,y   a left press, a move, a release
//   F               a click on "Search" (find)
//   N               Ctrl+N
//   A               Ctrl+M (a maze)
//   R wxh           a resize of the window
//   C h,v           the scroll bars to h and v
//   V wxh           Ctrl+V of an image of that size on the clipboard
//   O wxh           an open of a scene of that size, saved with its fields, at 500 x 350 scrolled
//                   to (40, 30)
class TPlayer {
public:
    // Form and Driver both work on the caller's window, which the player does not own, so the
    // window must outlive the player.
    explicit TPlayer(TForm1& Form)
        : Form(Form)
        , Driver(Form) {}

    // Plays one word; false if it is not one.
    bool Play(const QString& Word) {
        // front() needs at least one character, so callers must drop empty words first, as the
        // tests do with SkipEmptyParts or an isEmpty check.
        const QChar Kind = Word.front();
        // The points are parsed for each word, even one that has none. "R400x300" yields a single
        // (0, 0) that its branch ignores, and "F" yields an empty list.
        const QList<QPoint> Points = PointsOf(Word.mid(1));
        if (Kind == QLatin1Char('S') || Kind == QLatin1Char('E')) {
            Driver.SetMode(Kind == QLatin1Char('S') ? FormLayout::StartPointer
                                                    : FormLayout::EndPointer);
            // value(0) gives (0, 0) for an empty list where an index would be out of range, so "S"
            // alone clicks the corner.
            Driver.Click(Points.value(0));
        } else if (Kind == QLatin1Char('L')) {
            Driver.SetMode(FormLayout::Line);
            Driver.Stroke(Points);
        } else if (Kind == QLatin1Char('P')) {
            // The button stays down when this word ends, so R and C words can come in the middle
            // of a stroke, before the U that ends it.
            Driver.SetMode(FormLayout::Line);
            Driver.Press(Points.value(0));
        } else if (Kind == QLatin1Char('M')) {
            // No mode is set here: after a P the move carries the stroke on, and without one it
            // only moves the pointer.
            Driver.Move(Points.value(0));
        } else if (Kind == QLatin1Char('U')) {
            Driver.Release(Points.value(0));
        } else if (Kind == QLatin1Char('F')) {
            Form.Button1.click();
        } else if (Kind == QLatin1Char('N')) {
            Form.StartOver();
        } else if (Kind == QLatin1Char('A')) {
            Form.DrawMaze();
        } else if (Kind == QLatin1Char('R')) {
            const QStringList Size = Word.mid(1).split(QLatin1Char('x'));
            Form.resize(Size.value(0).toInt(), Size.value(1).toInt());
        } else if (Kind == QLatin1Char('V') || Kind == QLatin1Char('O')) {
            const QStringList Size = Word.mid(1).split(QLatin1Char('x'));
            const QImage Image = Drawing({Size.value(0).toInt(), Size.value(1).toInt()});
            if (Kind == QLatin1Char('V')) {
                QGuiApplication::clipboard()->setImage(Image);
                Form.PastePicture();
            } else {
                // The saved fields stay the same whatever the image's size, so a small one, such
                // as "O50x40", is opened with both markers outside its picture.
                Form.ReplaceScene(
                    {Image,
                     TSceneState{{{90, 60}, {300, 210}, clYellow}, 2, {500, 350}, {40, 30}},
                     {}});
            }
        } else if (Kind == QLatin1Char('C')) {
            // A scroll bar holds a value to its own range, so "C500,400" goes only as far as the
            // window can scroll, and not at all where everything is in view.
            Form.horizontalScrollBar()->setValue(Points.value(0).x());
            Form.verticalScrollBar()->setValue(Points.value(0).y());
        } else {
            return false;
        }
        // Resizes, scrolls and repaints may leave events queued. They are handled here so that a
        // caller can take the scene as soon as Play returns.
        QCoreApplication::processEvents();
        return true;
    }

    // Whether a word changes the picture or the fields (a step) rather than the window.
    static bool bIsAction(const QString& Word) {
        // R and C are left out because they act on the window alone. M and U are in although they
        // only carry on or end the stroke a P began, so a caller that counts steps has to set them
        // apart.
        return QStringLiteral("SELPMUFNAVO").contains(Word.front());
    }

    // A picture of the given size with black walls and colours in it, as any image may hold.
    static QImage Drawing(QSize Size) {
        QImage Image(Size, QImage::Format_RGB32);
        Image.fill(QColor(200, 220, 240));
        QPainter Painter(&Image);
        Painter.setPen(Qt::black);
        // The walls stand at x = 45, 165, 285 and so on, from the top to two thirds of the height.
        // A 700 x 500 image gets six, each down to y = 333, and one 45 pixels wide or less gets
        // none.
        for (int X = 45; X < Size.width(); X += 120) {
            Painter.drawLine(X, 0, X, Size.height() * 2 / 3);
        }
        Painter.fillRect(QRect(10, 10, 50, 30), Qt::red);
        return Image;
    }

private:
    // Turns "60,60;300,60" into two points. A missing or unreadable number becomes 0 instead of
    // failing, so a mistyped point still plays, but in another place.
    static QList<QPoint> PointsOf(const QString& Text) {
        QList<QPoint> Points;
        for (const QString& Pair : Text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList XY = Pair.split(QLatin1Char(','));
            Points.push_back({XY.value(0).toInt(), XY.value(1).toInt()});
        }
        return Points;
    }

    TForm1& Form;
    TFormDriver Driver;
};

} // namespace

// Each test shows a window of its own, so no history passes from one to the next. States are
// compared through KeptSceneOf and KeptSceneDifference, where an empty text means no difference
// and any other text goes into the failure message.
class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void undoAndRedoGiveBackEachStep_data();
    void undoAndRedoGiveBackEachStep();
    void randomActionsUndosAndRedos_data();
    void randomActionsUndosAndRedos();
    void aNewStepDropsWhatCouldBeRedone();
    void undoKeepsThePointerTheSizeAndTheScroll();
    void undoWaitsForAStrokeToEnd();
    void theReplayKeepsTheLastSearch();
    void nothingToUndoChangesNothing();
};

void UndoTest::undoAndRedoGiveBackEachStep_data() {
    QTest::addColumn<QString>("Actions");
    QTest::addColumn<QString>("Between"); // played before each undo and each redo

    // The space at the end keeps a word added after it apart. Without it "F" would join the
    // stroke's last point and no search would be played.
    const QString Scene = QStringLiteral("S90,90 E510,270 L60,180;300,180;300,60 ");
    QTest::newRow("markers") << QStringLiteral("S90,90 E510,270 S150,120 E480,300") << QString();
    QTest::newRow("a stroke") << QStringLiteral("L60,60;300,60;300,300") << QString();
    QTest::newRow("a search") << Scene + QStringLiteral("F") << QString();
    QTest::newRow("two searches on one picture")
        << Scene + QStringLiteral("F E300,390 F") << QString();
    QTest::newRow("a search, then Ctrl+N")
        << Scene + QStringLiteral("F N S120,120 E240,240 F") << QString();
    QTest::newRow("Ctrl+N on a fresh window") << QStringLiteral("N") << QString();
    QTest::newRow("a search, then Ctrl+M, then a search of the maze")
        << Scene + QStringLiteral("F A F") << QString();
    QTest::newRow("Ctrl+M twice, undone and redone with resizes between")
        << QStringLiteral("A F A L30,30;300,300") << QStringLiteral("R1000x700 R600x400");
    QTest::newRow("Ctrl+M in a scrolled window, then Ctrl+N")
        << QStringLiteral("R400x300 C100,60 A F N S60,60") << QString();
    QTest::newRow("a stroke crossing the label and the controls")
        << QStringLiteral("L10,10;400,60;400,440") << QString();
    QTest::newRow("steps with the window grown between them")
        << QStringLiteral("S90,90 R1200x800 E1050,690 L900,60;900,700 F R1500x1000 S1400,900")
        << QString();
    QTest::newRow("steps with the window scrolled between them")
        << QStringLiteral("R300x200 C130,90 S60,60 C17,41 L30,30;250,30 E200,150 F") << QString();
    QTest::newRow("undone and redone with resizes and scrolls between")
        << Scene + QStringLiteral("F R1300x900 L700,100;700,800 F")
        << QStringLiteral("R400x260 C77,55 R1400x950");
    // P to U is one step however many words lie between, and F is the second, so this row must end
    // with two states in Before and two in After.
    QTest::newRow("a stroke resized and scrolled in its middle")
        << QStringLiteral("R400x300 P30,30 M200,30 R1000x700 M800,30 R300x200 C120,70 M60,150 "
                          "U60,150 F")
        << QStringLiteral("R900x600");
    QTest::newRow("a paste and an open")
        << Scene + QStringLiteral("F V900x600 S60,60 F O700x500 L30,30;200,200 F V50x40")
        << QStringLiteral("R800x500");
    // The sizes played between go above and below both sizes the steps were made at, 1600 x 1000
    // and 500 x 300.
    QTest::newRow("Ctrl+N after a shrink, redone after a grow")
        << QStringLiteral("R1600x1000 L60,60;1500,900 R500x300 N S60,60")
        << QStringLiteral("R1700x1100 R450x280");
}

void UndoTest::undoAndRedoGiveBackEachStep() {
    QFETCH(QString, Actions);
    QFETCH(QString, Between);
    const auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    TPlayer Player(*Form);
    // The state before each step and after it, in order.
    std::vector<TKeptScene> Before;
    std::vector<TKeptScene> After;
    for (const QString& Word : Actions.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A stroke counts once: its state before is taken at P and its state after at U. M and U
        // therefore start no step, and iLineState, which is 0 while a stroke is held, keeps the
        // half-drawn picture after P out of After.
        const bool bAction = TPlayer::bIsAction(Word) && Word.front() != QLatin1Char('M') &&
                             Word.front() != QLatin1Char('U');
        if (bAction && Form->iLineState != 0) {
            Before.push_back(KeptSceneOf(*Form));
        }
        QVERIFY2(Player.Play(Word), qPrintable(Word));
        if ((bAction || Word.front() == QLatin1Char('U')) && Form->iLineState != 0) {
            After.push_back(KeptSceneOf(*Form));
        }
    }
    QCOMPARE(After.size(), Before.size());
    // Each step word must have made exactly one entry in the history. A word that changes nothing
    // would break this count, so the rows must not hold one.
    QCOMPARE(Form->History().UndoCount(), Before.size());
    const QStringList Shake = Between.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Only R and C words belong in Between: a step played here would drop what can still be
    // redone. The window then differs in size and scroll from when the state was kept, and the
    // scene must match all the same.
    const auto PlayBetween = [&] {
        for (const QString& Word : Shake) {
            Player.Play(Word);
        }
    };
    // The index is unsigned, so it is tested before it is lowered: three steps give 2, 1, 0, and
    // none gives no pass at all.
    for (std::size_t i = Before.size(); i-- > 0;) {
        PlayBetween();
        Form->Undo();
        const QString Why = KeptSceneDifference(Before[i], KeptSceneOf(*Form));
        QVERIFY2(Why.isEmpty(), qPrintable(QStringLiteral("undo of step %1: %2").arg(i).arg(Why)));
    }
    QCOMPARE(Form->History().RedoCount(), Before.size());
    for (std::size_t i = 0; i < After.size(); ++i) {
        PlayBetween();
        Form->Redo();
        const QString Why = KeptSceneDifference(After[i], KeptSceneOf(*Form));
        QVERIFY2(Why.isEmpty(), qPrintable(QStringLiteral("redo of step %1: %2").arg(i).arg(Why)));
    }
    // And back once more, now that each step was undone and redone.
    for (std::size_t i = Before.size(); i-- > 0;) {
        Form->Undo();
        const QString Why = KeptSceneDifference(Before[i], KeptSceneOf(*Form));
        QVERIFY2(Why.isEmpty(),
                 qPrintable(QStringLiteral("second undo of step %1: %2").arg(i).arg(Why)));
    }
}

void UndoTest::randomActionsUndosAndRedos_data() {
    QTest::addColumn<quint64>("Seed");
    // The type must be quint64 here as in the column and in QFETCH, since Qt Test checks the type
    // of the data at run time and does not convert an int.
    for (quint64 Seed : {1, 2, 3, 4, 5, 6}) {
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(Seed))) << Seed;
    }
}

void UndoTest::randomActionsUndosAndRedos() {
    QFETCH(quint64, Seed);
    const auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    TPlayer Player(*Form);
    std::mt19937_64 Rng(Seed);
    // Both ends are included: Uniform(0, 99) takes the remainder by 100. Hi must not be below Lo,
    // as Lo - 1 would make the divisor 0. The standard fixes the generator's numbers for a seed,
    // but not those of its distributions, so the remainder gives the same values with any library.
    const auto Uniform = [&](int Lo, int Hi) {
        return Lo + static_cast<int>(Rng() % static_cast<quint64>(Hi - Lo + 1));
    };
    const auto AnyPoint = [&] {
        // The size is read at each call because R words change it during the run. The max with 0
        // keeps Uniform's range valid if the view has no width or height.
        const QSize Client = Form->viewport()->size();
        return QStringLiteral("%1,%2")
            .arg(Uniform(0, std::max(0, Client.width() - 1)))
            .arg(Uniform(0, std::max(0, Client.height() - 1)));
    };
    // Every state the history can reach, the one shown at At.
    std::vector<TKeptScene> Timeline{KeptSceneOf(*Form)};
    // At is also the number of steps that can be undone: 0 on the fresh window, one more for each
    // step or redo, one less for each undo.
    std::size_t At = 0;
    for (int Event = 0; Event < 120; ++Event) {
        // Out of 100 rolls, 56 play a word and leave the loop's pass early. The rest leave Word
        // empty: 56 to 79 undo, 80 to 99 redo.
        const int Roll = Uniform(0, 99);
        QString Word;
        if (Roll < 16) {
            Word = (Uniform(0, 1) ? QStringLiteral("S") : QStringLiteral("E")) + AnyPoint();
        } else if (Roll < 30) {
            Word = QStringLiteral("L") + AnyPoint() + QLatin1Char(';') + AnyPoint() +
                   QLatin1Char(';') + AnyPoint();
        } else if (Roll < 40) {
            Word = QStringLiteral("F");
        } else if (Roll < 43) {
            Word = QStringLiteral("N");
        } else if (Roll < 45) {
            Word = QStringLiteral("V%1x%2").arg(Uniform(1, 1500)).arg(Uniform(1, 900));
        } else if (Roll < 47) {
            Word = QStringLiteral("O%1x%2").arg(Uniform(1, 1500)).arg(Uniform(1, 900));
        } else if (Roll < 50) {
            Word = QStringLiteral("R%1x%2").arg(Uniform(200, 1600)).arg(Uniform(150, 1000));
        } else if (Roll < 56) {
            Word = QStringLiteral("C%1,%2").arg(Uniform(0, 500)).arg(Uniform(0, 400));
        }
        const QString Where = QStringLiteral("seed %1, event %2").arg(Seed).arg(Event);
        if (!Word.isEmpty()) {
            const std::size_t Steps = Form->History().UndoCount();
            QVERIFY(Player.Play(Word));
            // The history's count decides whether a step was made, not the letter, since a random
            // stroke or click may change nothing. Such a word must leave the scene at
            // Timeline[At].
            if (TPlayer::bIsAction(Word) && Form->History().UndoCount() != Steps) {
                // A new step drops the states ahead of At. With five states and At = 2, three are
                // kept, the new one becomes the fourth and At becomes 3.
                Timeline.resize(At + 1);
                Timeline.push_back(KeptSceneOf(*Form));
                At = Timeline.size() - 1;
                QCOMPARE(Form->History().RedoCount(), std::size_t{0});
            } else {
                // No step: nothing changed.
                const QString Why = KeptSceneDifference(Timeline[At], KeptSceneOf(*Form));
                QVERIFY2(Why.isEmpty(), qPrintable(Where + QStringLiteral(", ") + Word +
                                                   QStringLiteral(": ") + Why));
            }
            continue;
        }
        const bool bUndo = Roll < 80;
        if (bUndo) {
            Form->Undo();
            // With nothing to undo, At stays at 0, where an unsigned value would wrap round. The
            // redo below stops at the last state in the same way, so the calls that must do
            // nothing are checked too.
            At -= At > 0 ? 1 : 0;
        } else {
            Form->Redo();
            At += At + 1 < Timeline.size() ? 1 : 0;
        }
        QCOMPARE(Form->History().UndoCount(), At);
        const QString Why = KeptSceneDifference(Timeline[At], KeptSceneOf(*Form));
        QVERIFY2(Why.isEmpty(),
                 qPrintable(Where +
                            (bUndo ? QStringLiteral(", undo: ") : QStringLiteral(", redo: ")) +
                            Why));
    }
}

void UndoTest::aNewStepDropsWhatCouldBeRedone() {
    const auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    TPlayer Player(*Form);
    Player.Play(QStringLiteral("S90,90"));
    Player.Play(QStringLiteral("E300,300"));
    Form->Undo();
    QCOMPARE(Form->History().RedoCount(), std::size_t{1});
    Player.Play(QStringLiteral("L60,200;400,200"));
    const TKeptScene Drawn = KeptSceneOf(*Form);
    QCOMPARE(Form->History().RedoCount(), std::size_t{0});
    Form->Redo();
    QVERIFY(KeptSceneDifference(Drawn, KeptSceneOf(*Form)).isEmpty());
    // The start marker and the stroke remain. The end marker was undone and then dropped by the
    // stroke.
    QCOMPARE(Form->History().UndoCount(), std::size_t{2});
}

void UndoTest::undoKeepsThePointerTheSizeAndTheScroll() {
    const auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    TPlayer Player(*Form);
    Player.Play(QStringLiteral("L60,60;200,60"));
    // The window is made small before it is scrolled: with no room to scroll the bars would stay
    // at 0, and the checks on the scroll would prove nothing.
    Player.Play(QStringLiteral("R350x250"));
    Player.Play(QStringLiteral("C100,70"));
    Player.Play(QStringLiteral("M123,77"));
    const TPoint ptLast = Form->ptLast;
    const QSize Size = Form->size();
    const QPoint Scroll = Form->Picture().ScrollOffset();
    Form->Undo();
    QCOMPARE(Form->History().UndoCount(), std::size_t{0});
    QCOMPARE(Form->ptLast, ptLast);
    QCOMPARE(Form->iLineState, 3);
    QCOMPARE(Form->size(), Size);
    QCOMPARE(Form->Picture().ScrollOffset(), Scroll);
    // The bar and the picture's offset both hold the scroll, and undo must leave them in
    // agreement.
    QCOMPARE(Form->horizontalScrollBar()->value(), Scroll.x());
}

void UndoTest::undoWaitsForAStrokeToEnd() {
    const auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    TPlayer Player(*Form);
    Player.Play(QStringLiteral("S90,90"));
    Player.Play(QStringLiteral("P60,200"));
    Player.Play(QStringLiteral("M300,200"));
    const TKeptScene Held = KeptSceneOf(*Form);
    // The marker's step could be undone here, yet the call must do nothing while the button is
    // down.
    Form->Undo();
    QVERIFY(KeptSceneDifference(Held, KeptSceneOf(*Form)).isEmpty());
    Player.Play(QStringLiteral("U300,200"));
    // The marker and the finished stroke: the undo called during the stroke neither took the
    // marker away nor was kept for later.
    QCOMPARE(Form->History().UndoCount(), std::size_t{2});
}

void UndoTest::theReplayKeepsTheLastSearch() {
    const auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    TPlayer Player(*Form);
    for (const char* Word : {"S90,90", "E510,270", "L60,180;300,180;300,60", "F"}) {
        Player.Play(QLatin1String(Word));
    }
    Form->OpenReplay();
    QCoreApplication::processEvents();
    const TSearchReplay* Replay = Form->Replay()->Replay();
    QVERIFY(Replay);
    Form->Replay()->ShowStep(Replay->LastStep());
    // copy() gives Shown pixels of its own, so nothing done to the replay's picture afterwards can
    // reach it.
    const QImage Shown = Replay->Picture().copy();
    const long long Passes = Replay->Passes();
    // The two undos take back the search and then the stroke, and the redo returns only the
    // stroke. The main window now stands before the search that the replay must still show.
    Form->Undo();
    Form->Undo();
    Form->Redo();
    QCoreApplication::processEvents();
    // The pointer is compared first: QCOMPARE leaves the test if the replay was replaced, before
    // the lines below read through the old pointer.
    QCOMPARE(Form->Replay()->Replay(), Replay);
    QCOMPARE(Replay->Passes(), Passes);
    QCOMPARE(Replay->Picture(), Shown);
}

void UndoTest::nothingToUndoChangesNothing() {
    const auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    const TKeptScene Fresh = KeptSceneOf(*Form);
    Form->Undo();
    Form->Redo();
    QVERIFY(KeptSceneDifference(Fresh, KeptSceneOf(*Form)).isEmpty());
    // A press in Line mode that draws nothing is no step.
    TPlayer Player(*Form);
    Player.Play(QStringLiteral("L100,100"));
    QCOMPARE(Form->History().UndoCount(), std::size_t{0});
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"

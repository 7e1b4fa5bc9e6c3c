// The comparison window on the real form: Ctrl+K opens it whichever control has the focus, its
// keys move all four panels together from whichever of its controls has the focus, this
// program's panel is the replay the replay window shows, every panel shows the whole box the
// searches ran in, and nothing it does changes a pixel or a field of the main window.
#include "CompareFigures.h"
#include "CompareWindow.h"
#include "FormDriver.h"
#include "MainWindowState.h"
#include "OutsideShade.h"
#include "ReplayWindow.h"
#include "ShownForm.h"
#include "StepWindows.h"
#include "SystemColors.h"
#include "Unit1.h"

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Ctrl+K as typed into whatever has the focus in the main window.
TCompareWindow* PressCtrlK(TForm1& Form) {
    return PressCtrl(Form, Qt::Key_K, &TForm1::Compare);
}

using TUse = TStepUse<TCompareWindow>;

// The step a row of oneMoveMovesBothOnce expects the comparison at, beside plain steps.
constexpr int ComparisonEnd = -1; // the comparison's last step
constexpr int ReplayEnd = -2;     // the replay's last step, where this program's search ends

// The text of Window named Name, which its every refresh sets once.
QPlainTextEdit* TextNamed(QWidget& Window, const QString& Name) {
    for (auto* Text : Window.findChildren<QPlainTextEdit*>()) {
        if (Text->accessibleName() == Name) {
            return Text;
        }
    }
    return nullptr;
}

// The search whose end lies outside the window, compared with Ctrl+K; null if it did not open.
TCompareWindow* ComparedWithEndOutside(TForm1& Form) {
    return SearchWithEndOutside(Form) ? PressCtrlK(Form) : nullptr;
}

// The view pixel over picture pixel At of a panel's view, as the view maps it.
QPoint InView(const TReplayView& View, QPointF At) {
    const QPointF Shown = (At - QPointF(View.ShownPart().topLeft())) * View.Zoom();
    return {static_cast<int>(std::floor(Shown.x())), static_cast<int>(std::floor(Shown.y()))};
}

// Under washed as the panels wash their pictures, and shaded too if bOutside.
QRgb Layered(QRgb Under, bool bOutside) {
    QImage Pixel(1, 1, QImage::Format_RGB32);
    Pixel.fill(Under);
    QPainter Painter(&Pixel);
    Painter.fillRect(Pixel.rect(), PanelWash);
    if (bOutside) {
        Painter.fillRect(Pixel.rect(), OutsideTint);
    }
    Painter.end();
    return Pixel.pixel(0, 0);
}

// The panels' rows: a column "panel" of its index.
void AddPanelRows() {
    QTest::addColumn<int>("panel");
    QTest::newRow("this program's search") << 0;
    QTest::newRow("breadth-first search") << 1;
    QTest::newRow("Dijkstra's algorithm") << 2;
    QTest::newRow("A*") << 3;
}

} // namespace

Q_DECLARE_METATYPE(TUse)

class CompareWindowTest : public QObject {
    Q_OBJECT

private slots:
    void ctrlKOpensItFromEveryControl_data();
    void ctrlKOpensItFromEveryControl();
    void theReplayWindowsButtonOpensIt();
    void beforeAnySearchItSaysSo();
    void usingItChangesNothingOfTheMainWindow_data();
    void usingItChangesNothingOfTheMainWindow();
    void keysMoveAllFourFromEveryControl_data();
    void keysMoveAllFourFromEveryControl();
    void itAndTheReplayWindowShowOneReplay();
    void itsFiguresCountPassesInTheRightNumber_data();
    void itsFiguresCountPassesInTheRightNumber();
    void oneMoveMovesBothOnce_data();
    void oneMoveMovesBothOnce();
    void aNewSearchMovesItToTheNewSearch();
    void aClickOnAPanelSaysWhatEachSearchKnows();
    void everyPanelSaysAWallPointIsBlocked_data();
    void everyPanelSaysAWallPointIsBlocked();
    void itIsAFrameNamedCompareSearches();
    void routeLinesSayWhereTheRouteRuns_data();
    void routeLinesSayWhereTheRouteRuns();
    void itExplainsTheSharedRules();
    void aBoxTooLargeIsNotSearchedAndItSaysSo();
    void everyPanelShowsTheEndAndItsWholeRoute_data();
    void everyPanelShowsTheEndAndItsWholeRoute();
    void whatLayOutsideTheWindowIsShaded_data();
    void whatLayOutsideTheWindowIsShaded();
    void theWindowIsOutlinedInEveryPanel_data();
    void theWindowIsOutlinedInEveryPanel();
    void aClickBeyondTheWindowSelectsThePointThere_data();
    void aClickBeyondTheWindowSelectsThePointThere();
};

void CompareWindowTest::ctrlKOpensItFromEveryControl_data() {
    AddFormControlRows();
}

void CompareWindowTest::ctrlKOpensItFromEveryControl() {
    QFETCH(int, control);
    const auto Form = SearchedWithFocusOn(control);
    QVERIFY(Form);
    TCompareWindow* Compare = PressCtrlK(*Form);
    QVERIFY(Compare);
    QVERIFY(Compare->isVisible());
    QCOMPARE(Compare->windowTitle(), QStringLiteral("Compare searches"));
    QVERIFY(Compare->Comparison());
    QCOMPARE(Compare->Comparison()->Step(), 0);
    QCOMPARE(Compare->Comparison()->Greedy().ptStart(), (TPoint{90, 150}));
    QCOMPARE(Compare->Comparison()->Greedy().ptEnd(), (TPoint{420, 150}));
    // All four panels fit on a 1920 x 1080 screen.
    QVERIFY(Compare->width() <= 1920 && Compare->height() <= 1080);
    QVERIFY(PressingAgainRaises(*Form, Qt::Key_K, &TForm1::Compare, Compare));
}

void CompareWindowTest::theReplayWindowsButtonOpensIt() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchAroundWall(*Form);
    Form->OpenReplay();
    QVERIFY(Form->Replay());
    QVERIFY(!Form->Compare());
    QPushButton* Button = nullptr;
    for (QPushButton* B : Form->Replay()->findChildren<QPushButton*>()) {
        if (B->text() == QStringLiteral("Compare searches")) {
            Button = B;
        }
    }
    QVERIFY(Button);
    Button->click();
    QVERIFY(Form->Compare());
    QVERIFY(Form->Compare()->isVisible());
    // The one replay both show.
    QCOMPARE(&Form->Compare()->Comparison()->Greedy(), Form->Replay()->Replay());
}

void CompareWindowTest::beforeAnySearchItSaysSo() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TCompareWindow* Compare = PressCtrlK(*Form);
    QVERIFY(Compare);
    QVERIFY(!Compare->Comparison());
    QVERIFY(Compare->Rules().contains(QStringLiteral("Nothing has been searched yet")));
    PressEveryStepKey(*Compare);
    QVERIFY(!Compare->Comparison());
    // The first search then shows in the open window.
    SearchAroundWall(*Form);
    QTRY_VERIFY(Compare->Comparison());
}

namespace {

// Where the shown search stands: its step and its last step.
std::pair<long long, long long> PlaceOf(const TCompareWindow& Compare) {
    return {Compare.Comparison()->Step(), Compare.Comparison()->LastStep()};
}

} // namespace

void CompareWindowTest::usingItChangesNothingOfTheMainWindow_data() {
    AddStepUseRows(Qt::Key_K, &TForm1::Compare, &PlaceOf);
    QTest::newRow("a point selected") << TUse([](TForm1&, TCompareWindow& C) {
        Key(C, Qt::Key_End);
        C.SelectPoint({240, 300});
    });
}

void CompareWindowTest::usingItChangesNothingOfTheMainWindow() {
    QFETCH(TUse, use);
    QVERIFY(UseLeavesTheMainWindow(Qt::Key_K, &TForm1::Compare, use));
}

void CompareWindowTest::keysMoveAllFourFromEveryControl_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("slider") << QStringLiteral("QSlider");
    QTest::newRow("speed") << QStringLiteral("QSpinBox");
    QTest::newRow("zoom") << QStringLiteral("QComboBox");
    QTest::newRow("a button") << QStringLiteral("QPushButton");
}

void CompareWindowTest::keysMoveAllFourFromEveryControl() {
    QFETCH(QString, control);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchAroundWall(*Form);
    TCompareWindow* Compare = PressCtrlK(*Form);
    QVERIFY(Compare);
    for (QWidget* W : Compare->findChildren<QWidget*>()) {
        if (QString::fromLatin1(W->metaObject()->className()) == control) {
            W->setFocus();
            break;
        }
    }
    QTRY_COMPARE(QString::fromLatin1(Compare->focusWidget()->metaObject()->className()), control);
    const TComparison& C = *Compare->Comparison();
    Key(*Compare, Qt::Key_Right);
    Key(*Compare, Qt::Key_Right);
    QCOMPARE(C.Step(), 2);
    QCOMPARE(C.Greedy().Step(), 2);
    QVERIFY(Compare->Panel(1).Figures.toPlainText().startsWith(
        QStringLiteral("At this step: 2 passes (points taken)")));
    Key(*Compare, Qt::Key_Left);
    QCOMPARE(C.Step(), 1);
    Key(*Compare, Qt::Key_End);
    QCOMPARE(C.Step(), C.LastStep());
    // Past its own end this program's search stays at its last step.
    QCOMPARE(C.Greedy().Step(), C.Greedy().LastStep());
    Key(*Compare, Qt::Key_Home);
    QCOMPARE(C.Step(), 0);
    QCOMPARE(C.Greedy().Step(), 0);
}

void CompareWindowTest::itAndTheReplayWindowShowOneReplay() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchAroundWall(*Form);
    Form->OpenReplay();
    TCompareWindow* Compare = PressCtrlK(*Form);
    QVERIFY(Compare);
    TReplayWindow& Replay = *Form->Replay();
    const TComparison& C = *Compare->Comparison();
    QCOMPARE(&C.Greedy(), Replay.Replay());
    Key(*Compare, Qt::Key_Right);
    Key(*Compare, Qt::Key_Right);
    Key(*Compare, Qt::Key_Right);
    QCOMPARE(Replay.Replay()->Step(), 3);
    QCOMPARE(Replay.findChild<QSlider*>()->value(), 3);
    QCOMPARE(static_cast<std::size_t>(Replay.OpenTable().rowCount()), C.Greedy().OpenList().size());
    // The greedy panel's figures are the replay's lists of the step.
    QVERIFY(Compare->Panel(0).Figures.toPlainText().startsWith(
        QStringLiteral("At this step: %1 passes (points taken), %2 waiting.")
            .arg(C.Greedy().ClosedList().size())
            .arg(C.Greedy().OpenList().size())));
    Replay.ShowStep(7);
    QCOMPARE(C.Step(), 7);
    QCOMPARE(Compare->findChild<QSlider*>()->value(), 7);
}

void CompareWindowTest::itsFiguresCountPassesInTheRightNumber_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("count");
    QTest::newRow("one pass") << 1 << QStringLiteral("1 pass");
    QTest::newRow("two passes") << 2 << QStringLiteral("2 passes");
}

void CompareWindowTest::itsFiguresCountPassesInTheRightNumber() {
    QFETCH(int, steps);
    QFETCH(QString, count);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchAroundWall(*Form);
    TCompareWindow* Compare = PressCtrlK(*Form);
    QVERIFY(Compare);
    for (int i = 0; i < steps; ++i) {
        Key(*Compare, Qt::Key_Right);
    }
    const QString Line = QStringLiteral("At this step: %1 (points taken), ").arg(count);
    for (std::size_t Panel = 0; Panel < 4; ++Panel) {
        const QString Figures = Compare->Panel(Panel).Figures.toPlainText();
        QVERIFY2(Figures.startsWith(Line), qPrintable(Figures));
    }
}

void CompareWindowTest::oneMoveMovesBothOnce_data() {
    QTest::addColumn<bool>("inComparison"); // the keys typed into the comparison, or the replay
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("step"); // the comparison's, or ComparisonEnd or ReplayEnd
    QTest::newRow("Right in the comparison") << true << QList<int>{Qt::Key_Right} << 1;
    QTest::newRow("Right and Left in the comparison")
        << true << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << 1;
    QTest::newRow("End in the comparison, past the replay's end")
        << true << QList<int>{Qt::Key_End} << ComparisonEnd;
    QTest::newRow("End and Home in the comparison")
        << true << QList<int>{Qt::Key_End, Qt::Key_Home} << 0;
    QTest::newRow("Right in the replay window") << false << QList<int>{Qt::Key_Right} << 1;
    QTest::newRow("Right and Left in the replay window")
        << false << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << 1;
    QTest::newRow("End in the replay window") << false << QList<int>{Qt::Key_End} << ReplayEnd;
    QTest::newRow("End and Home in the replay window")
        << false << QList<int>{Qt::Key_End, Qt::Key_Home} << 0;
}

void CompareWindowTest::oneMoveMovesBothOnce() {
    QFETCH(bool, inComparison);
    QFETCH(QList<int>, keys);
    QFETCH(int, step);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchAroundWall(*Form);
    Form->OpenReplay();
    TCompareWindow* Compare = PressCtrlK(*Form);
    QVERIFY(Compare);
    TReplayWindow& Replay = *Form->Replay();
    const TComparison& C = *Compare->Comparison();
    // The wall makes the others take more passes than this program's search.
    QVERIFY(C.LastStep() > C.Greedy().LastStep());
    QWidget& Typed = inComparison ? static_cast<QWidget&>(*Compare) : Replay;
    Typed.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Typed));
    QApplication::processEvents();

    QPlainTextEdit* const Explanation = TextNamed(Replay, QStringLiteral("Explanation"));
    QPlainTextEdit* const Rules = TextNamed(*Compare, QStringLiteral("Shared rules"));
    QVERIFY(Explanation && Rules);
    QSignalSpy ReplayShown(Explanation, &QPlainTextEdit::textChanged);
    QSignalSpy ComparisonShown(Rules, &QPlainTextEdit::textChanged);
    for (const int K : keys) {
        Key(Typed, static_cast<Qt::Key>(K));
    }

    const long long Expected = step == ComparisonEnd ? C.LastStep()
                               : step == ReplayEnd   ? C.Greedy().LastStep()
                                                     : step;
    QCOMPARE(C.Step(), Expected);
    QCOMPARE(Compare->findChild<QSlider*>()->value(), static_cast<int>(Expected));
    // Past its own end this program's search stays at its last step, in both windows.
    const long long ReplayStep = std::min(Expected, C.Greedy().LastStep());
    QCOMPARE(Replay.Replay()->Step(), ReplayStep);
    QCOMPARE(Replay.findChild<QSlider*>()->value(), static_cast<int>(ReplayStep));
    // Each key moved the shared replay once, and each window showed each move once.
    QCOMPARE(ReplayShown.count(), keys.size());
    QCOMPARE(ComparisonShown.count(), keys.size());
}

void CompareWindowTest::aNewSearchMovesItToTheNewSearch() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchAroundWall(*Form);
    TCompareWindow* Compare = PressCtrlK(*Form);
    QVERIFY(Compare);
    Key(*Compare, Qt::Key_End);
    TFormDriver Driver{*Form};
    Driver.SetMode(FormLayout::EndPointer);
    Driver.Click({420, 240});
    Driver.Search();
    QTRY_VERIFY(Compare->Comparison() &&
                Compare->Comparison()->Greedy().ptEnd() == (TPoint{420, 240}));
    QCOMPARE(Compare->Comparison()->Step(), 0);
}

void CompareWindowTest::aClickOnAPanelSaysWhatEachSearchKnows() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchAroundWall(*Form);
    TCompareWindow* Compare = PressCtrlK(*Form);
    QVERIFY(Compare);
    Key(*Compare, Qt::Key_Right);
    // A click on the start in the breadth-first panel's picture, at its zoom.
    const TReplayView& View = *Compare->Panel(1).View;
    const QPoint InPicture = Compare->Comparison()->Greedy().PictureOf({90, 150});
    const QPoint At = ((QPointF(InPicture - View.ShownPart().topLeft())) * View.Zoom()).toPoint();
    QTest::mouseClick(const_cast<TReplayView*>(&View), Qt::LeftButton, {}, At);
    const QStringList Lines = Compare->Selection().split(QLatin1Char('\n'));
    QCOMPARE(Lines.size(), 5);
    QCOMPARE(Lines[0], QStringLiteral("Point (90, 150) at step 1:"));
    QCOMPARE(
        Lines[1],
        QStringLiteral("%1: taken, 0 steps along its links back to the start.").arg(GreedyTitle()));
    QCOMPARE(Lines[2], QStringLiteral("Breadth-first search: taken, cost 0 steps."));
    QCOMPARE(Lines[3], QStringLiteral("Dijkstra's algorithm: taken, cost length 0.00."));
    // Its neighbour to the right waits after the first pass, one step from the start.
    Compare->SelectPoint({120, 150});
    QVERIFY(Compare->Selection().contains(
        QStringLiteral("Breadth-first search: waiting, cost so far 1 step.")));
    QVERIFY(Compare->Selection().contains(QStringLiteral("A*: waiting, cost so far length 1.00.")));
    // The wall is blocked for the three.
    Compare->SelectPoint({240, 150});
    QVERIFY(Compare->Selection().contains(QStringLiteral("Dijkstra's algorithm: blocked.")));
    QCOMPARE(View.Marks().size(), std::size_t{1});
}

void CompareWindowTest::everyPanelSaysAWallPointIsBlocked_data() {
    QTest::addColumn<int>("move");
    QTest::newRow("at step 0") << static_cast<int>(Qt::Key_Home);
    QTest::newRow("after the first pass") << static_cast<int>(Qt::Key_Right);
    QTest::newRow("at the last step") << static_cast<int>(Qt::Key_End);
}

// A point on the wall reads "blocked" in all four panels, this program's search included, at
// every step: the pixel decides once neither list holds the point.
void CompareWindowTest::everyPanelSaysAWallPointIsBlocked() {
    QFETCH(int, move);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchAroundWall(*Form);
    TCompareWindow* Compare = PressCtrlK(*Form);
    QVERIFY(Compare);
    Key(*Compare, static_cast<Qt::Key>(move));
    Compare->SelectPoint({240, 150});
    const QStringList Lines = Compare->Selection().split(QLatin1Char('\n'));
    QCOMPARE(Lines.size(), 5);
    QCOMPARE(Lines[1], QStringLiteral("%1: blocked.").arg(GreedyTitle()));
    for (std::size_t i = 0; i < TComparison::Kinds.size(); ++i) {
        QCOMPARE(Lines[static_cast<int>(i) + 2],
                 QStringLiteral("%1: blocked.").arg(CountingTitle(TComparison::Kinds[i])));
    }
}

// Over the accessibility bus the window is a frame named by its title, as the replay is.
void CompareWindowTest::itIsAFrameNamedCompareSearches() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TCompareWindow* Compare = PressCtrlK(*Form);
    QVERIFY(Compare);
    QVERIFY(bReadsAsFrameNamed(*Compare, QStringLiteral("Compare searches")));
}

void CompareWindowTest::routeLinesSayWhereTheRouteRuns_data() {
    QTest::addColumn<bool>("bBoxedIn"); // the end boxed in by a closed wall, never reached
    QTest::addColumn<QString>("greedyRoute");
    QTest::addColumn<QString>("countingRoute");
    QTest::newRow("the end reached") << false << QString() << QString();
    QTest::newRow("the end boxed in")
        << true
        << QStringLiteral("Route along its links: none to the end, which was not reached; the red "
                          "discs are the route back from the last point taken.")
        << QStringLiteral("Route: none, the end was not reached.");
}

// At the end, the route lines of this program's panel and of the others' name the route each
// drew; when the end was not reached, this program's says where the red discs it drew all the
// same run, and the others' that they have none.
void CompareWindowTest::routeLinesSayWhereTheRouteRuns() {
    QFETCH(bool, bBoxedIn);
    QFETCH(QString, greedyRoute);
    QFETCH(QString, countingRoute);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    if (bBoxedIn) {
        TFormDriver Driver{*Form};
        Driver.PlaceStart({90, 150});
        Driver.PlaceEnd({420, 150});
        Driver.DrawWall({{390, 120}, {450, 120}, {450, 180}, {390, 180}, {390, 120}, {420, 120}});
        Driver.Search();
    } else {
        SearchAroundWall(*Form);
    }
    TCompareWindow* Compare = PressCtrlK(*Form);
    QVERIFY(Compare);
    Key(*Compare, Qt::Key_End);
    const QStringList Greedy = Compare->Panel(0).Figures.toPlainText().split(QLatin1Char('\n'));
    QVERIFY(Greedy.size() >= 3);
    for (std::size_t i = 1; i <= TComparison::Kinds.size(); ++i) {
        const QStringList Counting =
            Compare->Panel(i).Figures.toPlainText().split(QLatin1Char('\n'));
        QVERIFY(Counting.size() >= 3);
        if (bBoxedIn) {
            QCOMPARE(Counting[2], countingRoute);
        } else {
            QVERIFY2(Counting[2].startsWith(QStringLiteral("Route: ")) &&
                         Counting[2].contains(QStringLiteral(", length ")),
                     qPrintable(Counting[2]));
        }
    }
    if (bBoxedIn) {
        QCOMPARE(Greedy[2], greedyRoute);
        QVERIFY(!Form->ClosedList.empty()); // the main window drew its red discs all the same
    } else {
        QVERIFY2(Greedy[2].startsWith(QStringLiteral("Route along its links: ")) &&
                     Greedy[2].contains(QStringLiteral(", length ")),
                 qPrintable(Greedy[2]));
    }
}

void CompareWindowTest::itExplainsTheSharedRules() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchAroundWall(*Form);
    TCompareWindow* Compare = PressCtrlK(*Form);
    QVERIFY(Compare);
    const QString Rules = Compare->Rules();
    for (const QString& Rule :
         {QStringLiteral("the same eight directions in the same order"),
          QStringLiteral("pure black"), QStringLiteral("the start is never tested"),
          QStringLiteral("as it stood when \"Search\" was pressed"),
          QStringLiteral("octile distance"), QStringLiteral("grown by one grid step")}) {
        QVERIFY2(Rules.contains(Rule), qPrintable(Rule));
    }
    // The box: the client area from (0, 0) grown by one step, on the lattice through the start.
    QVERIFY(Rules.contains(QStringLiteral("from (-30, -30)")));
}

// A second button pressed while the left one holds the pointer far outside the window places the
// start out there: the box then holds far more points than the three may search.
void CompareWindowTest::aBoxTooLargeIsNotSearchedAndItSaysSo() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchWithStartFarOutside(*Form);
    QCOMPARE(Form->ptStart, (TPoint{30000, 21000}));
    TCompareWindow* Compare = PressCtrlK(*Form);
    QVERIFY(Compare);
    const TComparison& C = *Compare->Comparison();
    QVERIFY(!C.bRan());
    QVERIFY(C.BoxPoints() > TComparison::MostBoxPoints);
    QVERIFY(Compare->Panel(1).Figures.toPlainText().startsWith(
        QStringLiteral("Not run: its box holds")));
    QVERIFY(Compare->Rules().contains(QStringLiteral("so they did not run")));
    // This program's search is shown as ever, and every key is safe.
    for (const Qt::Key K : {Qt::Key_End, Qt::Key_Left, Qt::Key_Home, Qt::Key_Right}) {
        Key(*Compare, K);
    }
    QCOMPARE(C.Step(), 1);
    QCOMPARE(C.LastStep(), C.Greedy().LastStep());
    Compare->SelectPoint({90, 150});
    QVERIFY(Compare->Selection().contains(QStringLiteral("A*: not run.")));
}

void CompareWindowTest::everyPanelShowsTheEndAndItsWholeRoute_data() {
    AddPanelRows();
}

// With the end outside the window, each panel at the last step shows the end's marker and every
// point of its route, those beyond the window's edge too.
void CompareWindowTest::everyPanelShowsTheEndAndItsWholeRoute() {
    QFETCH(int, panel);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TCompareWindow* Compare = ComparedWithEndOutside(*Form);
    QVERIFY(Compare);
    Key(*Compare, Qt::Key_End);
    const TComparison& C = *Compare->Comparison();
    QCOMPARE(C.Greedy().ptEnd(), (TPoint{930, 330}));
    QCOMPARE(C.Greedy().WindowPart().size(), QSize(680, 441));
    TComparison::TPanelPoints Points;
    C.PanelPoints(static_cast<std::size_t>(panel), Points);
    QVERIFY(Points.Route && Points.Route->size() >= 3);
    const TReplayView& View = *Compare->Panel(static_cast<std::size_t>(panel)).View;
    const QImage Shown = const_cast<TReplayView&>(View).grab().toImage();
    const auto PixelOver = [&](TPoint P) {
        const QPoint At = InView(View, C.Greedy().PictureOf(P));
        return Shown.rect().contains(At) ? std::optional(QColor(Shown.pixel(At))) : std::nullopt;
    };
    QCOMPARE(PixelOver(C.Greedy().ptEnd()), std::optional(TMarkColours::End));
    // The route's ends lie under the markers' discs; every point between shows the route.
    int Beyond = 0;
    const std::vector<TPoint>& Route = *Points.Route;
    for (std::size_t i = 1; i + 1 < Route.size(); ++i) {
        QVERIFY2(PixelOver(Route[i]) == TMarkColours::Route,
                 qPrintable(QStringLiteral("(%1, %2)").arg(Route[i].X).arg(Route[i].Y)));
        Beyond += Route[i].X >= 680 ? 1 : 0;
    }
    QVERIFY(Beyond >= 1);
}

void CompareWindowTest::whatLayOutsideTheWindowIsShaded_data() {
    QTest::addColumn<QPoint>("point"); // in canvas coordinates, in a plain part of the picture
    QTest::addColumn<bool>("outside");
    QTest::newRow("inside the window: washed only") << QPoint(500, 200) << false;
    QTest::newRow("the picture beyond the window's right edge: shaded") << QPoint(800, 100) << true;
    QTest::newRow("beyond the picture's left edge: the face colour, shaded")
        << QPoint(-20, 200) << true;
    QTest::newRow("beyond the picture's top edge: the face colour, shaded")
        << QPoint(300, -30) << true;
    QTest::newRow("beyond the picture's bottom edge: the face colour, shaded")
        << QPoint(300, 460) << true;
}

// At step 0, where only the start and the end are marked, each panel shows the picture washed,
// and shaded where it lay outside the window; beyond the picture it is the window's face colour.
void CompareWindowTest::whatLayOutsideTheWindowIsShaded() {
    QFETCH(QPoint, point);
    QFETCH(bool, outside);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TCompareWindow* Compare = ComparedWithEndOutside(*Form);
    QVERIFY(Compare);
    const TComparison& C = *Compare->Comparison();
    QCOMPARE(C.Step(), 0);
    const QPoint InPicture = C.Greedy().PictureOf({point.x(), point.y()});
    const QImage& Picture = C.StepZeroPicture();
    const QRgb Under =
        Picture.rect().contains(InPicture) ? Picture.pixel(InPicture) : ShownColor(clBtnFace);
    for (std::size_t i = 0; i < 4; ++i) {
        const TReplayView& View = *Compare->Panel(i).View;
        QVERIFY(View.ShownPart().contains(InPicture));
        const QImage Shown = const_cast<TReplayView&>(View).grab().toImage();
        QCOMPARE(QColor(Shown.pixel(InView(View, InPicture))), QColor(Layered(Under, outside)));
    }
}

void CompareWindowTest::theWindowIsOutlinedInEveryPanel_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("at"); // the edge's x if vertical, else its y, in canvas coordinates
    QTest::newRow("left edge") << true << 0;
    QTest::newRow("right edge") << true << 680;
    QTest::newRow("top edge") << false << 0;
    QTest::newRow("bottom edge") << false << 441;
}

// Each panel draws the window's edge where it lay when "Search" was pressed, all along it.
void CompareWindowTest::theWindowIsOutlinedInEveryPanel() {
    QFETCH(bool, vertical);
    QFETCH(int, at);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TCompareWindow* Compare = ComparedWithEndOutside(*Form);
    QVERIFY(Compare);
    const TSearchReplay& Replay = Compare->Comparison()->Greedy();
    for (std::size_t i = 0; i < 4; ++i) {
        const TReplayView& View = *Compare->Panel(i).View;
        QCOMPARE(View.WindowPart(), Replay.WindowPart());
        const QImage Shown = const_cast<TReplayView&>(View).grab().toImage();
        for (int Along = 45; Along < (vertical ? 441 : 680); Along += 60) {
            const QPoint Edge =
                InView(View, Replay.PictureOf(vertical ? TPoint{at, Along} : TPoint{Along, at}));
            bool bOutlined = false;
            for (int Off = -1; Off <= 1; ++Off) {
                const QPoint P = Edge + (vertical ? QPoint(Off, 0) : QPoint(0, Off));
                bOutlined = bOutlined ||
                            (Shown.rect().contains(P) && QColor(Shown.pixel(P)) == WindowOutline);
            }
            QVERIFY2(bOutlined, qPrintable(QStringLiteral("panel %1 at %2").arg(i).arg(Along)));
        }
    }
}

void CompareWindowTest::aClickBeyondTheWindowSelectsThePointThere_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("the end, beyond the window's right edge")
        << QPoint(930, 330) << QStringLiteral("Breadth-first search: taken");
    // Outside the picture a pixel reads as no colour, which is not black.
    QTest::newRow("beyond the picture's left edge, free as the searches read it")
        << QPoint(-30, 120) << QStringLiteral("Breadth-first search: taken");
    QTest::newRow("the wall, inside the window")
        << QPoint(360, 210) << QStringLiteral("Breadth-first search: blocked.");
}

// A click on a panel beyond the window's edge selects the grid point under it, as inside.
void CompareWindowTest::aClickBeyondTheWindowSelectsThePointThere() {
    QFETCH(QPoint, point);
    QFETCH(QString, verdict);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TCompareWindow* Compare = ComparedWithEndOutside(*Form);
    QVERIFY(Compare);
    Key(*Compare, Qt::Key_End);
    const TComparison& C = *Compare->Comparison();
    const TReplayView& View = *Compare->Panel(1).View;
    // A few picture pixels off the grid point, as a hand holds the pointer.
    const QPoint At =
        InView(View, QPointF(C.Greedy().PictureOf({point.x(), point.y()})) + QPointF(4, -3));
    QTest::mouseClick(const_cast<TReplayView*>(&View), Qt::LeftButton, {}, At);
    const QStringList Lines = Compare->Selection().split(QLatin1Char('\n'));
    QCOMPARE(
        Lines[0],
        QStringLiteral("Point (%1, %2) at step %3:").arg(point.x()).arg(point.y()).arg(C.Step()));
    QVERIFY2(Compare->Selection().contains(verdict), qPrintable(Compare->Selection()));
}

QTEST_MAIN(CompareWindowTest)
#include "compare_window_test.moc"

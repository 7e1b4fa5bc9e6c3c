// The replay window on the real form: Ctrl+R opens it whichever control has the focus, its keys
// and controls move it, its view holds every point the search listed, and nothing it does
// changes a pixel or a field of the main window.
#include "FormDriver.h"
#include "MainWindowState.h"
#include "OutsideMarks.h"
#include "OutsideShade.h"
#include "ReplayWindow.h"
#include "ShownForm.h"
#include "StepWindows.h"
#include "SystemColors.h"
#include "Unit1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

// Ctrl+R as typed into whatever has the focus in the main window.
TReplayWindow* PressCtrlR(TForm1& Form) {
    return PressCtrl(Form, Qt::Key_R, &TForm1::Replay);
}

// The search round the wall, replayed with Ctrl+R and moved to its last step with End; null if
// the replay did not open.
TReplayWindow* ReplayedToTheEnd(TForm1& Form) {
    SearchAroundWall(Form);
    TReplayWindow* Replay = PressCtrlR(Form);
    if (Replay) {
        Key(*Replay, Qt::Key_End);
    }
    return Replay;
}

using TUse = TStepUse<TReplayWindow>;

// The replay's control whose accessible name is Name, or null.
QWidget* ControlNamed(TReplayWindow& Replay, const QString& Name) {
    for (QWidget* Control : Replay.findChildren<QWidget*>()) {
        if (Control->accessibleName() == Name) {
            return Control;
        }
    }
    return nullptr;
}

// The search round the wall, replayed with Ctrl+R and active; null if it did not open.
TReplayWindow* ReplayedAndActive(TForm1& Form) {
    SearchAroundWall(Form);
    TReplayWindow* Replay = PressCtrlR(Form);
    return Replay && QTest::qWaitForWindowActive(Replay) ? Replay : nullptr;
}

// Sets the replay's zoom box to Choice; false if it has no such box.
bool ChooseZoom(TReplayWindow& Replay, const QString& Choice) {
    auto* Zoom = qobject_cast<QComboBox*>(ControlNamed(Replay, QStringLiteral("Zoom")));
    if (!Zoom) {
        return false;
    }
    Zoom->setCurrentIndex(Zoom->findText(Choice));
    return true;
}

// The scenes of the view's rows: a column "outside" telling the search whose end lies outside
// the window from the one round the wall, where nothing does.
void AddSceneRows() {
    QTest::addColumn<bool>("outside");
    QTest::newRow("the end outside the window") << true;
    QTest::newRow("nothing outside the window") << false;
}

// The scene of a row of AddSceneRows, replayed with Ctrl+R and active; null if it did not open.
TReplayWindow* ReplayedScene(TForm1& Form, bool bOutside) {
    if (bOutside && !SearchWithEndOutside(Form)) {
        return nullptr;
    }
    if (!bOutside) {
        SearchAroundWall(Form);
    }
    TReplayWindow* Replay = PressCtrlR(Form);
    return Replay && QTest::qWaitForWindowActive(Replay) ? Replay : nullptr;
}

} // namespace

Q_DECLARE_METATYPE(TUse)

class ReplayWindowTest : public QObject {
    Q_OBJECT

private slots:
    void ctrlROpensItFromEveryControl_data();
    void ctrlROpensItFromEveryControl();
    void beforeAnySearchItSaysSo();
    void usingItChangesNothingOfTheMainWindow_data();
    void usingItChangesNothingOfTheMainWindow();
    void openingItKeepsTheTypedModeText_data();
    void openingItKeepsTheTypedModeText();
    void aNewSearchMovesItToStepZero();
    void itKeepsItsSearchWhenTheMainWindowChanges();
    void keysMoveIt_data();
    void keysMoveIt();
    void stepKeysWorkFromEveryControl_data();
    void stepKeysWorkFromEveryControl();
    void controlsKeepTheirOwnKeys();
    void zoomListKeepsItsKeys();
    void everyStepSaysBothCountsInOnePlace();
    void pointsAreNamedByTheIndexTheTableShows();
    void rowsNameTheirPoints();
    void fitFollowsTheWindow();
    void pointerOverThePictureSaysWhatTheListsSay();
    void itIsAFrameNamedSearchReplay();
    void theViewHoldsTheWholeSearch_data();
    void theViewHoldsTheWholeSearch();
    void pointingBeyondTheWindowNamesThePointThere_data();
    void pointingBeyondTheWindowNamesThePointThere();
    void aStartFarOutsideIsInViewAtFit();
};

void ReplayWindowTest::ctrlROpensItFromEveryControl_data() {
    AddFormControlRows();
}

void ReplayWindowTest::ctrlROpensItFromEveryControl() {
    QFETCH(int, control);
    const auto Form = SearchedWithFocusOn(control);
    QVERIFY(Form);
    TReplayWindow* Replay = PressCtrlR(*Form);
    QVERIFY(Replay);
    QVERIFY(Replay->isVisible());
    QCOMPARE(Replay->windowTitle(), QStringLiteral("Search replay"));
    QVERIFY(Replay->Replay());
    QCOMPARE(Replay->Replay()->Step(), 0);
    // A second Ctrl+R raises the same window.
    QVERIFY(PressingAgainRaises(*Form, Qt::Key_R, &TForm1::Replay, Replay));
}

void ReplayWindowTest::beforeAnySearchItSaysSo() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = PressCtrlR(*Form);
    QVERIFY(Replay);
    QVERIFY(!Replay->Replay());
    QVERIFY(Replay->Explanation().contains(QStringLiteral("Nothing has been searched yet")));
    PressEveryStepKey(*Replay); // every key is safe with nothing to show
    QVERIFY(!Replay->Replay());
}

namespace {

// Where the shown search stands: its step and its last step.
std::pair<long long, long long> PlaceOf(const TReplayWindow& Replay) {
    return {Replay.Replay()->Step(), Replay.Replay()->LastStep()};
}

} // namespace

void ReplayWindowTest::usingItChangesNothingOfTheMainWindow_data() {
    AddStepUseRows(Qt::Key_R, &TForm1::Replay, &PlaceOf);
    QTest::newRow("back at step 0, on at the last") << TUse([](TForm1&, TReplayWindow& R) {
        Key(R, Qt::Key_Left);
        Key(R, Qt::Key_End);
        Key(R, Qt::Key_Right);
    });
    QTest::newRow("slider and rows selected") << TUse([](TForm1&, TReplayWindow& R) {
        R.findChild<QSlider*>()->setValue(5);
        for (QTableView* Table : R.findChildren<QTableView*>()) {
            Table->selectRow(0);
        }
    });
}

void ReplayWindowTest::usingItChangesNothingOfTheMainWindow() {
    QFETCH(TUse, use);
    QVERIFY(UseLeavesTheMainWindow(Qt::Key_R, &TForm1::Replay, use));
}

void ReplayWindowTest::openingItKeepsTheTypedModeText_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("a first letter completed in lower case") << "s";
    QTest::newRow("an item's beginning in another case") << "eND";
    QTest::newRow("a whole item in lower case") << "line";
    QTest::newRow("text that begins no item") << "x";
}

// The mode box keeps what was typed in it, in its own case, when the replay takes the focus
// from it and when the main window gets the focus back.
void ReplayWindowTest::openingItKeepsTheTypedModeText() {
    QFETCH(QString, typed);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchAroundWall(*Form);
    Form->ComboBox1.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &Form->ComboBox1);
    Form->ComboBox1.lineEdit()->selectAll();
    QTest::keyClicks(Form->ComboBox1.lineEdit(), typed);
    QApplication::processEvents();
    const TMainWindowState Before = StateOf(*Form);
    TReplayWindow* Replay = PressCtrlR(*Form);
    QVERIFY(Replay);
    QApplication::processEvents();
    QCOMPARE(Form->ComboBox1.currentText(), Before.Mode);
    QVERIFY(StateOf(*Form) == Before);
    Replay->close();
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    QCOMPARE(Form->ComboBox1.currentText(), Before.Mode);
}

void ReplayWindowTest::aNewSearchMovesItToStepZero() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = ReplayedToTheEnd(*Form);
    QVERIFY(Replay);
    const QImage First = Replay->View().PartImage();
    // The end moves: the new search is another, and the replay shows its step 0.
    TFormDriver Driver{*Form};
    Driver.PlaceEnd({420, 240});
    const QImage NewStepZero = Form->Picture().Picture().copy(Replay->Replay()->WindowPart());
    Driver.Search();
    QTRY_COMPARE(Replay->Replay()->Step(), 0);
    QCOMPARE(Replay->View().PartImage(), NewStepZero);
    Key(*Replay, Qt::Key_End);
    QCOMPARE(Replay->View().PartImage(),
             Form->Picture().Picture().copy(Replay->Replay()->WindowPart()));
    QVERIFY(Replay->View().PartImage() != First);
}

void ReplayWindowTest::itKeepsItsSearchWhenTheMainWindowChanges() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = ReplayedToTheEnd(*Form);
    QVERIFY(Replay);
    const QImage Last = Replay->View().PartImage();
    const QString Explained = Replay->Explanation();
    // The main window grows, is drawn on and starts over: the replay still shows the search it
    // showed.
    Form->resize(Form->size() + QSize(200, 100));
    TFormDriver Driver{*Form};
    Driver.PlaceStart({600, 450});
    Form->StartOver();
    QApplication::processEvents();
    Key(*Replay, Qt::Key_Home);
    Key(*Replay, Qt::Key_End);
    QCOMPARE(Replay->View().PartImage(), Last);
    QCOMPARE(Replay->Explanation(), Explained);
}

void ReplayWindowTest::keysMoveIt_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("step"); // -1: the last step
    QTest::newRow("Right steps on") << QList<int>{Qt::Key_Right, Qt::Key_Right} << 2;
    QTest::newRow("Left steps back") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << 1;
    QTest::newRow("Left stays at step 0") << QList<int>{Qt::Key_Left} << 0;
    QTest::newRow("End goes to the route") << QList<int>{Qt::Key_End} << -1;
    QTest::newRow("Right stays at the route") << QList<int>{Qt::Key_End, Qt::Key_Right} << -1;
    QTest::newRow("Home goes back to step 0") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0;
}

void ReplayWindowTest::keysMoveIt() {
    QFETCH(QList<int>, keys);
    QFETCH(int, step);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchAroundWall(*Form);
    TReplayWindow* Replay = PressCtrlR(*Form);
    QVERIFY(Replay);
    QVERIFY(QTest::qWaitForWindowActive(Replay));
    for (const int K : keys) {
        Key(*Replay, static_cast<Qt::Key>(K));
    }
    const long long Expected = step < 0 ? Replay->Replay()->LastStep() : step;
    QCOMPARE(Replay->Replay()->Step(), Expected);
    QCOMPARE(Replay->findChild<QSlider*>()->value(), static_cast<int>(Expected));
    if (Expected >= 1 && Expected <= Replay->Replay()->Passes()) {
        QVERIFY(Replay->Explanation().startsWith(QStringLiteral("Step %1 of %2: pass %1 of %3")
                                                     .arg(Expected)
                                                     .arg(Replay->Replay()->LastStep())
                                                     .arg(Replay->Replay()->Passes())));
    }
}

void ReplayWindowTest::stepKeysWorkFromEveryControl_data() {
    QTest::addColumn<QString>("control"); // by its accessible name
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("step"); // -1: the last step
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("keypad"); // the keys from the keypad
    QTest::newRow("Right in the speed box")
        << "Speed" << QList<int>{Qt::Key_Right} << 1 << false << false;
    QTest::newRow("Space in the speed box plays")
        << "Speed" << QList<int>{Qt::Key_Space} << 0 << true << false;
    QTest::newRow("End, then Left in the speed box")
        << "Speed" << QList<int>{Qt::Key_End, Qt::Key_Left} << -2 << false << false;
    QTest::newRow("End, then Home in the speed box")
        << "Speed" << QList<int>{Qt::Key_End, Qt::Key_Home} << 0 << false << false;
    QTest::newRow("Right in the zoom box")
        << "Zoom" << QList<int>{Qt::Key_Right} << 1 << false << false;
    QTest::newRow("End in OpenList")
        << "OpenList" << QList<int>{Qt::Key_End} << -1 << false << false;
    QTest::newRow("Right, Right, Left in ClosedList")
        << "ClosedList" << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << 1 << false
        << false;
    QTest::newRow("Space in ClosedList plays")
        << "ClosedList" << QList<int>{Qt::Key_Space} << 0 << true << false;
    QTest::newRow("Right in the explanation")
        << "Explanation" << QList<int>{Qt::Key_Right} << 1 << false << false;
    QTest::newRow("End in the explanation")
        << "Explanation" << QList<int>{Qt::Key_End} << -1 << false << false;
    QTest::newRow("Right on the slider")
        << "Step" << QList<int>{Qt::Key_Right} << 1 << false << false;
    QTest::newRow("Right on First step")
        << "First step" << QList<int>{Qt::Key_Right} << 1 << false << false;
    QTest::newRow("keypad Right in the speed box")
        << "Speed" << QList<int>{Qt::Key_Right} << 1 << false << true;
}

// Home, Left, Space, Right and End step the replay whichever control has the focus, and once
// each.
void ReplayWindowTest::stepKeysWorkFromEveryControl() {
    QFETCH(QString, control);
    QFETCH(QList<int>, keys);
    QFETCH(int, step);
    QFETCH(bool, playing);
    QFETCH(bool, keypad);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = ReplayedAndActive(*Form);
    QVERIFY(Replay);
    QWidget* Control = ControlNamed(*Replay, control);
    QVERIFY(Control);
    Control->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), Control);
    const int Speed = Replay->findChild<QSpinBox*>()->value();
    for (const int K : keys) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(K),
                        keypad ? Qt::KeypadModifier : Qt::NoModifier);
    }
    const long long Last = Replay->Replay()->LastStep();
    QCOMPARE(Replay->Replay()->Step(), step < 0 ? Last + 1 + step : step);
    QCOMPARE(Replay->bPlaying(), playing);
    QCOMPARE(QApplication::focusWidget(), Control);
    QCOMPARE(Replay->findChild<QSpinBox*>()->value(), Speed);
}

// The speed box keeps Up, Down and typed digits, and the tables Up and Down: none of them steps.
void ReplayWindowTest::controlsKeepTheirOwnKeys() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = ReplayedAndActive(*Form);
    QVERIFY(Replay);
    Key(*Replay, Qt::Key_End);
    Key(*Replay, Qt::Key_Home);
    auto* Speed = Replay->findChild<QSpinBox*>();
    Speed->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), Speed);
    QTest::keyClick(Speed, Qt::Key_Up);
    QCOMPARE(Speed->value(), 6);
    QTest::keyClick(Speed, Qt::Key_Down);
    QTest::keyClick(Speed, Qt::Key_Down);
    QCOMPARE(Speed->value(), 4);
    Speed->selectAll();
    QTest::keyClicks(Speed, QStringLiteral("12"));
    QCOMPARE(Speed->value(), 12);
    QCOMPARE(Replay->Replay()->Step(), 0);

    Key(*Replay, Qt::Key_End); // every list filled
    auto* Closed = qobject_cast<QTableView*>(ControlNamed(*Replay, QStringLiteral("ClosedList")));
    QVERIFY(Closed);
    Closed->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), Closed);
    Closed->setCurrentIndex(Closed->model()->index(0, 0));
    QTest::keyClick(Closed, Qt::Key_Down);
    QTest::keyClick(Closed, Qt::Key_Down);
    QCOMPARE(Closed->currentIndex().row(), 2);
    QTest::keyClick(Closed, Qt::Key_Up);
    QCOMPARE(Closed->currentIndex().row(), 1);
    QCOMPARE(Replay->Replay()->Step(), Replay->Replay()->LastStep());
}

// The zoom box's open list is a window of its own: End there goes to its last zoom, and the
// replay stays where it is.
void ReplayWindowTest::zoomListKeepsItsKeys() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = ReplayedAndActive(*Form);
    QVERIFY(Replay);
    auto* Zoom = qobject_cast<QComboBox*>(ControlNamed(*Replay, QStringLiteral("Zoom")));
    QVERIFY(Zoom);
    Zoom->showPopup();
    QTRY_VERIFY(Zoom->view()->isVisible());
    QTest::keyClick(Zoom->view(), Qt::Key_End);
    QTest::keyClick(Zoom->view(), Qt::Key_Return);
    QTRY_VERIFY(!Zoom->view()->isVisible());
    QCOMPARE(Zoom->currentText(), QStringLiteral("fit"));
    QCOMPARE(Replay->Replay()->Step(), 0);
}

// The explanation's first line gives the step and the pass together; no other text counts.
void ReplayWindowTest::everyStepSaysBothCountsInOnePlace() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = ReplayedAndActive(*Form);
    QVERIFY(Replay);
    const long long Last = Replay->Replay()->LastStep();
    const long long Passes = Replay->Replay()->Passes();
    QCOMPARE(Last, Passes + 1);
    for (long long Step = 0; Step <= Last; ++Step) {
        Replay->ShowStep(Step);
        const QString First = Replay->Explanation().section(QLatin1Char('\n'), 0, 0);
        const QString Count = QStringLiteral("Step %1 of %2: ").arg(Step).arg(Last);
        if (Step == 0) {
            QCOMPARE(First,
                     Count + QStringLiteral("the picture as it stood when Search was pressed."));
        } else if (Step == Last) {
            QVERIFY2(
                First.startsWith(Count + QStringLiteral("the route, after %1 passes").arg(Passes)),
                qPrintable(First));
        } else {
            QCOMPARE(First, Count + QStringLiteral("pass %1 of %2").arg(Step).arg(Passes));
        }
        for (const QLabel* Label : Replay->findChildren<QLabel*>()) {
            QVERIFY2(!Label->text().contains(QStringLiteral("Step")), qPrintable(Label->text()));
        }
    }
}

// A neighbour waiting at the end of its pass is named by the index the OpenList table shows it
// at; a new one placed lower down by the same pass's later neighbours says where it was placed
// too. The search round the wall has such a pass.
void ReplayWindowTest::pointsAreNamedByTheIndexTheTableShows() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = ReplayedAndActive(*Form);
    QVERIFY(Replay);
    static const QRegularExpression Line(
        QStringLiteral("^[a-z-]+ \\((-?\\d+), (-?\\d+)\\): .*(new|already waiting), at index "
                       "(\\d+) of OpenList(?: \\(placed at (\\d+)\\))?$"));
    int Named = 0;
    int Moved = 0;
    for (long long Step = 1; Step <= Replay->Replay()->Passes(); ++Step) {
        Replay->ShowStep(Step);
        const TOpenListModel& Rows = Replay->OpenTable();
        // The text the table shows in row Row's column Column, as a number.
        const auto Cell = [&Rows](int Row, int Column) {
            return Rows.index(Row, Column).data().toString().toLongLong();
        };
        for (const QString& Text : Replay->Explanation().split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch Match = Line.match(Text);
            if (!Match.hasMatch()) {
                continue;
            }
            ++Named;
            const long long Index = Match.captured(4).toLongLong();
            int Row = 0;
            while (Row < Rows.rowCount() && Cell(Row, TOpenListModel::ciIndex) != Index) {
                ++Row;
            }
            QVERIFY2(Row < Rows.rowCount(), qPrintable(Text));
            QCOMPARE(Cell(Row, TOpenListModel::ciX), Match.captured(1).toLongLong());
            QCOMPARE(Cell(Row, TOpenListModel::ciY), Match.captured(2).toLongLong());
            if (!Match.captured(5).isEmpty()) {
                QVERIFY(Match.captured(5).toLongLong() < Index);
                ++Moved;
            }
        }
    }
    QVERIFY(Named > 20);
    QVERIFY(Moved > 0);
}

// Each table answers which point its row r is: the open table reads OpenList from the back, the
// closed one ClosedList in order; the row shows that point, and a row past the end is none.
void ReplayWindowTest::rowsNameTheirPoints() {
    // The text a table shows in row Row's column Column.
    const auto Text = [](const QAbstractItemModel& Model, int Row, int Column) {
        return Model.index(Row, Column).data().toString();
    };
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = ReplayedAndActive(*Form);
    QVERIFY(Replay);
    const TOpenListModel& Open = Replay->OpenTable();
    const TClosedListModel& Closed = Replay->ClosedTable();
    const TSearchReplay& Search = *Replay->Replay();
    for (const long long Step : {0LL, 1LL, Search.Passes() / 2, Search.LastStep()}) {
        Replay->ShowStep(Step);
        const auto& Waiting = Search.OpenList();
        QCOMPARE(static_cast<std::size_t>(Open.rowCount()), Waiting.size());
        QVERIFY(!Waiting.empty());
        for (int Row = 0; Row < Open.rowCount(); ++Row) {
            const std::size_t Index = Waiting.size() - 1 - static_cast<std::size_t>(Row);
            QCOMPARE(Open.IndexOf(Row), std::optional(Index));
            QCOMPARE(Open.PointOf(Row), std::optional(Waiting[Index]));
            QCOMPARE(Text(Open, Row, TOpenListModel::ciIndex), QString::number(Index));
            QCOMPARE(Text(Open, Row, TOpenListModel::ciX), QString::number(Waiting[Index].X));
            QCOMPARE(Text(Open, Row, TOpenListModel::ciY), QString::number(Waiting[Index].Y));
        }
        QVERIFY(!Open.PointOf(Open.rowCount()));
        QVERIFY(!Open.PointOf(-1));
        const auto& Taken = Search.ClosedList();
        QCOMPARE(static_cast<std::size_t>(Closed.rowCount()), Taken.size());
        for (int Row = 0; Row < Closed.rowCount(); ++Row) {
            const TPathNode& Node = Taken[static_cast<std::size_t>(Row)];
            QCOMPARE(Closed.NodeOf(Row), &Node);
            QCOMPARE(Closed.PointOf(Row), std::optional(TPoint{Node.X, Node.Y}));
            QCOMPARE(Text(Closed, Row, TClosedListModel::ciX), QString::number(Node.X));
            QCOMPARE(Text(Closed, Row, TClosedListModel::ciY), QString::number(Node.Y));
            QCOMPARE(Text(Closed, Row, TClosedListModel::ciParent), QString::number(Node.Parent));
        }
        QVERIFY(!Closed.NodeOf(Closed.rowCount()));
        QVERIFY(!Closed.PointOf(Closed.rowCount()));
    }
}

// With the zoom at "fit", a larger window fits the picture again, larger, without scroll bars.
void ReplayWindowTest::fitFollowsTheWindow() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = ReplayedAndActive(*Form);
    QVERIFY(Replay);
    auto* Zoom = qobject_cast<QComboBox*>(ControlNamed(*Replay, QStringLiteral("Zoom")));
    QVERIFY(Zoom);
    Zoom->setCurrentIndex(Zoom->findText(QStringLiteral("fit")));
    auto* Area =
        qobject_cast<QScrollArea*>(ControlNamed(*Replay, QStringLiteral("Replay picture")));
    QVERIFY(Area);
    const auto Fits = [&] {
        const QSize Room = Area->viewport()->size();
        const QSize View = Replay->View().size();
        return View.width() <= Room.width() && View.height() <= Room.height() &&
               (View.width() >= Room.width() - 1 || View.height() >= Room.height() - 1);
    };
    QTRY_VERIFY(Fits());
    const double Before = Replay->View().Zoom();
    Replay->resize(Replay->size() + QSize(300, 300));
    QTRY_VERIFY(Replay->View().Zoom() > Before);
    QTRY_VERIFY(Fits());
    Replay->resize(Replay->size() - QSize(300, 300));
    QTRY_COMPARE(Replay->View().Zoom(), Before);
    QTRY_VERIFY(Fits());
    QVERIFY(!Area->horizontalScrollBar()->isVisible());
    QVERIFY(!Area->verticalScrollBar()->isVisible());
    // Another zoom stays as it is when the window changes.
    Zoom->setCurrentIndex(Zoom->findText(QStringLiteral("2x")));
    Replay->resize(Replay->size() + QSize(100, 100));
    QApplication::processEvents();
    QCOMPARE(Replay->View().Zoom(), 2.0);
}

// Over a grid point of the picture the window says which point it is and what the lists say of
// it at the step shown, and follows the steps; off the picture it says how to ask.
void ReplayWindowTest::pointerOverThePictureSaysWhatTheListsSay() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = ReplayedAndActive(*Form);
    QVERIFY(Replay);
    const TSearchReplay& Search = *Replay->Replay();
    auto& View = const_cast<TReplayView&>(Replay->View());
    // The whole picture in sight, so that every point of it is under the pointer where it shows.
    auto* Zoom = qobject_cast<QComboBox*>(ControlNamed(*Replay, QStringLiteral("Zoom")));
    QVERIFY(Zoom);
    Zoom->setCurrentIndex(Zoom->findText(QStringLiteral("fit")));
    // A few pixels off the grid point, as a hand holds the pointer.
    const auto Over = [&](TPoint P) {
        const QPointF At =
            QPointF(Search.PictureOf(P) - Search.WindowPart().topLeft() + QPoint(4, -3)) *
            View.Zoom();
        // Straight to the view: the main window may lie over the replay's place on the screen.
        QMouseEvent Move(QEvent::MouseMove, At, View.mapToGlobal(At), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&View, &Move);
        return Replay->PointerSays();
    };
    const TPoint Start = Search.ptStart();
    QCOMPARE(Over(Start), QStringLiteral("(90, 150): waiting, at index 0 of OpenList"));
    Replay->ShowStep(1);
    QCOMPARE(Replay->PointerSays(), QStringLiteral("(90, 150): taken, at index 0 of ClosedList"));
    QCOMPARE(Over(Search.ptEnd()), QStringLiteral("(420, 150): not found yet"));
    Replay->ShowStep(Search.LastStep());
    QCOMPARE(Replay->PointerSays(), QStringLiteral("(420, 150): taken, at index %1 of ClosedList")
                                        .arg(Search.ClosedList().size() - 1));
    const TPoint Waiting = Search.OpenList().back();
    QCOMPARE(Over(Waiting), QStringLiteral("(%1, %2): waiting, at index %3 of OpenList")
                                .arg(Waiting.X)
                                .arg(Waiting.Y)
                                .arg(Search.OpenList().size() - 1));
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(&View, &Leave);
    QVERIFY(Replay->PointerSays().startsWith(QStringLiteral("Point at the picture")));
}

// Over the accessibility bus the window is a frame named by its title, as the main window is.
void ReplayWindowTest::itIsAFrameNamedSearchReplay() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = PressCtrlR(*Form);
    QVERIFY(Replay);
    QVERIFY(bReadsAsFrameNamed(*Replay, QStringLiteral("Search replay")));
}

void ReplayWindowTest::theViewHoldsTheWholeSearch_data() {
    AddSceneRows();
}

// At the last step, at 1x, the view shows the replay's picture pixel for pixel, with the end and
// every disc of the route. When the search listed points outside the window, it reaches to them
// and a grid step beyond, shades what lay outside the window and outlines the window; when
// nothing lay outside, it is the window's part of the picture alone, as it always was.
void ReplayWindowTest::theViewHoldsTheWholeSearch() {
    QFETCH(bool, outside);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = ReplayedScene(*Form, outside);
    QVERIFY(Replay);
    QVERIFY(ChooseZoom(*Replay, QStringLiteral("1x")));
    Key(*Replay, Qt::Key_End);
    const TSearchReplay& Search = *Replay->Replay();
    QCOMPARE(Search.Stop(), TSearchStop::EndReached);
    const QRect Window = Search.WindowPart();
    const QRect Part = Replay->View().ShownPart();
    QCOMPARE(Search.bListedOutside(), outside);
    QCOMPARE(Part, outside ? Search.ListedPart() : Window);
    QVERIFY(Part.contains(Search.PictureOf(Search.ptEnd())));
    for (const TRouteDisc& Disc : Search.Route()) {
        QVERIFY(Part.contains(Search.PictureOf(Disc.Point)));
    }

    // What the view is to show: the picture, the face colour beyond it, shaded outside the
    // window, with the search's marks there; the outline is looked at on its own.
    QImage Expected(Part.size(), QImage::Format_RGB32);
    Expected.fill(ShownColor(clBtnFace));
    QPainter Painter(&Expected);
    Painter.drawImage(-Part.topLeft(), Search.Picture());
    Painter.translate(-Part.topLeft());
    for (const QRect& Piece : QRegion(Part).subtracted(QRegion(Window))) {
        Painter.fillRect(Piece, OutsideTint);
    }
    DrawListedOutside(Painter, Search);
    Painter.end();
    const QImage Shown = const_cast<TReplayView&>(Replay->View()).grab().toImage();
    QCOMPARE(Shown.size(), Part.size());
    // The outline's lines run along the window's edges, in view pixels.
    const QRect Edges = Window.translated(-Part.topLeft()).adjusted(0, 0, 1, 1);
    const auto OnEdge = [&Edges](int Along, int Edge, int From, int To) {
        return std::abs(Along - Edge) <= 1 && From >= -1 && From <= To + 1;
    };
    int Outlined = 0;
    for (int y = 0; y < Shown.height(); ++y) {
        for (int x = 0; x < Shown.width(); ++x) {
            const bool bEdge =
                outside &&
                (OnEdge(x, Edges.left(), y - Edges.top(), Edges.height()) ||
                 OnEdge(x, Edges.left() + Edges.width() - 1, y - Edges.top(), Edges.height()) ||
                 OnEdge(y, Edges.top(), x - Edges.left(), Edges.width()) ||
                 OnEdge(y, Edges.top() + Edges.height() - 1, x - Edges.left(), Edges.width()));
            if (bEdge) {
                Outlined += QColor(Shown.pixel(x, y)) == WindowOutline ? 1 : 0;
            } else if (Shown.pixel(x, y) != Expected.pixel(x, y)) {
                QFAIL(qPrintable(QStringLiteral("(%1, %2) of the view is not the picture's")
                                     .arg(x + Part.left())
                                     .arg(y + Part.top())));
            }
        }
    }
    // All round the window, or nowhere.
    QCOMPARE(Outlined >= 2 * (Window.width() + Window.height()), outside);
}

void ReplayWindowTest::pointingBeyondTheWindowNamesThePointThere_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("says");
    QTest::newRow("the end, beyond the window's right edge")
        << QPoint(930, 330) << QStringLiteral("(930, 330): taken, at index %1 of ClosedList");
    QTest::newRow("beyond the picture's left edge")
        << QPoint(-30, 120) << QStringLiteral("(-30, 120): not found yet");
}

// The pointer over the view beyond the window's edge reads the grid point under it, at "fit".
void ReplayWindowTest::pointingBeyondTheWindowNamesThePointThere() {
    QFETCH(QPoint, point);
    QFETCH(QString, says);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = ReplayedScene(*Form, true);
    QVERIFY(Replay);
    QVERIFY(ChooseZoom(*Replay, QStringLiteral("fit")));
    Key(*Replay, Qt::Key_End);
    const TSearchReplay& Search = *Replay->Replay();
    auto& View = const_cast<TReplayView&>(Replay->View());
    const QPointF At = QPointF(Search.PictureOf({point.x(), point.y()}) -
                               View.ShownPart().topLeft() + QPoint(4, -3)) *
                       View.Zoom();
    QMouseEvent Move(QEvent::MouseMove, At, View.mapToGlobal(At), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&View, &Move);
    QCOMPARE(Replay->PointerSays(),
             says.contains(QStringLiteral("%1")) ? says.arg(Search.ClosedList().size() - 1) : says);
}

// A second button pressed while the left one holds the pointer far outside the window places the
// start out there: at "fit" the view reaches to it, shows the window outlined far off and the face
// colour shaded beyond the picture, scaled without a picture of all it reaches over.
void ReplayWindowTest::aStartFarOutsideIsInViewAtFit() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchWithStartFarOutside(*Form);
    QCOMPARE(Form->ptStart, (TPoint{30000, 21000}));
    TReplayWindow* Replay = PressCtrlR(*Form);
    QVERIFY(Replay);
    QVERIFY(ChooseZoom(*Replay, QStringLiteral("fit")));
    Key(*Replay, Qt::Key_End);
    const TSearchReplay& Search = *Replay->Replay();
    const TReplayView& View = Replay->View();
    QVERIFY(View.ShownPart().contains(Search.PictureOf(Search.ptStart())));
    QVERIFY(View.ShownPart().contains(Search.WindowPart()));
    const QImage Shown = const_cast<TReplayView&>(View).grab().toImage();
    const auto InView = [&View](QPoint InPicture) {
        return ((QPointF(InPicture - View.ShownPart().topLeft()) + QPointF(0.5, 0.5)) * View.Zoom())
            .toPoint();
    };
    // Far from the window, beyond the picture: the face colour, shaded.
    QImage Far(1, 1, QImage::Format_RGB32);
    Far.fill(ShownColor(clBtnFace));
    QPainter(&Far).fillRect(Far.rect(), OutsideTint);
    QCOMPARE(Shown.pixel(InView(Search.PictureOf({15000, 10000}))), Far.pixel(0, 0));
    // The window's right edge, small and far from the start.
    const QRect Window = Search.WindowPart();
    const QPoint Edge = InView(QPoint(Window.right() + 1, Window.center().y()));
    bool bOutlined = false;
    for (int Off = -1; Off <= 1; ++Off) {
        bOutlined = bOutlined || QColor(Shown.pixel(Edge + QPoint(Off, 0))) == WindowOutline;
    }
    QVERIFY(bOutlined);
}

QTEST_MAIN(ReplayWindowTest)
#include "replay_window_test.moc"

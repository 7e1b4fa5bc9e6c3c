// The replay window on the real form: Ctrl+R opens it whichever control has the focus, its keys
// and controls move it, and nothing it does changes a pixel or a field of the main window.
#include "FormDriver.h"
#include "MainWindowState.h"
#include "ReplayWindow.h"
#include "ShownForm.h"
#include "Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace {

// A start, an end and a wall between them, placed as a user does, then "Search".
void SearchAroundWall(TForm1& Form) {
    TFormDriver Driver{Form};
    Driver.PlaceStart({90, 150});
    Driver.PlaceEnd({420, 150});
    Driver.DrawWall({{240, 60}, {240, 270}});
    Driver.Search();
}

// Ctrl+R as typed into whatever has the focus in the main window.
TReplayWindow* PressCtrlR(TForm1& Form) {
    QWidget* Target = QApplication::focusWidget() ? QApplication::focusWidget() : &Form;
    QTest::keyClick(Target, Qt::Key_R, Qt::ControlModifier);
    if (Form.Replay() && !QTest::qWaitForWindowActive(Form.Replay())) {
        return nullptr;
    }
    return Form.Replay();
}

void Key(TReplayWindow& Replay, Qt::Key Which) {
    QWidget* Target = Replay.focusWidget() ? Replay.focusWidget() : &Replay;
    QTest::keyClick(Target, Which);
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

using TUse = std::function<void(TForm1&, TReplayWindow&)>;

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
};

void ReplayWindowTest::ctrlROpensItFromEveryControl_data() {
    QTest::addColumn<int>("control");
    QTest::newRow("combo box") << 0;
    QTest::newRow("button") << 1;
    QTest::newRow("after a click in the drawing field") << 2;
}

void ReplayWindowTest::ctrlROpensItFromEveryControl() {
    QFETCH(int, control);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchAroundWall(*Form);
    // The drawing field never takes the focus: a click there leaves it in the combo box.
    QWidget* const Controls[] = {&Form->ComboBox1, &Form->Button1, &Form->ComboBox1};
    Controls[control]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Controls[control]);
    if (control == 2) {
        TFormDriver(*Form).Click({600, 60}); // in Line mode: a click alone draws nothing
        QCOMPARE(QApplication::focusWidget(), Controls[control]);
    }
    TReplayWindow* Replay = PressCtrlR(*Form);
    QVERIFY(Replay);
    QVERIFY(Replay->isVisible());
    QCOMPARE(Replay->windowTitle(), QStringLiteral("Search replay"));
    QVERIFY(Replay->Replay());
    QCOMPARE(Replay->Replay()->Step(), 0);
    // A second Ctrl+R raises the same window.
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    QCOMPARE(PressCtrlR(*Form), Replay);
}

void ReplayWindowTest::beforeAnySearchItSaysSo() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = PressCtrlR(*Form);
    QVERIFY(Replay);
    QVERIFY(!Replay->Replay());
    QVERIFY(Replay->Explanation().contains(QStringLiteral("Nothing has been searched yet")));
    // Every key is safe with nothing to show.
    for (const Qt::Key K :
         {Qt::Key_Home, Qt::Key_Left, Qt::Key_Space, Qt::Key_Right, Qt::Key_End}) {
        Key(*Replay, K);
    }
    QVERIFY(!Replay->Replay());
}

void ReplayWindowTest::usingItChangesNothingOfTheMainWindow_data() {
    QTest::addColumn<TUse>("use");
    QTest::newRow("open") << TUse([](TForm1&, TReplayWindow&) {});
    QTest::newRow("step on") << TUse([](TForm1&, TReplayWindow& R) {
        for (int i = 0; i < 3; ++i) {
            Key(R, Qt::Key_Right);
        }
    });
    QTest::newRow("last step, then first") << TUse([](TForm1&, TReplayWindow& R) {
        Key(R, Qt::Key_End);
        Key(R, Qt::Key_Home);
    });
    QTest::newRow("back at step 0, on at the last") << TUse([](TForm1&, TReplayWindow& R) {
        Key(R, Qt::Key_Left);
        Key(R, Qt::Key_End);
        Key(R, Qt::Key_Right);
    });
    QTest::newRow("play to the end") << TUse([](TForm1&, TReplayWindow& R) {
        R.findChild<QSpinBox*>()->setValue(60);
        Key(R, Qt::Key_Space);
        QVERIFY(R.bPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!R.bPlaying(), 20000);
        QCOMPARE(R.Replay()->Step(), R.Replay()->LastStep());
    });
    QTest::newRow("slider and rows selected") << TUse([](TForm1&, TReplayWindow& R) {
        R.findChild<QSlider*>()->setValue(5);
        for (QTableView* Table : R.findChildren<QTableView*>()) {
            Table->selectRow(0);
        }
    });
    QTest::newRow("every zoom") << TUse([](TForm1&, TReplayWindow& R) {
        auto* Zoom = R.findChild<QComboBox*>();
        for (int i = 0; i < Zoom->count(); ++i) {
            Zoom->setCurrentIndex(i);
        }
    });
    QTest::newRow("closed and opened again") << TUse([](TForm1& F, TReplayWindow& R) {
        Key(R, Qt::Key_End);
        R.close();
        F.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&F));
        PressCtrlR(F);
        Key(R, Qt::Key_Left);
    });
}

void ReplayWindowTest::usingItChangesNothingOfTheMainWindow() {
    QFETCH(TUse, use);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchAroundWall(*Form);
    QApplication::processEvents();
    const TMainWindowState Before = StateOf(*Form);
    TReplayWindow* Replay = PressCtrlR(*Form);
    QVERIFY(Replay);
    QVERIFY(QTest::qWaitForWindowActive(Replay));
    use(*Form, *Replay);
    QApplication::processEvents();
    QVERIFY(StateOf(*Form) == Before);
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
    const QImage First = Replay->View().Shown();
    // The end moves: the new search is another, and the replay shows its step 0.
    TFormDriver Driver{*Form};
    Driver.PlaceEnd({420, 240});
    const QImage NewStepZero = Form->Picture().Picture().copy(Replay->Replay()->Shown());
    Driver.Search();
    QTRY_COMPARE(Replay->Replay()->Step(), 0);
    QCOMPARE(Replay->View().Shown(), NewStepZero);
    Key(*Replay, Qt::Key_End);
    QCOMPARE(Replay->View().Shown(), Form->Picture().Picture().copy(Replay->Replay()->Shown()));
    QVERIFY(Replay->View().Shown() != First);
}

void ReplayWindowTest::itKeepsItsSearchWhenTheMainWindowChanges() {
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    TReplayWindow* Replay = ReplayedToTheEnd(*Form);
    QVERIFY(Replay);
    const QImage Last = Replay->View().Shown();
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
    QCOMPARE(Replay->View().Shown(), Last);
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
        QVERIFY(Replay->Explanation().startsWith(
            QStringLiteral("pass %1 of %2").arg(Expected).arg(Replay->Replay()->Passes())));
    }
}

QTEST_MAIN(ReplayWindowTest)
#include "replay_window_test.moc"

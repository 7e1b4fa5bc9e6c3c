// Practising in the replay window on the real form: Predict (P) and Ctrl+Shift+R start it,
// stepping on asks instead of showing, a click on the picture or a table row and Return answers,
// only a settled pass is shown, Show (S) and Hint (H) count, the comparison's steps are jumps, a
// new search starts a new round, the whole exercise goes by keyboard, and at no step does any text,
// cell or accessible name give an OpenList index or the coming pass's point away.
#include "AnsweredForm.h"
#include "CompareWindow.h"
#include "FormDriver.h"
#include "Practice.h"
#include "ReplayWindow.h"
#include "ShownForm.h"
#include "StepText.h"
#include "StepWindows.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The search round the wall, then Ctrl+Shift+R; the replay once active, or null.
TReplayWindow* Practising(TForm1& Form) {
    // The search has to come first, since the replay shows its passes. The key goes to the widget
    // that has the focus, as a user's would, or to the form itself where nothing has it.
    SearchAroundWall(Form);
    QWidget* Target = QApplication::focusWidget() ? QApplication::focusWidget() : &Form;
    QTest::keyClick(Target, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    TReplayWindow* Replay = Form.Replay();
    // Waits for the window to be active, because keys and focus changes sent before that may be
    // lost. Callers check for null before using the replay.
    return Replay && QTest::qWaitForWindowActive(Replay) ? Replay : nullptr;
}

// Finds a table by its accessible name, such as "OpenList" or "ClosedList", so these tests also
// rest on the names a screen reader is given. Null when no table has the name.
QTableView* TableNamed(TReplayWindow& Replay, const QString& Name) {
    for (QTableView* Table : Replay.findChildren<QTableView*>()) {
        if (Table->accessibleName() == Name) {
            return Table;
        }
    }
    return nullptr;
}

// The point the coming pass takes and the one it links to, read off the replay's lists.
TPoint ComingPoint(const TReplayWindow& Replay) {
    // Call this only while a pass is still to come: the result of ComingTaken is dereferenced
    // unchecked.
    return *ComingTaken(*Replay.Replay());
}

// Clicks grid point P in the picture, where the view shows it.
void ClickPoint(TReplayWindow& Replay, TPoint P) {
    auto* View = Replay.findChild<TReplayView*>();
    // From grid point to picture pixel, then relative to the part the view shows, so that
    // scrolling is allowed for.
    const QPoint Pixel = Replay.Replay()->PictureOf(P) - View->ShownPart().topLeft();
    const double Zoom = View->Zoom();
    // The half aims at the middle of the zoomed pixel, not at its corner, where rounding could hit
    // a neighbour. Pixel (10, 4) of the shown part at zoom 2 is clicked at (21, 9).
    QTest::mouseClick(View, Qt::LeftButton, {},
                      QPoint(static_cast<int>((Pixel.x() + 0.5) * Zoom),
                             static_cast<int>((Pixel.y() + 0.5) * Zoom)));
}

// Makes the row of Table that shows P current, and presses Return there.
bool ReturnOnRow(QTableView& Table, const TReplayListModel& Model, TPoint P) {
    // Tries the rows from the top and stops at the first that shows P. If none does, no key is
    // pressed and false is returned, which the caller has to check.
    for (int Row = 0; Row < Model.rowCount(); ++Row) {
        if (Model.PointOf(Row) == P) {
            Table.setFocus();
            Table.setCurrentIndex(Model.index(Row, 0));
            QTest::keyClick(&Table, Qt::Key_Return);
            return true;
        }
    }
    return false;
}

// Answers the open questions of the coming pass right, by clicking, until its pass shows.
void AnswerPassByClicks(TReplayWindow& Replay) {
    // Kept before the first click, so that the comparison at the end proves that one pass, no more
    // and no less, was shown.
    const long long Step = Replay.Replay()->Step();
    ClickPoint(Replay, ComingPoint(Replay));
    // A pass with a link needs a second click. The link can be looked up only now, since
    // TakenShown is dereferenced and stands for the point just answered. Pass 1 has no link and is
    // over after one click.
    if (Replay.Practice()->Asking() == TQuestion::Link) {
        ClickPoint(Replay, LinkOf(*Replay.Replay(), *Replay.Practice()->TakenShown())->Point);
    }
    // A failure here returns from this helper only, not from the test that called it, so a loop
    // round it has to look for the failure itself.
    QCOMPARE(Replay.Replay()->Step(), Step + 1);
}

// Every text the window shows or tells a screen reader: labels, buttons, the explanation, the
// tables' headers and cells, and the accessible tree's names, descriptions and values.
QStringList EveryText(TReplayWindow& Replay) {
    QStringList Texts;
    // Walks the widgets first and the accessible tree afterwards: the two overlap, but the tree
    // can tell a screen reader things that no widget property holds. Hidden widgets are passed
    // over, as their text reaches nobody.
    for (QWidget* W : Replay.findChildren<QWidget*>()) {
        if (!W->isVisible()) {
            continue;
        }
        Texts << W->accessibleName() << W->accessibleDescription() << W->toolTip();
        if (auto* Label = qobject_cast<QLabel*>(W)) {
            Texts << Label->text();
        } else if (auto* Button = qobject_cast<QAbstractButton*>(W)) {
            Texts << Button->text();
        } else if (auto* Text = qobject_cast<QPlainTextEdit*>(W)) {
            Texts << Text->toPlainText();
        } else if (auto* Table = qobject_cast<QTableView*>(W)) {
            const QAbstractItemModel* Model = Table->model();
            for (int c = 0; c < Model->columnCount(); ++c) {
                Texts << Model->headerData(c, Qt::Horizontal).toString()
                      << Model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
                // Cells are read in two roles, as a cell's accessible text can say more than the
                // text drawn in it. The headers' tooltips are read for the same reason.
                for (int r = 0; r < Model->rowCount(); ++r) {
                    Texts << Model->index(r, c).data().toString()
                          << Model->index(r, c).data(Qt::AccessibleTextRole).toString();
                }
            }
        }
    }
    // A std::function rather than auto, because the lambda calls itself by name for the children.
    std::function<void(QAccessibleInterface*, int)> Walk = [&](QAccessibleInterface* Node,
                                                               int Depth) {
        // Ends the walk at a null child and below depth 12. With the window itself at depth 0,
        // thirteen levels are read, and the recursion stays bounded whatever the tree looks like.
        if (!Node || Depth > 12) {
            return;
        }
        Texts << Node->text(QAccessible::Name) << Node->text(QAccessible::Description)
              << Node->text(QAccessible::Value);
        for (int i = 0; i < Node->childCount(); ++i) {
            Walk(Node->child(i), Depth + 1);
        }
    };
    Walk(QAccessible::queryAccessibleInterface(&Replay), 0);
    return Texts;
}

// Fails where a text gives an OpenList index, or names Coming (when given).
void ExpectNothingGivenAway(TReplayWindow& Replay, std::optional<TPoint> Coming) {
    // Static, so the pattern is compiled once though this runs at each step of a search. It
    // matches, for example, "index 3 of OpenList" with any number in it.
    static const QRegularExpression OpenIndex(
        QStringLiteral("(index \\d+ of OpenList|OpenList index|next to be taken|taken next:)"));
    for (const QString& Text : EveryText(Replay)) {
        QVERIFY2(!OpenIndex.match(Text).hasMatch(), qPrintable(Text));
        if (Coming) {
            // Each text is tested by itself, so coordinates that stand apart in two cells do not
            // count as naming the point. The failing text is the message, which shows where the
            // leak is.
            QVERIFY2(!Text.contains(PointText(*Coming)), qPrintable(Text));
        }
    }
    // The texts alone are not enough: the order of the rows or a distance column could give the
    // point away as well. So the first column must be headed by the order of finding, and no
    // column may hold the distance. Showing a hint adds that column, so call this with hints off.
    const TOpenListModel& Open = Replay.OpenTable();
    QCOMPARE(Open.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Found"));
    for (int c = 0; c < Open.columnCount(); ++c) {
        QVERIFY(Open.headerData(c, Qt::Horizontal).toString() != QStringLiteral("Sq. dist."));
    }
    // In the order found: the labels grow down the table.
    int Last = -1;
    // Labels must grow strictly from row to row, and starting from -1 lets label 0 come first.
    // Labels 0, 2, 5 pass; 0, 5, 2 fail at the third row, as they would if the rows kept another
    // order than that of finding.
    for (int r = 0; r < Open.rowCount(); ++r) {
        const int Label = Replay.Replay()->FoundLabel(*Open.PointOf(r));
        QVERIFY(Label > Last);
        Last = Label;
    }
}

} // namespace

// Each test drives a real form through keys and clicks and then reads the outcome from the replay,
// the practice and the tables. QTest runs a slot once for each row of the slot of the same name
// ending in _data, and calls cleanup after each run, so no row sees the windows of the row before.
class PracticeWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each test's windows go with it.
    void cleanup() { Form.reset(); }
    void steppingOnAsksInstead_data();
    void steppingOnAsksInstead();
    void rightAnswerShowsTheSquareThenAsksTheLink();
    void wrongAnswerSaysWhyAndShowsNothing_data();
    void wrongAnswerSaysWhyAndShowsNothing();
    void showAndHintAreCounted();
    void predictKeyWorksFromEveryControl();
    void stepsOfTheComparisonAreJumps();
    void newSearchStartsANewRound();
    void wholeExerciseByKeyboard();
    void nothingGivesTheAnswerAwayAtAnyStep();
    void pointsOutsideTheWindowAreAnsweredByAClick();
    void practisingOnAFile_data();
    void practisingOnAFile();

private:
    // A fresh main window, searched round the wall and practised on with Ctrl+Shift+R: the
    // replay, or null if it did not get so far.
    TReplayWindow* StartPractising() {
        Form = ShownForm(TShownUntil::Active);
        return Form ? Practising(*Form) : nullptr;
    }

    // A member, not a local of StartPractising, so that the form is still there while the test
    // works with the replay that came from it.
    std::unique_ptr<TForm1> Form;
};

void PracticeWindowTest::steppingOnAsksInstead_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Right") << 0;
    QTest::newRow("Next pass") << 1;
    QTest::newRow("Play pauses at the question") << 2;
}

void PracticeWindowTest::steppingOnAsksInstead() {
    QFETCH(int, way);
    TReplayWindow* Replay = StartPractising();
    QVERIFY(Replay);
    QVERIFY(Replay->bPredicting());
    QCOMPARE(Replay->Replay()->Step(), 0);
    // QImage shares its pixels only until one copy is changed, so Before keeps the picture of step
    // 0 even if the replay paints on.
    const QImage Before = Replay->Replay()->Picture();
    if (way == 0) {
        Key(*Replay, Qt::Key_Right);
    } else if (way == 1) {
        // Found by its text, so the test follows the button a user would read. If no button has
        // that text nothing is clicked, and the check of the question below fails.
        for (QAbstractButton* Button : Replay->findChildren<QAbstractButton*>()) {
            if (Button->text() == QStringLiteral("Next pass")) {
                Button->click();
            }
        }
    } else {
        Replay->findChild<QSpinBox*>()->setValue(60);
        Key(*Replay, Qt::Key_Space);
        // Playing goes on in the event loop, so the test has to wait. It is playing that must stop
        // by itself: nothing here presses Space a second time.
        QTRY_VERIFY(!Replay->bPlaying());
    }
    // However the step was asked for, the replay has not moved and its picture is the same; only
    // the question is new.
    QCOMPARE(Replay->Replay()->Step(), 0);
    QCOMPARE(Replay->Replay()->Picture(), Before);
    QCOMPARE(Replay->Practice()->Asking(), TQuestion::Taken);
    QVERIFY2(Replay->Explanation().startsWith(
                 QStringLiteral("Pass 1: which waiting point is taken next?")),
             qPrintable(Replay->Explanation()));
}

void PracticeWindowTest::rightAnswerShowsTheSquareThenAsksTheLink() {
    TReplayWindow* Replay = StartPractising();
    QVERIFY(Replay);
    Key(*Replay, Qt::Key_Right);
    AnswerPassByClicks(*Replay); // pass 1, which has no link
    QVERIFY(Replay->Explanation().startsWith(QStringLiteral("Right: ")));
    // Pass 2 is the first that can ask both questions, as pass 1 has no earlier taken point to
    // link to.
    Key(*Replay, Qt::Key_Right);
    const TPoint Taken = ComingPoint(*Replay);
    // Two pictures are kept: the image the view draws from, which must not change, and a grab of
    // the view as it appears, on which the square must show.
    const QImage Before = Replay->View().PartImage();
    auto* View = Replay->findChild<TReplayView*>();
    const QImage ShownBefore = View->grab().toImage();
    ClickPoint(*Replay, Taken);
    // With one of two questions answered the pass is not over: the step stays at 1 until the link
    // is answered too.
    QCOMPARE(Replay->Replay()->Step(), 1);
    QCOMPARE(Replay->Practice()->Asking(), TQuestion::Link);
    QCOMPARE(Replay->ClosedTable().rowCount(), 1); // no row, no Parent cell, for the pass yet
    const QString Question =
        QStringLiteral("Which taken point does %1 link to?").arg(PointText(Taken));
    QVERIFY2(Replay->Explanation().startsWith(Question + QStringLiteral("\nRight: ") +
                                              PointText(Taken) +
                                              QStringLiteral(" is the nearest waiting point")),
             qPrintable(Replay->Explanation()));
    // Only the square shows, over the picture, which is as it was.
    QCOMPARE(Replay->View().PartImage(), Before);
    // The same reckoning as in ClickPoint, without the half pixel: a spot in the view's own
    // pixels, after zooming.
    const QPoint Centre =
        (Replay->Replay()->PictureOf(Taken) - View->ShownPart().topLeft()) * View->Zoom();
    // The colour must change at the point but not 13 view pixels below it, so the mark is there
    // and is small enough not to hide what lies around it.
    QVERIFY(View->grab().toImage().pixel(Centre) != ShownBefore.pixel(Centre));
    QCOMPARE(View->grab().toImage().pixel(Centre + QPoint(0, 13)),
             ShownBefore.pixel(Centre + QPoint(0, 13)));

    const TPoint Link = LinkOf(*Replay->Replay(), Taken)->Point;
    // Answered from the table this time, so that a row and a click are seen to lead to the same
    // result.
    QVERIFY(ReturnOnRow(*TableNamed(*Replay, QStringLiteral("ClosedList")), Replay->ClosedTable(),
                        Link));
    QCOMPARE(Replay->Replay()->Step(), 2);
    QCOMPARE(Replay->ClosedTable().rowCount(), 2);
    // The second answer has completed pass 2, so the newest entry of ClosedList is the point
    // answered first. Its Parent cell, in row 1 counted from 0, may be read only now, as it holds
    // the answer to the link question.
    const TPathNode Node = Replay->Replay()->ClosedList().back();
    QCOMPARE(TPoint(Node.X, Node.Y), Taken);
    QCOMPARE(Replay->ClosedTable().index(1, TClosedListModel::ciParent).data().toString(),
             QString::number(Node.Parent));
}

void PracticeWindowTest::wrongAnswerSaysWhyAndShowsNothing_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("a taken point is not waiting") << 0;
    QTest::newRow("a waiting point farther off") << 1;
    QTest::newRow("a point not found yet") << 2;
}

void PracticeWindowTest::wrongAnswerSaysWhyAndShowsNothing() {
    QFETCH(int, kind);
    TReplayWindow* Replay = StartPractising();
    QVERIFY(Replay);
    // Three passes first, so that there are points already taken and others waiting to choose
    // from. The Right key after the loop opens the question of pass 4 while the step is still 3.
    for (int i = 0; i < 3; ++i) {
        Key(*Replay, Qt::Key_Right);
        AnswerPassByClicks(*Replay);
    }
    Key(*Replay, Qt::Key_Right);
    const TSearchReplay& Search = *Replay->Replay();
    const TPoint Right = ComingPoint(*Replay);
    TPoint Wrong;
    QString Says;
    if (kind == 0) {
        // The first point taken, which stays in ClosedList for the rest of the search.
        Wrong = {Search.ClosedList()[0].X, Search.ClosedList()[0].Y};
        Says = PointText(Wrong) + QStringLiteral(" is not waiting: it is taken");
    } else if (kind == 1) {
        // This relies on the front of OpenList not being the nearest point at this step; if it
        // were, the click would be a right answer. A change to the search made by SearchAroundWall
        // may need another point here.
        Wrong = Search.OpenList().front();
        Says = QStringLiteral("%1 is waiting, but %2 is nearer to the end")
                   .arg(PointText(Wrong), PointText(Right));
    } else {
        // A point this search has not reached after three passes, so it is in neither list.
        Wrong = {600, 420};
        Says = PointText(Wrong) + QStringLiteral(" is not waiting: it is not found yet");
    }
    const QImage Before = Replay->Replay()->Picture();
    const int Rows = Replay->ClosedTable().rowCount();
    ClickPoint(*Replay, Wrong);
    QVERIFY2(Replay->Explanation().contains(Says), qPrintable(Replay->Explanation()));
    // A wrong answer may change the explanation only: step, picture and taken rows stay, and the
    // same question is still open for another try.
    QCOMPARE(Replay->Replay()->Step(), 3);
    QCOMPARE(Replay->Replay()->Picture(), Before);
    QCOMPARE(Replay->ClosedTable().rowCount(), Rows);
    QCOMPARE(Replay->Practice()->Asking(), TQuestion::Taken);
    // Tried again, it is right, but not at the first try.
    ClickPoint(*Replay, Right);
    QCOMPARE(Replay->Practice()->Asking(), TQuestion::Link);
}

void PracticeWindowTest::showAndHintAreCounted() {
    TReplayWindow* Replay = StartPractising();
    QVERIFY(Replay);
    // H works as a switch: it adds the distance as a fourth column, and the second H below takes
    // it away again. Only switching it on is counted, hence one hint used for two presses.
    Key(*Replay, Qt::Key_H);
    QCOMPARE(Replay->OpenTable().columnCount(), 4);
    QCOMPARE(Replay->OpenTable().headerData(3, Qt::Horizontal).toString(),
             QStringLiteral("Sq. dist."));
    Key(*Replay, Qt::Key_Right);
    Key(*Replay, Qt::Key_S); // pass 1 shown: no link to ask
    QCOMPARE(Replay->Replay()->Step(), 1);
    QVERIFY(Replay->Explanation().startsWith(QStringLiteral("Shown: ")));
    Key(*Replay, Qt::Key_H);
    QCOMPARE(Replay->OpenTable().columnCount(), 3);
    while (Replay->Replay()->Step() < Replay->Replay()->LastStep()) {
        Key(*Replay, Qt::Key_Right);
        // A step that asks nothing, such as one after the last pass, is just stepped over.
        if (Replay->Practice()->Asking() != TQuestion::None) {
            AnswerPassByClicks(*Replay);
        }
    }
    const long long N = Replay->Replay()->Passes();
    // Pass 1 was shown, so it counts as asked but not as predicted, nor as skipped. It has no
    // link, which leaves N - 1 links, and %3 stands for both numbers. With N = 5 the text reads 4
    // of 5 passes and 4 of 4 links.
    QVERIFY2(Replay->Explanation().startsWith(
                 QStringLiteral("Passes predicted at the first try: %1 of %2; links: %3 of %3; "
                                "hints used: 1; passes skipped: 0")
                     .arg(N - 1)
                     .arg(N)
                     .arg(N - 1)),
             qPrintable(Replay->Explanation()));
}

void PracticeWindowTest::predictKeyWorksFromEveryControl() {
    Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    SearchAroundWall(*Form);
    // Ctrl+R without Shift opens the replay without practising, so the first P below has to switch
    // it on.
    TReplayWindow* Replay = PressCtrl(*Form, Qt::Key_R, &TForm1::Replay);
    QVERIFY(Replay);
    QVERIFY(!Replay->bPredicting());
    for (QWidget* Control : Replay->findChildren<QWidget*>()) {
        // Controls that cannot take the focus, or are not visible, can get no key from a user.
        if (Control->focusPolicy() == Qt::NoFocus || !Control->isVisible()) {
            continue;
        }
        Control->setFocus();
        // P switches back and forth, so each control is tested against the state the one before it
        // left, not against a fixed value. A table, for one, would otherwise take the letter for
        // its own search by typing.
        const bool bWas = Replay->bPredicting();
        QTest::keyClick(Control, Qt::Key_P);
        QVERIFY2(Replay->bPredicting() != bWas, qPrintable(Control->accessibleName()));
        // The practice exists just while predicting is on: it is made when P switches on and gone
        // when P switches off.
        QCOMPARE(Replay->Practice() != nullptr, !bWas);
    }
}

void PracticeWindowTest::stepsOfTheComparisonAreJumps() {
    TReplayWindow* Replay = StartPractising();
    QVERIFY(Replay);
    Key(*Replay, Qt::Key_Right);
    AnswerPassByClicks(*Replay);
    Key(*Replay, Qt::Key_Right); // the question of pass 2, left open by the jump
    Form->OpenCompare();
    QWidget* Compare = Form->Compare();
    QVERIFY(Compare && QTest::qWaitForWindowActive(Compare));
    // The keys go to the comparison, yet the replay moves with it, from step 1 to step 3, and no
    // question holds it back.
    Key(*Compare, Qt::Key_Right);
    Key(*Compare, Qt::Key_Right);
    QCOMPARE(Replay->Replay()->Step(), 3);
    QCOMPARE(Replay->Practice()->Asking(), TQuestion::None);
    const TPracticeScore Score = Replay->Practice()->Score();
    // Passes 2 and 3 were jumped over. Pass 2 had been asked but not answered, so it counts as
    // skipped and not among the passes, which leaves pass 1 alone there.
    QCOMPARE(Score.Skipped, 2);
    QCOMPARE(Score.Passes, 1);
}

void PracticeWindowTest::newSearchStartsANewRound() {
    TReplayWindow* Replay = StartPractising();
    QVERIFY(Replay);
    for (int i = 0; i < 3; ++i) {
        Key(*Replay, Qt::Key_Right);
        AnswerPassByClicks(*Replay);
    }
    TFormDriver(*Form).Search();
    // The same replay window is kept and goes back to step 0 for the new search, which may take a
    // moment, so this waits.
    QTRY_COMPARE(Replay->Replay()->Step(), 0);
    QVERIFY(Replay->Practice());
    // Practising goes on, but with an empty score and no open question; the next Right asks for
    // pass 1 again.
    QCOMPARE(Replay->Practice()->Score(), TPracticeScore{});
    QCOMPARE(Replay->Practice()->Asking(), TQuestion::None);
    Key(*Replay, Qt::Key_Right);
    QCOMPARE(Replay->Practice()->Asking(), TQuestion::Taken);
}

// Tab to a table, Down to the row, Return: every pass answered without the mouse.
void PracticeWindowTest::wholeExerciseByKeyboard() {
    TReplayWindow* Replay = StartPractising();
    QVERIFY(Replay);
    QTableView* Open = TableNamed(*Replay, QStringLiteral("OpenList"));
    QTableView* Closed = TableNamed(*Replay, QStringLiteral("ClosedList"));
    const auto TabTo = [&](QTableView* Table) {
        // At most 40 Tabs, so that a table the Tab key cannot reach fails the test instead of
        // holding it up for ever. The focus is read anew each time, since each Tab moves it.
        for (int i = 0; i < 40 && QApplication::focusWidget() != Table; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return QApplication::focusWidget() == Table;
    };
    const auto Choose = [&](QTableView* Table, const TReplayListModel& Model, TPoint P) {
        QVERIFY(TabTo(Table));
        // Starts from the first row, because the current row may be anywhere after the pass
        // before. Then Down until the row shows P, with the number of rows as the limit.
        QTest::keyClick(Table, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < Model.rowCount() && Model.PointOf(Table->currentIndex().row()) != P;
             ++i) {
            QTest::keyClick(Table, Qt::Key_Down);
        }
        QTest::keyClick(Table, Qt::Key_Return);
    };
    while (Replay->Replay()->Step() < Replay->Replay()->LastStep()) {
        Key(*Replay, Qt::Key_Right);
        if (Replay->Practice()->Asking() == TQuestion::Taken) {
            Choose(Open, Replay->OpenTable(), ComingPoint(*Replay));
        }
        // A second if, not an else: the right answer just given may have opened the link question
        // of the same pass.
        if (Replay->Practice()->Asking() == TQuestion::Link) {
            Choose(Closed, Replay->ClosedTable(),
                   LinkOf(*Replay->Replay(), *Replay->Practice()->TakenShown())->Point);
        }
    }
    const long long N = Replay->Replay()->Passes();
    // N passes at the first try and N - 1 links, the first pass having none, with nothing skipped
    // and no hint. The outer parentheses are needed: without them the macro would take the commas
    // in the braces as its own.
    QCOMPARE(Replay->Practice()->Score(), (TPracticeScore{N, N, N - 1, N - 1, 0, 0}));
}

void PracticeWindowTest::nothingGivesTheAnswerAwayAtAnyStep() {
    TReplayWindow* Replay = StartPractising();
    QVERIFY(Replay);
    while (Replay->Replay()->Step() < Replay->Replay()->Passes()) {
        // Read from the replay before the question is asked, then looked for twice: while the
        // window waits to be stepped on, and while the question stands.
        const TPoint Coming = ComingPoint(*Replay);
        ExpectNothingGivenAway(*Replay, Coming);
        Key(*Replay, Qt::Key_Right);
        ExpectNothingGivenAway(*Replay, Coming);
        AnswerPassByClicks(*Replay);
    }
    // One more step leads past the last pass to the end of the replay. No point is coming there,
    // so only the other checks apply.
    Key(*Replay, Qt::Key_Right);
    QCOMPARE(Replay->Replay()->Step(), Replay->Replay()->LastStep());
    ExpectNothingGivenAway(*Replay, std::nullopt);
}

// Where the search listed points beyond the window, the view reaches them, and a click there
// answers as anywhere: a waiting point outside the window that is not next is said to be waiting,
// and the passes that take points outside the window are answered by clicking them.
void PracticeWindowTest::pointsOutsideTheWindowAreAnsweredByAClick() {
    Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    // Another search than in Practising, so the replay is opened here by hand. Without points
    // listed outside the window this test would have nothing to click.
    QVERIFY(SearchWithEndOutside(*Form));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form.get(),
                    Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    TReplayWindow* Replay = Form->Replay();
    QVERIFY(Replay && QTest::qWaitForWindowActive(Replay));
    QVERIFY(Replay->Practice());
    const TSearchReplay& Search = *Replay->Replay();
    QVERIFY(Search.bListedOutside());
    const QRect Window = Search.WindowPart();
    // Window is in picture pixels, so a grid point has to go through PictureOf before the two can
    // be compared.
    const auto bOutside = [&](TPoint P) { return !Window.contains(Search.PictureOf(P)); };
    // Both counts must be above 0 at the end, or the loop could pass without ever having met a
    // point outside.
    int WaitingOutside = 0;
    int TakenOutside = 0;
    // Asks for failures as well, because the helper's QCOMPARE leaves only the helper. If a pass
    // were not completed, the step would stay and the loop would not end.
    while (Search.Step() < Search.Passes() && !QTest::currentTestFailed()) {
        Key(*Replay, Qt::Key_Right);
        const TPoint Coming = ComingPoint(*Replay);
        const auto Other = std::find_if(Search.OpenList().begin(), Search.OpenList().end(),
                                        [&](TPoint P) { return P != Coming && bOutside(P); });
        if (Other != Search.OpenList().end()) {
            const TPoint Wrong = *Other; // the click may not move the list it was read from
            ClickPoint(*Replay, Wrong);
            QCOMPARE(Replay->Practice()->Asking(), TQuestion::Taken);
            // Two wordings are right for a waiting point that is not next; both begin with the
            // point that was clicked, which shows that the click reached the point meant.
            QVERIFY2(Replay->Practice()->LastReason().startsWith(PointText(Wrong) +
                                                                 QStringLiteral(" is waiting")) ||
                         Replay->Practice()->LastReason().startsWith(PointText(Wrong) +
                                                                     QStringLiteral(" and ")),
                     qPrintable(Replay->Practice()->LastReason()));
            ++WaitingOutside;
        }
        TakenOutside += bOutside(Coming) ? 1 : 0;
        AnswerPassByClicks(*Replay);
    }
    QVERIFY(WaitingOutside > 0);
    QVERIFY(TakenOutside > 0);
    QCOMPARE(Search.Step(), Search.Passes());
}

void PracticeWindowTest::practisingOnAFile_data() {
    QTest::addColumn<bool>("opens");
    QTest::newRow("a scene saved before its search") << true;
    QTest::newRow("a file that is not there") << false;
}

// As gridpath --practise FILE: a scene opened, searched and practised on from step 0; a file that
// cannot be opened says what opening it says, and nothing is practised.
void PracticeWindowTest::practisingOnAFile() {
    QFETCH(bool, opens);
    // The folder and what is in it are removed at the end of the test. In the second row nothing
    // is written, so File names a file that does not exist.
    QTemporaryDir Folder;
    const QString File = Folder.filePath(QStringLiteral("scene.png"));
    QString Said;
    if (opens) {
        TAnsweredForm Drawn;
        Drawn.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Drawn));
        TFormDriver Driver{Drawn};
        Driver.PlaceStart({90, 150});
        Driver.PlaceEnd({420, 150});
        // Has to be set before SaveScene, as it gives the name to save under. The scene is saved
        // unsearched, so the search seen later must come from PractiseOn.
        Drawn.SaveAnswer = File;
        Drawn.SaveScene();
        QVERIFY(QFileInfo::exists(File));
    } else {
        TAnsweredForm Plain;
        Plain.OpenFile(File);
        // The expected message is taken from opening the same file the ordinary way, so its
        // wording can change without touching this test. value(0) gives an empty string if there
        // was no message, which the next line catches.
        Said = Plain.Messages.value(0);
        QVERIFY(!Said.isEmpty());
    }
    // A form of its own, which hides the member of the same name; cleanup has nothing to do with
    // it. It takes nothing over from the form that saved the scene.
    auto Form = std::make_unique<TAnsweredForm>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    Form->PractiseOn(File);
    if (!opens) {
        // Exactly one message, the same as before; the empty ClosedList below shows that no search
        // was run either.
        QCOMPARE(Form->Messages, QStringList{Said});
        QVERIFY(!Form->Replay());
        QVERIFY(Form->ClosedList.empty());
        return;
    }
    QVERIFY(Form->Messages.isEmpty());
    TReplayWindow* Replay = Form->Replay();
    QVERIFY(Replay && Replay->isVisible());
    QVERIFY(Replay->Practice());
    QCOMPARE(Replay->Replay()->Step(), 0);
    // The end placed before saving, so the scene in the replay is the one from the file.
    QCOMPARE(Replay->Replay()->ptEnd(), TPoint(420, 150));
    // One pass for each point taken. The cast gives both sides the same type, which QCOMPARE asks
    // for.
    QCOMPARE(Replay->Replay()->Passes(), static_cast<long long>(Form->ClosedList.size()));
}

// Makes the QApplication that the windows need and runs the slots. The .moc file is included after
// it because the class with Q_OBJECT stands in this source file and not in a header.
QTEST_MAIN(PracticeWindowTest)
#include "practice_window_test.moc"

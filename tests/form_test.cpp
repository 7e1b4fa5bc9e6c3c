// The main window on the offscreen platform: pointer input, the mode box and the kept picture.
// Pointer events go through the window system's path, so grabs and the widget under the
// pointer decide where they land, as with a real mouse.
#define QTEST_QPA_MOUSE_HANDLING
#include "AnsweredForm.h"
#include "FormDriver.h"
#include "Maze.h"
#include "ShownForm.h"
#include "Unit1.h"

#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr TColor Face = 0xF0F0F0;

// One pointer action on the client area.
struct Action {
    enum { Press, Move, Release } What;
    Qt::MouseButton Button;
    QPoint At;
};
using Actions = QList<Action>;
// A grid point and the colour the search must read there afterwards.
using Pixels = QList<QPair<QPoint, TColor>>;

Action Press(QPoint At, Qt::MouseButton Button = Qt::LeftButton) {
    return {Action::Press, Button, At};
}
Action Move(QPoint At) {
    return {Action::Move, Qt::NoButton, At};
}
Action Release(QPoint At, Qt::MouseButton Button = Qt::LeftButton) {
    return {Action::Release, Button, At};
}

void Perform(TFormDriver& Driver, const Action& A) {
    switch (A.What) {
    case Action::Press:
        Driver.Press(A.At, A.Button);
        break;
    case Action::Move:
        Driver.Move(A.At);
        break;
    case Action::Release:
        Driver.Release(A.At, A.Button);
        break;
    }
}

// Places the start at Start and the end at End, then draws one left-button stroke through
// Stroke, each in its mode, as a user does.
void PlaceMarkersAndStroke(TForm1& Form, QPoint Start, QPoint End, const QList<QPoint>& Stroke) {
    TFormDriver Driver{Form};
    Driver.SetMode(FormLayout::StartPointer);
    Driver.Click(Start);
    Driver.SetMode(FormLayout::EndPointer);
    Driver.Click(End);
    Driver.SetMode(FormLayout::Line);
    Driver.Stroke(Stroke);
}

// The control that holds the keyboard focus.
enum class Holder { ComboBox1, Button1 };

QWidget* HolderOf(TForm1& Form, Holder Which) {
    return Which == Holder::ComboBox1 ? static_cast<QWidget*>(&Form.ComboBox1) : &Form.Button1;
}

// Presses and lets go Key where the keyboard focus is, as a keyboard does.
void KeyClick(Qt::Key Key, Qt::KeyboardModifiers Modifiers = {}) {
    QWidget* Focus = QApplication::focusWidget();
    QVERIFY2(Focus, "no control holds the focus");
    QTest::keyClick(Focus, Key, Modifiers);
}

// A session with everything a search leaves behind: markers, two walls, two searches, and a
// third stroke whose left button is still held at the end.
void BusySession(TForm1& Form, TFormDriver& Driver) {
    PlaceMarkersAndStroke(Form, {60, 90}, {300, 120}, {{180, 30}, {180, 210}});
    Form.Button1.click();
    PlaceMarkersAndStroke(Form, {30, 180}, {270, 30}, {{90, 120}, {240, 120}});
    Form.Button1.click();
    Driver.Move({60, 210});
    Driver.Press({60, 210});
    Driver.Move({150, 210});
}

// The session played on a fresh window and on one started over: both must draw the same.
void ScriptedSession(TForm1& Form) {
    PlaceMarkersAndStroke(Form, {90, 60}, {270, 180}, {{150, 0}, {150, 150}, {210, 150}});
    Form.Button1.click();
}

// The fields a fresh start sets, the picture and what the search reads at every grid point of
// the client area, against a fresh window's.
void CompareWithFresh(const TForm1& Form, const TForm1& Fresh) {
    QCOMPARE(Form.ptStart, Fresh.ptStart);
    QCOMPARE(Form.ptEnd, Fresh.ptEnd);
    QCOMPARE(Form.ptLast, Fresh.ptLast);
    QCOMPARE(Form.iLineState, Fresh.iLineState);
    QVERIFY(Form.OpenList == Fresh.OpenList);
    QCOMPARE(Form.ClosedList.size(), Fresh.ClosedList.size());
    for (std::size_t i = 0; i < Form.ClosedList.size(); ++i) {
        QCOMPARE((TPoint{Form.ClosedList[i].X, Form.ClosedList[i].Y}),
                 (TPoint{Fresh.ClosedList[i].X, Fresh.ClosedList[i].Y}));
        QCOMPARE(Form.ClosedList[i].Parent, Fresh.ClosedList[i].Parent);
    }
    const TRasterCanvas& Picture = Form.Picture();
    QCOMPARE(Picture.Brush.Color, Fresh.Picture().Brush.Color);
    QCOMPARE(Picture.ClientSize(), Fresh.Picture().ClientSize());
    QCOMPARE(Picture.ScrollOffset(), Fresh.Picture().ScrollOffset());
    QCOMPARE(Picture.Picture(), Fresh.Picture().Picture());
    for (int y = 0; y < Picture.ClientSize().height(); y += 30) {
        for (int x = 0; x < Picture.ClientSize().width(); x += 30) {
            QCOMPARE(Picture.GetPixel(x, y), Fresh.Picture().GetPixel(x, y));
        }
    }
}

// Resizes Form and scrolls its client area to Scroll.
void Fit(TForm1& Form, QSize Size, QPoint Scroll) {
    Form.resize(Size);
    QTRY_COMPARE(Form.size(), Size);
    if (!Scroll.isNull()) {
        QTRY_VERIFY(Form.horizontalScrollBar()->isVisible());
        QTRY_VERIFY(Form.verticalScrollBar()->isVisible());
    }
    Form.horizontalScrollBar()->setValue(Scroll.x());
    Form.verticalScrollBar()->setValue(Scroll.y());
    QCOMPARE(Form.Picture().ScrollOffset(), Scroll);
}

} // namespace

namespace QTest {
template <> char* toString(const TPoint& P) {
    return qstrdup(QByteArray::number(P.X) + ", " + QByteArray::number(P.Y));
}
} // namespace QTest

// Something done to the label's widget that must not change what shows of it.
using LabelChange = std::function<void(QLabel&)>;

Q_DECLARE_METATYPE(Actions)
Q_DECLARE_METATYPE(Pixels)
Q_DECLARE_METATYPE(LabelChange)
Q_DECLARE_METATYPE(Holder)

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsAsDesigned();
    void pointer_data();
    void pointer();
    void onlyLeftButtonHoldsPointer_data();
    void onlyLeftButtonHoldsPointer();
    void itemIndexFollowsTypedText_data();
    void itemIndexFollowsTypedText();
    void arrowKeysStepFromTypedMode_data();
    void arrowKeysStepFromTypedMode();
    void firstFocusSelectsModeText();
    void typedModeReplacesSelectedText_data();
    void typedModeReplacesSelectedText();
    void typingIntoUnselectedTextAddsToIt_data();
    void typingIntoUnselectedTextAddsToIt();
    void doubleClickSecondPressIsOrdinaryPress();
    void lostReleaseEndsStroke();
    void searchBeforeAnythingPlaced();
    void searchRoutesAroundDrawnWall();
    void oldStartDiscBlocksLaterSearch();
    void pictureSurvivesHideShowAndResize();
    void scrolledClientKeepsCoordinatesRelativeToVisibleArea();
    void enlargingScrolledWindowGrowsPictureOnlyToWhatShows();
    void shownPictureIsScaledWithoutSmoothing();
    void labelShowsWholeCaption();
    void drawingCoversLabel_data();
    void drawingCoversLabel();
    void pointerLeavesFocusWhereItWas_data();
    void pointerLeavesFocusWhereItWas();
    void scrollBarsTakeNoFocus_data();
    void scrollBarsTakeNoFocus();
    void startOverGivesFreshWindow_data();
    void startOverGivesFreshWindow();
    void strokeAfterStartOverWithAnotherButtonDown();
    void mazeKeyDrawsWhatAUserWould_data();
    void mazeKeyDrawsWhatAUserWould();
    void mazeKeyIsOneUndoableStep_data();
    void mazeKeyIsOneUndoableStep();
    void mazeKeyWithoutRoomChangesNothing();

private:
    // Makes the window the active one, where the keys go.
    void Activate();

    std::unique_ptr<TForm1> Form;
    std::optional<TFormDriver> Driver; // drives Form
};

void FormTest::init() {
    Form = ShownForm();
    QVERIFY2(Form, "the window was not exposed");
    Driver.emplace(*Form);
}

void FormTest::cleanup() {
    Driver.reset();
    Form.reset();
}

void FormTest::Activate() {
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
}

void FormTest::startsAsDesigned() {
    QCOMPARE(Form->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(Form->viewport()->size(), QSize(680, 441));
    QVERIFY(!Form->horizontalScrollBar()->isVisible());
    QVERIFY(!Form->verticalScrollBar()->isVisible());
    QCOMPARE(Form->ComboBox1.geometry(), QRect(536, 296, 145, 19));
    QCOMPARE(Form->Button1.geometry(), QRect(568, 336, 75, 25));
    // The designed 165 x 11, grown to the caption in the shipped font.
    QCOMPARE(Form->Label1.geometry(), QRect(488, 408, 171, 11));
    QCOMPARE(Form->ComboBox1.currentText(), QStringLiteral("Start Pointer"));
    QCOMPARE(Form->ComboBox1ItemIndex(), 0);
    QCOMPARE(Form->Button1.text(), QStringLiteral("Search"));
    QCOMPARE(Form->iLineState, 3);
    QCOMPARE(Form->ptLast, TPoint{});
    QVERIFY(!Form->windowIcon().isNull());
    // The label's face is in the picture: glyphs in window text on the window colour.
    int Glyph = 0;
    for (int x = 488; x < 488 + 165; ++x) {
        Glyph += Form->Picture().GetPixel(x, 413) == clBlack;
    }
    QVERIFY(Glyph > 10);
    QCOMPARE(Form->Picture().GetPixel(100, 100), Face);
    QCOMPARE(Form->Picture().GetPixel(540, 300), clInvalid); // the combo box
    QCOMPARE(Form->Picture().GetPixel(570, 340), clInvalid); // the button
}

void FormTest::pointer_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<Actions>("actions");
    QTest::addColumn<TPoint>("start");
    QTest::addColumn<TPoint>("end");
    QTest::addColumn<int>("lineState");
    QTest::addColumn<Pixels>("pixels");

    QTest::newRow("left press places the start disc, snapped")
        << 0 << Actions{Press({95, 76}), Release({95, 76})} << TPoint{90, 90} << TPoint{} << 3
        << Pixels{
               {{90, 90}, clBlack}, {{75, 90}, clBlack}, {{104, 90}, clBlack}, {{105, 90}, Face}};
    QTest::newRow("right press places the end disc")
        << 1 << Actions{Press({508, 262}, Qt::RightButton), Release({508, 262}, Qt::RightButton)}
        << TPoint{} << TPoint{510, 270} << 3
        << Pixels{{{510, 270}, clYellow}, {{495, 270}, clBlack}, {{510, 285}, Face}};
    QTest::newRow("middle press places the start disc")
        << 0 << Actions{Press({30, 30}, Qt::MiddleButton), Release({30, 30}, Qt::MiddleButton)}
        << TPoint{30, 30} << TPoint{} << 3 << Pixels{{{30, 30}, clBlack}};
    QTest::newRow("a start placed again leaves the old black disc")
        << 0 << Actions{Press({90, 90}), Release({90, 90}), Press({210, 90}), Release({210, 90})}
        << TPoint{210, 90} << TPoint{} << 3 << Pixels{{{90, 90}, clBlack}, {{210, 90}, clBlack}};
    QTest::newRow("an end placed again leaves the old yellow disc")
        << 1 << Actions{Press({90, 90}), Release({90, 90}), Press({210, 90}), Release({210, 90})}
        << TPoint{} << TPoint{210, 90} << 3 << Pixels{{{90, 90}, clYellow}, {{210, 90}, clYellow}};
    QTest::newRow("stroke blocks its grid points but not its final point")
        << 2
        << Actions{Move({60, 60}), Press({60, 60}), Move({122, 58}), Move({120, 120}),
                   Release({120, 120})}
        << TPoint{} << TPoint{} << 3
        << Pixels{{{60, 60}, clBlack},  {{90, 60}, clBlack}, {{120, 60}, clBlack},
                  {{120, 90}, clBlack}, {{120, 120}, Face},  {{90, 90}, Face}};
    QTest::newRow("stroke drawn leftward and upward has no holes")
        << 2 << Actions{Move({180, 180}), Press({180, 180}), Move({60, 180}), Move({60, 60})}
        << TPoint{} << TPoint{} << 0
        << Pixels{
               {{180, 180}, clBlack}, {{60, 180}, clBlack}, {{60, 90}, clBlack}, {{60, 60}, Face}};
    QTest::newRow("diagonal segment blocks the grid points it passes through")
        << 2 << Actions{Move({30, 30}), Press({30, 30}), Move({120, 120}), Release({120, 120})}
        << TPoint{} << TPoint{} << 3
        << Pixels{{{30, 30}, clBlack}, {{60, 60}, clBlack}, {{90, 90}, clBlack}, {{60, 30}, Face}};
    QTest::newRow("press and release without moving paints nothing")
        << 2 << Actions{Move({60, 60}), Press({60, 60}), Release({60, 60})} << TPoint{} << TPoint{}
        << 3 << Pixels{{{60, 60}, Face}};
    QTest::newRow("right press in Line mode starts nothing")
        << 2
        << Actions{Move({60, 60}), Press({60, 60}, Qt::RightButton), Move({120, 60}),
                   Release({120, 60}, Qt::RightButton)}
        << TPoint{} << TPoint{} << 3 << Pixels{{{60, 60}, Face}, {{90, 60}, Face}};
    QTest::newRow("right release does not end a stroke")
        << 2
        << Actions{Move({60, 60}), Press({60, 60}), Press({60, 60}, Qt::RightButton),
                   Release({60, 60}, Qt::RightButton), Move({120, 60})}
        << TPoint{} << TPoint{} << 0 << Pixels{{{90, 60}, clBlack}};
    QTest::newRow("left release ends a stroke in another mode")
        << 0 << Actions{Release({60, 60})} << TPoint{} << TPoint{} << 3 << Pixels{};
    QTest::newRow("release outside the window ends the stroke")
        << 2
        << Actions{Move({60, 60}), Press({60, 60}), Move({-40, 60}), Release({-40, 60}),
                   Move({150, 60})}
        << TPoint{} << TPoint{} << 3
        << Pixels{{{60, 60}, clBlack}, {{30, 60}, clBlack}, {{0, 60}, clBlack}, {{90, 60}, Face}};
    QTest::newRow("held stroke goes on outside the window and comes back")
        << 2 << Actions{Move({30, 60}),   Press({30, 60}), Move({-30, 60}),
                        Move({-30, 120}), Move({60, 120}), Release({60, 120})}
        << TPoint{} << TPoint{} << 3
        << Pixels{
               {{30, 60}, clBlack}, {{0, 60}, clBlack}, {{0, 120}, clBlack}, {{30, 120}, clBlack}};
    QTest::newRow("stroke across the combo box paints nothing under it")
        << 2 << Actions{Move({510, 300}), Press({510, 300}), Move({660, 300}), Release({660, 300})}
        << TPoint{} << TPoint{} << 3
        << Pixels{{{510, 300}, clBlack}, {{530, 300}, clBlack}, {{570, 300}, clInvalid}};
    QTest::newRow("press on the label does not reach the form")
        << 0 << Actions{Press({500, 412}), Release({500, 412})} << TPoint{} << TPoint{} << 3
        << Pixels{{{510, 420}, Face}};
    QTest::newRow("press on the label's last glyph does not reach the form")
        << 0 << Actions{Press({656, 412}), Release({656, 412})} << TPoint{} << TPoint{} << 3
        << Pixels{{{660, 420}, Face}};
    QTest::newRow("right press on the button does not reach the form")
        << 0 << Actions{Press({580, 340}, Qt::RightButton), Release({580, 340}, Qt::RightButton)}
        << TPoint{} << TPoint{} << 3 << Pixels{};
}

void FormTest::pointer() {
    QFETCH(int, mode);
    QFETCH(Actions, actions);
    Driver->SetMode(static_cast<FormLayout::TMode>(mode));
    for (const Action& A : actions) {
        Perform(*Driver, A);
    }
    QTEST(Form->ptStart, "start");
    QTEST(Form->ptEnd, "end");
    QTEST(Form->iLineState, "lineState");
    QFETCH(Pixels, pixels);
    for (const auto& [At, Colour] : pixels) {
        QVERIFY2(Form->Picture().GetPixel(At.x(), At.y()) == Colour,
                 qPrintable(QStringLiteral("pixel at %1, %2 reads %3")
                                .arg(At.x())
                                .arg(At.y())
                                .arg(Form->Picture().GetPixel(At.x(), At.y()), 0, 16)));
    }
}

void FormTest::onlyLeftButtonHoldsPointer_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<TPoint>("afterOutside");
    QTest::addColumn<TPoint>("afterControl");
    QTest::newRow("left press holds: moves outside and over controls arrive")
        << Qt::LeftButton << TPoint{-30, 60} << TPoint{570, 300};
    QTest::newRow("right press holds nothing")
        << Qt::RightButton << TPoint{60, 60} << TPoint{60, 60};
    QTest::newRow("middle press holds nothing")
        << Qt::MiddleButton << TPoint{60, 60} << TPoint{60, 60};
}

void FormTest::onlyLeftButtonHoldsPointer() {
    QFETCH(Qt::MouseButton, button);
    Driver->SetMode(FormLayout::EndPointer);
    Driver->Move({60, 60});
    Driver->Press({60, 60}, button);
    Driver->Move({-40, 62});
    QTEST(Form->ptLast, "afterOutside");
    Driver->Move({575, 303}); // over the combo box
    QTEST(Form->ptLast, "afterControl");
    Driver->Release({575, 303}, button);
}

void FormTest::itemIndexFollowsTypedText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first letter completes the first match") << "s" << 0 << "Start Pointer";
    QTest::newRow("case is ignored") << "eND" << 1 << "eND Pointer";
    QTest::newRow("Line by its first letter") << "l" << 2 << "line";
    QTest::newRow("whole item text") << "Line" << 2 << "Line";
    QTest::newRow("text beginning no item selects none") << "x" << -1 << "x";
    QTest::newRow("text longer than an item selects none") << "Lines" << -1 << "Lines";
}

void FormTest::itemIndexFollowsTypedText() {
    QFETCH(QString, typed);
    QLineEdit* Edit = Form->ComboBox1.lineEdit();
    Edit->selectAll();
    QTest::keyClicks(Edit, typed);
    QTEST(Form->ComboBox1ItemIndex(), "index");
    QFETCH(QString, shown);
    QCOMPARE(Edit->text().compare(shown, Qt::CaseInsensitive), 0);
    QTest::keyClick(Edit, Qt::Key_Return);
    QCOMPARE(Form->ComboBox1.count(), 3); // Return adds no item

    // With no item selected, presses do nothing, but moves still update ptLast.
    if (Form->ComboBox1ItemIndex() < 0) {
        Driver->Move({152, 148});
        QCOMPARE(Form->ptLast, (TPoint{150, 150}));
        Driver->Press({152, 148});
        QCOMPARE(Form->ptStart, TPoint{});
        QCOMPARE(Form->iLineState, 3);
        QCOMPARE(Form->Picture().GetPixel(150, 150), Face);
    }
}

void FormTest::arrowKeysStepFromTypedMode_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("index");
    QTest::newRow("Down after a typed End Pointer goes to Line")
        << 0 << "e" << int(Qt::Key_Down) << 2;
    QTest::newRow("Up after a typed Line goes to End Pointer") << 0 << "l" << int(Qt::Key_Up) << 1;
    QTest::newRow("Page Down steps as Down does") << 2 << "s" << int(Qt::Key_PageDown) << 1;
    QTest::newRow("Up at the first item stays there") << 2 << "st" << int(Qt::Key_Up) << 0;
    QTest::newRow("Down at the last item stays there") << 0 << "Line" << int(Qt::Key_Down) << 2;
    QTest::newRow("Down with no item selected selects the first")
        << 0 << "x" << int(Qt::Key_Down) << 0;
    QTest::newRow("Up with no item selected selects the first") << 2 << "x" << int(Qt::Key_Up) << 0;
}

// Typing leaves the box's own current item at the one chosen before; the keys step from what
// was typed, the mode.
void FormTest::arrowKeysStepFromTypedMode() {
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(int, key);
    Activate();
    Form->ComboBox1.setCurrentIndex(before);
    QTRY_COMPARE(QApplication::focusWidget(), &Form->ComboBox1);
    KeyClick(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    KeyClick(static_cast<Qt::Key>(key));
    QTEST(Form->ComboBox1ItemIndex(), "index");
    QCOMPARE(Form->ComboBox1.currentText().compare(
                 Form->ComboBox1.itemText(Form->ComboBox1ItemIndex()), Qt::CaseInsensitive),
             0);
}

// At start-up the box takes the focus with its whole text selected, and nothing else of it
// changes.
void FormTest::firstFocusSelectsModeText() {
    Activate();
    QTRY_COMPARE(QApplication::focusWidget(), &Form->ComboBox1);
    QCOMPARE(Form->ComboBox1.lineEdit()->selectedText(), QStringLiteral("Start Pointer"));
    QCOMPARE(Form->ComboBox1.currentText(), QStringLiteral("Start Pointer"));
    QCOMPARE(Form->ComboBox1.currentIndex(), 0);
    QCOMPARE(Form->ComboBox1.count(), 3);
    QCOMPARE(Form->ComboBox1.geometry(), QRect(536, 296, 145, 19));
    QCOMPARE(Form->ComboBox1ItemIndex(), 0);
}

void FormTest::typedModeReplacesSelectedText_data() {
    QTest::addColumn<int>("tabs"); // Tab presses before typing; negative: Shift+Tab
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("index");
    QTest::newRow("e at start-up chooses End Pointer") << 0 << "e" << 1;
    QTest::newRow("l at start-up chooses Line") << 0 << "l" << 2;
    QTest::newRow("e after Tab round to the box chooses End Pointer") << 2 << "e" << 1;
    QTest::newRow("l after Shift+Tab round to the box chooses Line") << -2 << "l" << 2;
}

// Typing a mode's first letter, without selecting first, chooses that mode; a click then does
// what the mode says.
void FormTest::typedModeReplacesSelectedText() {
    QFETCH(int, tabs);
    QFETCH(QString, typed);
    Activate();
    QTRY_COMPARE(QApplication::focusWidget(), &Form->ComboBox1);
    for (int i = 0; i < std::abs(tabs); ++i) {
        KeyClick(Qt::Key_Tab, tabs < 0 ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(QApplication::focusWidget(), &Form->ComboBox1);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QTEST(Form->ComboBox1ItemIndex(), "index");
    Driver->Click({215, 155});
    if (Form->ComboBox1ItemIndex() == 1) {
        QCOMPARE(Form->ptEnd, (TPoint{210, 150}));
        QCOMPARE(Form->Picture().GetPixel(210, 150), clYellow);
    } else {
        QCOMPARE(Form->ptEnd, TPoint{});
    }
    QCOMPARE(Form->ptStart, TPoint{});
}

void FormTest::typingIntoUnselectedTextAddsToIt_data() {
    QTest::addColumn<int>("key"); // what leaves the chosen mode's text unselected
    QTest::addColumn<QString>("shown");
    QTest::newRow("after End the letter goes after the text") << int(Qt::Key_End) << "end Pointerl";
    QTest::newRow("after Home the letter goes before the text")
        << int(Qt::Key_Home) << "lend Pointer";
}

// A mode's first letter chooses it only over selected text; elsewhere it is added to the text,
// which then names no mode, so clicks do nothing until Ctrl+A and a letter, or Up or Down, choose
// one again.
void FormTest::typingIntoUnselectedTextAddsToIt() {
    QFETCH(int, key);
    Activate();
    QTRY_COMPARE(QApplication::focusWidget(), &Form->ComboBox1);
    QTest::keyClicks(QApplication::focusWidget(), "e");
    QCOMPARE(Form->ComboBox1ItemIndex(), 1);
    KeyClick(static_cast<Qt::Key>(key));
    QTest::keyClicks(QApplication::focusWidget(), "l");
    QTEST(Form->ComboBox1.currentText(), "shown");
    QCOMPARE(Form->ComboBox1ItemIndex(), -1);
    Driver->Click({210, 150});
    QCOMPARE(Form->ptStart, TPoint{});
    QCOMPARE(Form->ptEnd, TPoint{});
    QCOMPARE(Form->Picture().GetPixel(210, 150), Face);
    KeyClick(Qt::Key_Down);
    QCOMPARE(Form->ComboBox1ItemIndex(), 0);
    KeyClick(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "l");
    QCOMPARE(Form->ComboBox1ItemIndex(), 2);
}

void FormTest::doubleClickSecondPressIsOrdinaryPress() {
    Driver->SetMode(FormLayout::Line);
    QWidget* Client = Form->viewport();
    QMouseEvent Second(QEvent::MouseButtonDblClick, QPointF(60, 60),
                       Client->mapToGlobal(QPointF(60, 60)), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(Client, &Second);
    QCOMPARE(Form->iLineState, 0);
}

// A move without the left button after the hold was taken away ends the stroke, drawing nothing.
void FormTest::lostReleaseEndsStroke() {
    Driver->SetMode(FormLayout::Line);
    QWidget* Client = Form->viewport();
    Driver->Move({60, 60});
    Driver->Press({60, 60});
    QCOMPARE(Form->iLineState, 0);
    QMouseEvent Unheld(QEvent::MouseMove, QPointF(120, 60), Client->mapToGlobal(QPointF(120, 60)),
                       Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(Client, &Unheld);
    QCOMPARE(Form->iLineState, 3);
    QCOMPARE(Form->Picture().GetPixel(90, 60), Face);
    QCOMPARE(Form->ptLast, (TPoint{120, 60}));
    Driver->Release({120, 60}); // the driver's own button state
}

void FormTest::searchBeforeAnythingPlaced() {
    Driver->Search();
    QCOMPARE(Form->ClosedList.size(), std::size_t{1});
    QCOMPARE(Form->ClosedList[0].Parent, -1);
    QCOMPARE(Form->Picture().GetPixel(0, 0), Face); // filled with the window colour
    QCOMPARE(Form->Picture().GetPixel(9, 0), clBlack);
    QCOMPARE(Form->Picture().GetPixel(10, 0), Face);
}

void FormTest::searchRoutesAroundDrawnWall() {
    PlaceMarkersAndStroke(*Form, {150, 210}, {450, 210}, {{300, 60}, {300, 390}});
    Driver->Search();

    const auto& Closed = Form->ClosedList;
    QCOMPARE(Closed.back().X, 450);
    QCOMPARE(Closed.back().Y, 210);
    for (int y = 60; y < 390; y += 30) {
        QCOMPARE(TPathSearch::iIndexOfPoint(Closed, TPoint{300, y}), -1);
    }
    QCOMPARE(Form->Picture().GetPixel(450, 210), clRed);
}

// The picture is the map: the black disc a start placed again leaves behind is a wall.
void FormTest::oldStartDiscBlocksLaterSearch() {
    Driver->SetMode(FormLayout::StartPointer);
    Driver->Click({300, 210});
    Driver->Click({150, 210});
    Driver->SetMode(FormLayout::EndPointer);
    Driver->Click({450, 210});
    Driver->Search();

    const auto& Closed = Form->ClosedList;
    QCOMPARE(Closed.back().X, 450);
    QCOMPARE(Closed.back().Y, 210);
    QCOMPARE(TPathSearch::iIndexOfPoint(Closed, TPoint{300, 210}), -1);
    QCOMPARE(TPathSearch::iIndexOfPoint(Form->OpenList, TPoint{300, 210}), -1);
}

void FormTest::pictureSurvivesHideShowAndResize() {
    QWidget* Client = Form->viewport();
    Driver->Click({600, 420}); // a start disc near the corner
    Form->hide();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    Form->resize(200, 150);
    QCOMPARE(Form->Picture().GetPixel(600, 420), clInvalid); // out of sight
    Form->resize(680, 441);
    QCOMPARE(Form->Picture().GetPixel(600, 420), clBlack);
    Form->resize(900, 600);
    QCOMPARE(Form->ComboBox1.geometry(), QRect(536, 296, 145, 19));
    QCOMPARE(Form->Picture().GetPixel(600, 420), clBlack);
    QCOMPARE(Form->Picture().GetPixel(800, 500), Face);
    // What is shown is the picture.
    const QImage Shown = Client->grab().toImage();
    QCOMPARE(Shown.pixel(600, 420), qRgb(0, 0, 0));
    QCOMPARE(Shown.pixel(800, 500), ShownColor(clBtnFace));
    QCOMPARE(Shown.pixel(614, 420), qRgb(0, 0, 0));
    QCOMPARE(Shown.pixel(616, 420), ShownColor(clBtnFace));
}

void FormTest::scrolledClientKeepsCoordinatesRelativeToVisibleArea() {
    Form->resize(400, 300);
    QTRY_VERIFY(Form->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(Form->verticalScrollBar()->isVisible());
    Form->horizontalScrollBar()->setValue(60);
    Form->verticalScrollBar()->setValue(30);
    QCOMPARE(Form->ComboBox1.pos(), QPoint(476, 266));
    Driver->Click({92, 88});
    QCOMPARE(Form->ptStart, (TPoint{90, 90}));
    QCOMPARE(Form->Picture().GetPixel(90, 90), clBlack);
    Form->horizontalScrollBar()->setValue(0);
    Form->verticalScrollBar()->setValue(0);
    QCOMPARE(Form->Picture().GetPixel(150, 120), clBlack); // the disc moved with the picture
    QCOMPARE(Form->Picture().GetPixel(90, 90), Face);
}

// The scroll offset falls back to 0 as the window grows past the controls; the picture must not
// grow to cover the old offset plus the new size, an area that is never shown.
void FormTest::enlargingScrolledWindowGrowsPictureOnlyToWhatShows() {
    Form->resize(400, 300);
    QTRY_VERIFY(Form->horizontalScrollBar()->isVisible());
    Form->horizontalScrollBar()->setValue(Form->horizontalScrollBar()->maximum());
    Form->verticalScrollBar()->setValue(Form->verticalScrollBar()->maximum());
    QVERIFY(Form->Picture().ScrollOffset().x() > 0);
    QVERIFY(Form->Picture().ScrollOffset().y() > 0);
    Form->resize(900, 600);
    QTRY_COMPARE(Form->viewport()->size(), QSize(900, 600)); // the scroll bars leave later
    QCOMPARE(Form->Picture().ScrollOffset(), QPoint(0, 0));
    QCOMPARE(Form->Picture().Picture().size(), QSize(900, 600));
}

// On a high-density screen every picture pixel shows as a uniform block of device pixels.
void FormTest::shownPictureIsScaledWithoutSmoothing() {
    const qreal Ratio = Form->devicePixelRatioF();
    if (Ratio < 2) {
        QSKIP("needs a device pixel ratio of 2 or more (QT_SCALE_FACTOR=2)");
    }
    Driver->Click({91, 89});
    QCOMPARE(Form->ptStart, (TPoint{90, 90}));
    const QImage Shown = Form->viewport()->grab().toImage();
    const int Scale = static_cast<int>(Ratio);
    for (int y = 70; y < 110; ++y) {
        for (int x = 70; x < 110; ++x) {
            const QRgb Expected = Form->Picture().Picture().pixel(x, y);
            for (int dY = 0; dY < Scale; ++dY) {
                for (int dX = 0; dX < Scale; ++dX) {
                    QCOMPARE(Shown.pixel(x * Scale + dX, y * Scale + dY), Expected);
                }
            }
        }
    }
}

// Every glyph pixel of the caption, drawn whole in the window font, lies inside the label's
// rectangle, and the picture shows all of it there.
void FormTest::labelShowsWholeCaption() {
    const QRect Label = Form->Label1.geometry();
    QCOMPARE(Label.topLeft(), QPoint(488, 408));
    QImage Whole(Form->Picture().Picture().size(), QImage::Format_RGB32);
    Whole.fill(ShownColor(clBtnFace));
    {
        QPainter Painter(&Whole);
        Painter.setFont(WindowFont());
        Painter.setPen(QColor(ShownColor(clWindowText)));
        Painter.drawText(Label.topLeft() + QPoint(0, Painter.fontMetrics().ascent()),
                         Form->Label1.text());
    }
    int Ink = 0;
    for (int y = 0; y < Whole.height(); ++y) {
        for (int x = 0; x < Whole.width(); ++x) {
            if (Whole.pixel(x, y) == ShownColor(clBtnFace)) {
                continue;
            }
            ++Ink;
            QVERIFY2(Label.contains(x, y), qPrintable(QStringLiteral("glyph pixel at %1, %2 lies "
                                                                     "outside the label")
                                                          .arg(x)
                                                          .arg(y)));
            QCOMPARE(Form->Picture().Picture().pixel(x, y), Whole.pixel(x, y));
        }
    }
    QVERIFY(Ink > 100);
}

void FormTest::drawingCoversLabel_data() {
    QTest::addColumn<LabelChange>("change");
    QTest::newRow("as it opens") << LabelChange([](QLabel&) {});
    QTest::newRow("opaque colours in every palette role") << LabelChange([](QLabel& Label) {
        QPalette Loud;
        for (int Role = 0; Role < QPalette::NColorRoles; ++Role) {
            Loud.setColor(static_cast<QPalette::ColorRole>(Role), QColor(0, 0, 255));
        }
        Label.setPalette(Loud);
    });
    QTest::newRow("style sheet with background, colour and border")
        << LabelChange([](QLabel& Label) {
               Label.setStyleSheet(QStringLiteral(
                   "QLabel { background: rgb(0, 0, 255); color: red; border: 2px solid green }"));
           });
    QTest::newRow("another style") << LabelChange([](QLabel& Label) {
        QStyle* Other = QStyleFactory::create(QStringLiteral("Windows"));
        Other->setParent(&Label);
        Label.setStyle(Other);
    });
    QTest::newRow("larger bold font") << LabelChange([](QLabel& Label) {
        QFont Large = Label.font();
        Large.setPixelSize(20);
        Large.setBold(true);
        Label.setFont(Large);
    });
}

// Discs of both colours and a stroke over the label show on screen as the picture has them,
// whatever the label's widget is given to paint with.
void FormTest::drawingCoversLabel() {
    QFETCH(LabelChange, change);
    change(Form->Label1);
    PlaceMarkersAndStroke(*Form, {510, 425}, {600, 425}, {{480, 390}, {570, 420}, {660, 390}});
    const QImage& Picture = Form->Picture().Picture();
    QCOMPARE(Picture.pixel(510, 412), qRgb(0, 0, 0));
    QCOMPARE(Picture.pixel(600, 412), qRgb(255, 255, 0));
    QCOMPARE(Form->Picture().GetPixel(540, 410), clBlack); // the stroke crosses the label

    const QImage Shown = Form->viewport()->grab().toImage();
    const QRect Label = Form->Label1.geometry();
    for (int y = Label.top(); y <= Label.bottom(); ++y) {
        for (int x = Label.left(); x <= Label.right(); ++x) {
            QVERIFY2(Shown.pixel(x, y) == Picture.pixel(x, y),
                     qPrintable(QStringLiteral("at %1, %2 the screen shows %3, the picture %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(Shown.pixel(x, y), 0, 16)
                                    .arg(Picture.pixel(x, y), 0, 16)));
        }
    }
}

void FormTest::pointerLeavesFocusWhereItWas_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<Actions>("actions");
    QTest::newRow("press in the drawing field")
        << 0 << Actions{Move({95, 76}), Press({95, 76}), Release({95, 76})};
    QTest::newRow("stroke in the drawing field")
        << 2
        << Actions{Move({60, 60}), Press({60, 60}), Move({120, 60}), Move({120, 120}),
                   Release({120, 120})};
    QTest::newRow("right-button press in the drawing field")
        << 1
        << Actions{Move({300, 90}), Press({300, 90}, Qt::RightButton),
                   Release({300, 90}, Qt::RightButton)};
    QTest::newRow("press on the label") << 0 << Actions{Press({500, 412}), Release({500, 412})};
}

// After clicks in the field the keys still work: Up and Down walk the modes, typed text
// completes, Tab reaches Search, and Space and Return press it.
void FormTest::pointerLeavesFocusWhereItWas() {
    QFETCH(int, mode);
    QFETCH(Actions, actions);
    Activate();
    QTRY_COMPARE(QApplication::focusWidget(), &Form->ComboBox1);
    Form->ComboBox1.setCurrentIndex(mode);
    for (const Action& A : actions) {
        Perform(*Driver, A);
    }
    QCOMPARE(QApplication::focusWidget(), &Form->ComboBox1);

    Form->ComboBox1.setCurrentIndex(FormLayout::EndPointer);
    KeyClick(Qt::Key_Down);
    QCOMPARE(Form->ComboBox1ItemIndex(), 2);
    KeyClick(Qt::Key_Up);
    KeyClick(Qt::Key_Up);
    QCOMPARE(Form->ComboBox1ItemIndex(), 0);
    KeyClick(Qt::Key_A, Qt::ControlModifier);
    KeyClick(Qt::Key_E);
    QCOMPARE(Form->ComboBox1ItemIndex(), 1);
    QCOMPARE(
        Form->ComboBox1.currentText().compare(QStringLiteral("End Pointer"), Qt::CaseInsensitive),
        0); // completed

    QSignalSpy Presses(&Form->Button1, &QPushButton::clicked);
    KeyClick(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &Form->Button1);
    KeyClick(Qt::Key_Space);
    QCOMPARE(Presses.count(), 1);
    KeyClick(Qt::Key_Return);
    QCOMPARE(Presses.count(), 2);
    KeyClick(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), &Form->ComboBox1);
}

void FormTest::scrollBarsTakeNoFocus_data() {
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::newRow("horizontal") << Qt::Horizontal;
    QTest::newRow("vertical") << Qt::Vertical;
}

// A press on a shown scroll bar scrolls and leaves the focus where it was.
void FormTest::scrollBarsTakeNoFocus() {
    QFETCH(Qt::Orientation, orientation);
    Activate();
    Form->resize(400, 300);
    QScrollBar* Bar =
        orientation == Qt::Horizontal ? Form->horizontalScrollBar() : Form->verticalScrollBar();
    QTRY_VERIFY(Bar->isVisible());
    Form->Button1.setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), &Form->Button1);
    // Near the far end of the track, past the handle.
    const QPoint Track = orientation == Qt::Horizontal
                             ? QPoint(Bar->width() - 25, Bar->height() / 2)
                             : QPoint(Bar->width() / 2, Bar->height() - 25);
    QTest::mouseClick(Bar, Qt::LeftButton, {}, Track);
    QVERIFY(Bar->value() > 0);
    QCOMPARE(QApplication::focusWidget(), &Form->Button1);
}

void FormTest::startOverGivesFreshWindow_data() {
    QTest::addColumn<Holder>("focus");
    QTest::addColumn<QSize>("sessionSize");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("scroll");
    const QSize Opened = FormLayout::ClientSize;
    QTest::newRow("focus in the combo box") << Holder::ComboBox1 << Opened << Opened << QPoint();
    QTest::newRow("focus on Search") << Holder::Button1 << Opened << Opened << QPoint();
    QTest::newRow("scrolled client area")
        << Holder::ComboBox1 << QSize(400, 300) << QSize(400, 300) << QPoint(60, 30);
    QTest::newRow("window grown during the session and back")
        << Holder::Button1 << QSize(900, 600) << Opened << QPoint();
    QTest::newRow("window larger than it opens")
        << Holder::ComboBox1 << QSize(900, 600) << QSize(900, 600) << QPoint();
}

// Ctrl+N after a busy session, with a stroke held across it: the window is a fresh one at its
// size and scroll offset, keeps its mode, and a session played afterwards draws what it draws
// on a fresh window.
void FormTest::startOverGivesFreshWindow() {
    QFETCH(Holder, focus);
    QFETCH(QSize, sessionSize);
    QFETCH(QSize, size);
    QFETCH(QPoint, scroll);
    Activate();
    Fit(*Form, sessionSize, scroll);
    BusySession(*Form, *Driver);
    QCOMPARE(Form->iLineState, 0);
    Fit(*Form, size, scroll);
    HolderOf(*Form, focus)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), HolderOf(*Form, focus));
    const QString Mode = Form->ComboBox1.currentText();

    KeyClick(Qt::Key_N, Qt::ControlModifier);
    // The stroke's button is still down: the pointer leaves the field over the combo box and
    // outside the window, where only a held pointer would reach the form, and lets go there.
    if (const QPoint Over = Form->ComboBox1.geometry().center();
        Form->viewport()->rect().contains(Over)) {
        Driver->Move(Over);
    }
    Driver->Move({-40, 62});
    Driver->Release({-40, 62});
    QCOMPARE(QApplication::focusWidget(), HolderOf(*Form, focus));
    QCOMPARE(Form->ComboBox1.currentText(), Mode);
    QCOMPARE(Form->size(), size);

    auto Fresh = ShownForm();
    QVERIFY(Fresh);
    Fit(*Fresh, size, scroll);
    CompareWithFresh(*Form, *Fresh);
    if (QTest::currentTestFailed()) {
        return;
    }

    // A search right away closes the one point (0, 0), as on a fresh window.
    Form->Button1.click();
    Fresh->Button1.click();
    QCOMPARE(Form->ClosedList.size(), std::size_t{1});
    CompareWithFresh(*Form, *Fresh);
    if (QTest::currentTestFailed()) {
        return;
    }
    ScriptedSession(*Form);
    ScriptedSession(*Fresh);
    QVERIFY(Form->ClosedList.size() > 5);
    CompareWithFresh(*Form, *Fresh);
}

// Ctrl+N with the right button down ends that hold; a left press then holds anew and draws.
void FormTest::strokeAfterStartOverWithAnotherButtonDown() {
    Activate();
    Form->ComboBox1.setCurrentIndex(FormLayout::Line);
    Driver->Move({60, 60});
    Driver->Press({60, 60}, Qt::RightButton);
    KeyClick(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(Form->ptLast, TPoint{});
    Driver->Move({61, 60});
    QCOMPARE(Form->ptLast, (TPoint{60, 60}));
    Driver->Press({61, 60});
    Driver->Move({120, 60});
    QCOMPARE(Form->iLineState, 0);
    QCOMPARE(Form->Picture().GetPixel(90, 60), clBlack);
    Driver->Move({-40, 60}); // held: the stroke goes on outside the window
    QCOMPARE(Form->ptLast, (TPoint{-30, 60}));
    Driver->Release({-40, 60});
    Driver->Release({-40, 60}, Qt::RightButton);
    QCOMPARE(Form->iLineState, 3);
}

void FormTest::mazeKeyDrawsWhatAUserWould_data() {
    QTest::addColumn<Holder>("focus");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("scroll");
    const QSize Opened = FormLayout::ClientSize;
    QTest::newRow("focus in the combo box") << Holder::ComboBox1 << Opened << QPoint();
    QTest::newRow("focus on Search") << Holder::Button1 << Opened << QPoint();
    QTest::newRow("scrolled client area") << Holder::ComboBox1 << QSize(400, 300) << QPoint(60, 30);
    QTest::newRow("window larger than it opens") << Holder::Button1 << QSize(900, 600) << QPoint();
}

// Ctrl+M after a search, wherever the focus is: the maze MakeMaze gives at the window's size and
// scroll offset with the seed the window tells, the mode kept; and the very picture a user gets
// on a fresh window by stroking every wall from each wall point to the next one right or down and
// back, then clicking the start and the end where the maze has them.
void FormTest::mazeKeyDrawsWhatAUserWould() {
    QFETCH(Holder, focus);
    QFETCH(QSize, size);
    QFETCH(QPoint, scroll);
    Activate();
    Fit(*Form, size, scroll);
    ScriptedSession(*Form);
    HolderOf(*Form, focus)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), HolderOf(*Form, focus));
    const QString Mode = Form->ComboBox1.currentText();
    const QString Description = Form->viewport()->accessibleDescription();
    const QString ToolTip = Form->Button1.toolTip();

    KeyClick(Qt::Key_M, Qt::ControlModifier);
    QVERIFY(Form->MazeSeed());
    const std::uint32_t Seed = *Form->MazeSeed();
    const std::optional<TMaze> Maze =
        MakeMaze(Form->Picture().ClientSize(), Form->Picture().ScrollOffset(), Seed);
    QVERIFY(Maze);
    QCOMPARE(Form->Picture().Picture(), Maze->Picture.Picture());
    QCOMPARE(Form->ptStart, Maze->Fields.ptStart);
    QCOMPARE(Form->ptEnd, Maze->Fields.ptEnd);
    QCOMPARE(Form->Picture().Brush.Color, Maze->Fields.Brush);
    QVERIFY(Form->OpenList.empty());
    QVERIFY(Form->ClosedList.empty());
    QCOMPARE(Form->ComboBox1.currentText(), Mode);
    QCOMPARE(QApplication::focusWidget(), HolderOf(*Form, focus));
    const QString Note = MazeSeedNote(Seed, Form->Picture().ClientSize(), scroll);
    QVERIFY(Note.contains(QStringLiteral("seed %1").arg(Seed)));
    QCOMPARE(Form->viewport()->accessibleDescription(), Description + QLatin1Char(' ') + Note);
    QCOMPARE(Form->Button1.toolTip(), ToolTip + QLatin1Char('\n') + Note);

    auto User = ShownForm();
    QVERIFY(User);
    Fit(*User, size, scroll);
    TFormDriver Hand{*User};
    const TMazeLayout& Layout = Maze->Layout;
    for (int Row = 0; Row < Layout.Rows; ++Row) {
        for (int Column = 0; Column < Layout.Columns; ++Column) {
            if (Layout.At(Column, Row) != TMazePoint::Wall) {
                continue;
            }
            const QPoint P(30 * Column, 30 * Row);
            if (Layout.At(Column + 1, Row) == TMazePoint::Wall) {
                Hand.DrawWall({P, P + QPoint(30, 0), P});
            }
            if (Layout.At(Column, Row + 1) == TMazePoint::Wall) {
                Hand.DrawWall({P, P + QPoint(0, 30), P});
            }
        }
    }
    Hand.PlaceStart({Maze->Fields.ptStart.X, Maze->Fields.ptStart.Y});
    Hand.PlaceEnd({Maze->Fields.ptEnd.X, Maze->Fields.ptEnd.Y});
    QCOMPARE(User->Picture().Picture(), Form->Picture().Picture());
    QCOMPARE(User->Picture().Brush.Color, Form->Picture().Brush.Color);
    QCOMPARE(User->ptStart, Form->ptStart);
    QCOMPARE(User->ptEnd, Form->ptEnd);
}

void FormTest::mazeKeyIsOneUndoableStep_data() {
    QTest::addColumn<bool>("held"); // a stroke's button held across Ctrl+M
    QTest::newRow("after a search") << false;
    QTest::newRow("during a stroke") << true;
}

// Ctrl+M is one step, "Undo maze": undone, the picture and the fields before it; redone, the
// maze again. A stroke held across it ends there, as at Ctrl+N, and the next Ctrl+M draws
// another maze, of another seed, as one more step.
void FormTest::mazeKeyIsOneUndoableStep() {
    QFETCH(bool, held);
    Activate();
    ScriptedSession(*Form);
    if (held) {
        Driver->SetMode(FormLayout::Line);
        Driver->Move({60, 240});
        Driver->Press({60, 240});
        Driver->Move({150, 240});
        QCOMPARE(Form->iLineState, 0);
    }
    const QImage Before = Form->Picture().Picture();
    const TPoint StartBefore = Form->ptStart;
    const TPoint EndBefore = Form->ptEnd;
    const TColor BrushBefore = Form->Picture().Brush.Color;
    const std::vector<TPathNode> ClosedBefore = Form->ClosedList;
    const std::size_t Steps = Form->History().UndoCount();

    KeyClick(Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(Form->iLineState, 3);
    const QImage Maze = Form->Picture().Picture();
    if (held) {
        Driver->Move({240, 240}); // the hold ended: nothing is drawn
        Driver->Release({240, 240});
        QCOMPARE(Form->Picture().Picture(), Maze);
    }
    QCOMPARE(Form->History().UndoCount(), Steps + (held ? 2 : 1));
    QCOMPARE(Form->History().UndoText(), QStringLiteral("Undo maze"));
    const TPoint MazeStart = Form->ptStart;

    KeyClick(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Form->Picture().Picture().copy(QRect({}, Before.size())), Before);
    QCOMPARE(Form->ptStart, StartBefore);
    QCOMPARE(Form->ptEnd, EndBefore);
    QCOMPARE(Form->Picture().Brush.Color, BrushBefore);
    QVERIFY(Form->ClosedList == ClosedBefore);
    QCOMPARE(Form->History().RedoText(), QStringLiteral("Redo maze"));

    KeyClick(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Form->Picture().Picture(), Maze);
    QCOMPARE(Form->ptStart, MazeStart);
    QVERIFY(Form->ClosedList.empty());

    const std::uint32_t FirstSeed = *Form->MazeSeed();
    KeyClick(Qt::Key_M, Qt::ControlModifier);
    QVERIFY(*Form->MazeSeed() != FirstSeed);
    QVERIFY(Form->Picture().Picture() != Maze);
    QCOMPARE(Form->History().UndoCount(), Steps + (held ? 3 : 2));
}

// Where the drawing field holds no maze, Ctrl+M says so and changes nothing: no step, no seed.
void FormTest::mazeKeyWithoutRoomChangesNothing() {
    auto Small = ShownForm<TAnsweredForm>(TShownUntil::Active);
    QVERIFY(Small);
    Fit(*Small, {100, 60}, {});
    Small->ComboBox1.setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), &Small->ComboBox1);
    const QImage Before = Small->Picture().Picture();
    KeyClick(Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(Small->Messages.size(), 1);
    QVERIFY2(Small->Messages.front().contains(QStringLiteral("No maze fits")),
             qPrintable(Small->Messages.front()));
    QCOMPARE(Small->Picture().Picture(), Before);
    QCOMPARE(Small->History().UndoCount(), std::size_t{0});
    QVERIFY(!Small->MazeSeed());
}

QTEST_MAIN(FormTest)
#include "form_test.moc"

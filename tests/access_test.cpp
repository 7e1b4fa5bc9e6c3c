// The main window without a mouse and through a screen reader, on the offscreen platform: the
// tab order, the keys that press Search, and what the accessibility interface tells of each
// control. Pointer events take the window system's path, as in form_test.
#define QTEST_QPA_MOUSE_HANDLING
#include "FormDriver.h"
#include "KeyList.h"
#include "KeysWindow.h"
#include "ShownForm.h"
#include "Unit1.h"

#include <QAccessible>
#include <QAction>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

// Stands for a widget in the data rows. Qt Test runs a _data function before init() has made the
// window, so a row cannot hold a pointer into Form; ControlOf turns the value into the widget once
// the window exists.
enum class Control { Form1, DrawingField, ComboBox1, Button1, Label1 };

// The pointer belongs to Form and is valid only as long as that window. The drawing field is the
// scroll area's viewport, a widget apart from the form itself, so the two have separate
// enumerators.
QWidget* ControlOf(TForm1& Form, Control Which) {
    switch (Which) {
    case Control::Form1:
        return &Form;
    case Control::DrawingField:
        return Form.viewport();
    case Control::ComboBox1:
        return &Form.ComboBox1;
    case Control::Button1:
        return &Form.Button1;
    case Control::Label1:
        return &Form.Label1;
    }
    // Reached only for a value outside the enumerators; the switch has no default.
    return nullptr;
}

// A start point and an end point with room between them, placed with the pointer.
void PlaceStartAndEnd(TForm1& Form) {
    // The end lies 300 pixels right of the start and 90 above it, ten and three steps of the
    // search's 30-pixel grid, so a search has points to close beyond the start.
    TFormDriver Driver{Form};
    Driver.PlaceStart({90, 210});
    Driver.PlaceEnd({390, 120});
}

} // namespace

// Lets a QVariant hold a Control, which addColumn and QFETCH need. It specialises a Qt template,
// so it must stand at global scope, after the enum and before the first use in a data function.
Q_DECLARE_METATYPE(Control)

class AccessTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithFocusInComboBox();
    void tabOrder_data();
    void tabOrder();
    void keyOnFocusedControl_data();
    void keyOnFocusedControl();
    void readerSees_data();
    void readerSees();
    void comboBoxIsLabelledByLabel();
    void windowHoldsDrawingFieldAndShownScrollBars();
    void everyWindowKeyIsNamed();

private:
    std::unique_ptr<TForm1> Form;
};

// Runs before every data row, so each starts with a new window. When the check fails, Qt Test
// skips the row's test body, which is why the tests dereference Form without checking it.
void AccessTest::init() {
    Form = ShownForm(TShownUntil::Active);
    QVERIFY2(Form, "the window did not become active");
}

// Destroys the window after each row, so that focus, closed points and size do not carry over to
// the next.
void AccessTest::cleanup() {
    Form.reset();
}

void AccessTest::opensWithFocusInComboBox() {
    // Retries because focus may arrive through events handled only after the window became active.
    QTRY_COMPARE(QApplication::focusWidget(), &Form->ComboBox1);
}

void AccessTest::tabOrder_data() {
    QTest::addColumn<Control>("from");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Control>("to");
    QTest::newRow("Tab goes from the combo box to the button")
        << Control::ComboBox1 << Qt::KeyboardModifiers{} << Control::Button1;
    QTest::newRow("Tab goes from the button round to the combo box")
        << Control::Button1 << Qt::KeyboardModifiers{} << Control::ComboBox1;
    QTest::newRow("Shift+Tab goes from the button back to the combo box")
        << Control::Button1 << Qt::KeyboardModifiers{Qt::ShiftModifier} << Control::ComboBox1;
    QTest::newRow("Shift+Tab goes from the combo box round to the button")
        << Control::ComboBox1 << Qt::KeyboardModifiers{Qt::ShiftModifier} << Control::Button1;
    // Should the form itself be given the focus, Tab leads into the controls.
    QTest::newRow("Tab goes from the drawing field to the combo box")
        << Control::Form1 << Qt::KeyboardModifiers{} << Control::ComboBox1;
}

void AccessTest::tabOrder() {
    QFETCH(Control, from);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Control, to);
    // The starting focus is set directly and waited for, so the row tests a single Tab step from a
    // known widget. The key click is handled before it returns, so the result needs no waiting.
    // Shift+Tab is sent as Key_Tab with the Shift modifier, which QWidget treats as a step
    // backwards.
    ControlOf(*Form, from)->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), ControlOf(*Form, from));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    QCOMPARE(QApplication::focusWidget(), ControlOf(*Form, to));
}

void AccessTest::keyOnFocusedControl_data() {
    QTest::addColumn<Control>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("searches");
    QTest::newRow("Space on the button searches")
        << Control::Button1 << int(Qt::Key_Space) << Qt::KeyboardModifiers{} << true;
    QTest::newRow("Return on the button searches")
        << Control::Button1 << int(Qt::Key_Return) << Qt::KeyboardModifiers{} << true;
    QTest::newRow("keypad Enter on the button searches")
        << Control::Button1 << int(Qt::Key_Enter) << Qt::KeyboardModifiers{Qt::KeypadModifier}
        << true;
    QTest::newRow("Return in the combo box does not search")
        << Control::ComboBox1 << int(Qt::Key_Return) << Qt::KeyboardModifiers{} << false;
}

// A key that presses the button runs exactly the search a click runs: one press, the same
// closed points and the same picture as on a window where the button was clicked.
void AccessTest::keyOnFocusedControl() {
    QFETCH(Control, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, searches);

    // The reference window: searched by a mouse click, then closed but kept in scope, because its
    // closed list and picture are compared at the end.
    TForm1 Clicked;
    Clicked.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Clicked));
    PlaceStartAndEnd(Clicked);
    QTest::mouseClick(&Clicked.Button1, Qt::LeftButton);
    // Record 0 is the start, so more than one record shows that the search went on from there.
    // Without this check, two searches that did nothing would compare as equal.
    QVERIFY(Clicked.ClosedList.size() > 1);
    Clicked.close();

    // Showing the reference window may have taken activation away, and only a widget in the active
    // window can become the application's focus widget.
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    PlaceStartAndEnd(*Form);
    ControlOf(*Form, focus)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), ControlOf(*Form, focus));
    // Created after the points are placed and the focus is set, so it counts only presses caused
    // by the key.
    QSignalSpy Presses(&Form->Button1, &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);

    // An empty closed list shows that no search ran by any path, not just that the button sent no
    // click.
    if (!searches) {
        QCOMPARE(Presses.count(), 0);
        QVERIFY(Form->ClosedList.empty());
        return;
    }
    QCOMPARE(Presses.count(), 1);
    const auto& Closed = Form->ClosedList;
    // Compared before the loop because a mismatch returns from the test, which keeps index i valid
    // in both lists. Parent is an index into the same list, so comparing it holds the order of
    // closing too.
    QCOMPARE(Closed.size(), Clicked.ClosedList.size());
    for (std::size_t i = 0; i < Closed.size(); ++i) {
        QCOMPARE(Closed[i].X, Clicked.ClosedList[i].X);
        QCOMPARE(Closed[i].Y, Clicked.ClosedList[i].Y);
        QCOMPARE(Closed[i].Parent, Clicked.ClosedList[i].Parent);
    }
    // Covers what the lists do not hold: the markers and everything the search drew.
    QCOMPARE(Form->Picture().Picture(), Clicked.Picture().Picture());
}

void AccessTest::readerSees_data() {
    QTest::addColumn<Control>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // Whether the description goes on with the window's keys, which key_list_test holds to the
    // user docs.
    QTest::addColumn<bool>("keys");
    QTest::newRow("the window is a frame named by its title")
        << Control::Form1 << QAccessible::Window << "Form1"
        << "" << false;
    QTest::newRow("the drawing field is a canvas that tells how it is used")
        << Control::DrawingField << QAccessible::Canvas << "Drawing field"
        << "The picture the search runs on: black lines are walls. In Start Pointer mode a "
           "click places the start, in End Pointer mode the end, and in Line mode a drag with "
           "the left button draws a wall. Search draws the search on it, and in red the route "
           "back from the last point taken. A click here leaves the keyboard focus where it was. "
           "Keys: "
        << true;
    QTest::newRow("the combo box reads its mode and tells what a click does")
        << Control::ComboBox1 << QAccessible::ComboBox << "Start Pointer"
        << "The mode: what a click in the window does. Start Pointer places the start, End "
           "Pointer the end, and in Line a drag with the left button draws a wall"
        << false;
    QTest::newRow("the button is Search and tells what it searches for")
        << Control::Button1 << QAccessible::Button << "Search"
        << "Search for a route from the start to the end" << false;
    QTest::newRow("the label reads its caption and says it in English")
        << Control::Label1 << QAccessible::StaticText << "當模式為Line時在Form 上畫障礙物"
        << "When the mode is Line, draw obstacles on the form" << false;
}

void AccessTest::readerSees() {
    QFETCH(Control, control);
    // Qt's accessibility cache owns the interface, so the test must not delete it.
    QAccessibleInterface* Reader = QAccessible::queryAccessibleInterface(ControlOf(*Form, control));
    QVERIFY(Reader);
    // QTEST compares with the named column of the current row, so role and name need no QFETCH.
    QTEST(Reader->role(), "role");
    QTEST(Reader->text(QAccessible::Name), "name");
    QFETCH(QString, description);
    QFETCH(bool, keys);
    const QString Read = Reader->text(QAccessible::Description);
    if (!keys) {
        QCOMPARE(Read, description);
        return;
    }
    // The row's text ends in "Keys: " and the key lines follow, joined by semicolons and closed by
    // a full stop: lines A and B would read "Keys: A; B."
    QCOMPARE(Read,
             description + MainWindowKeyLines().join(QStringLiteral("; ")) + QLatin1Char('.'));
}

// On Linux a reader names a combo box by its label; the name property is for other platforms.
void AccessTest::comboBoxIsLabelledByLabel() {
    QAccessibleInterface* Mode = QAccessible::queryAccessibleInterface(&Form->ComboBox1);
    QVERIFY(Mode);
    // Each relation pairs an interface with its kind, so first is the labelling side. The count is
    // checked before Labels[0] is read, as an empty list has no such element.
    const auto Labels = Mode->relations(QAccessible::Label);
    QCOMPARE(Labels.size(), 1);
    QCOMPARE(Labels[0].first->object(), &Form->Label1);
    // Reads the widget's property itself; the name that comes through the interface is the current
    // mode, as the combo box row of readerSees expects.
    QCOMPARE(Form->ComboBox1.accessibleName(), QStringLiteral("Mode"));
}

// The window's children are the drawing field, then each scroll bar while it shows; the
// controls are the drawing field's.
void AccessTest::windowHoldsDrawingFieldAndShownScrollBars() {
    QAccessibleInterface* Window = QAccessible::queryAccessibleInterface(Form.get());
    QVERIFY(Window);
    // At its opening size the window shows no scroll bars, which leaves one child.
    QCOMPARE(Window->childCount(), 1);
    QAccessibleInterface* Field = Window->child(0);
    QVERIFY(Field);
    QCOMPARE(Field->object(), Form->viewport());
    // A reader walks the tree both ways, so child, indexOfChild and parent must agree.
    QCOMPARE(Window->indexOfChild(Field), 0);
    QCOMPARE(Field->parent()->object(), Form.get());
    QCOMPARE(Field->childCount(), 3);
    QCOMPARE(Field->child(0)->object(), &Form->Label1);
    QCOMPARE(Field->child(1)->object(), &Form->ComboBox1);
    QCOMPARE(Field->child(2)->object(), &Form->Button1);

    // Too small for the client area in both directions, so both scroll bars appear. They may do so
    // in later events, hence the retries before the children are counted again.
    Form->resize(400, 300);
    QTRY_VERIFY(Form->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(Form->verticalScrollBar()->isVisible());
    QCOMPARE(Window->childCount(), 3);
    // Child 0 is still the drawing field. Qt puts each scroll bar in a container widget, so the
    // bar's role is found one level further down, on the container's first child.
    for (int i = 1; i < 3; ++i) {
        QAccessibleInterface* Container = Window->child(i);
        QVERIFY(Container);
        QCOMPARE(Window->indexOfChild(Container), i);
        QCOMPARE(Container->parent()->object(), Form.get());
        QCOMPARE(Container->child(0)->role(), QAccessible::ScrollBar);
    }
}

// Each of the window's own keys is named where a user and a screen reader find them: in the Keys
// window's table of the main window and in the drawing field's description.
void AccessTest::everyWindowKeyIsNamed() {
    const QList<QAction*> Actions = Form->actions();
    // With no actions the loop below would check nothing and still pass; the check on each
    // action's shortcuts guards the inner loop likewise.
    QVERIFY(!Actions.isEmpty());
    // Opens the Keys window first, since Keys() is dereferenced for its table.
    Form->ShowKeys();
    QVERIFY(Form->Keys());
    const QTableWidget& Table = Form->Keys()->TableOf(TKeyWindow::Main);
    for (const QAction* Action : Actions) {
        QVERIFY(!Action->shortcuts().isEmpty());
        for (const QKeySequence& Key : Action->shortcuts()) {
            const QString Name = Key.toString(QKeySequence::NativeText);
            // Matches part of a cell, so a cell may name several keys or add words to one. An
            // action with two shortcuts needs both of them named, in the table and in the
            // description.
            QVERIFY2(!Table.findItems(Name, Qt::MatchContains).isEmpty(), qPrintable(Name));
            QVERIFY2(Form->viewport()->accessibleDescription().contains(Name), qPrintable(Name));
        }
    }
}

// Supplies main() with a QApplication, which widgets need. The class is declared in a .cpp file,
// so its moc output has to be included here as well.
QTEST_MAIN(AccessTest)
#include "access_test.moc"

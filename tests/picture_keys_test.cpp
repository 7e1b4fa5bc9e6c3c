// The keys that act on the picture, the key table's rows that wait, on the offscreen platform: they
// work whichever control holds the focus, the mode box's text field gives them up and keeps its
// own keys, and they wait while a mouse button is held in the drawing field; the main window's
// other commands do not wait.
#define QTEST_QPA_MOUSE_HANDLING
#include "AnsweredForm.h"
#include "CompareWindow.h"
#include "FormDriver.h"
#include "KeysWindow.h"
#include "ReplayWindow.h"
#include "ShownForm.h"
#include "Unit1.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

namespace {

// The control that holds the keyboard focus when the key is pressed.
enum class Holder { ComboBox1, ComboBox1Selected, Button1 };

// How a test sees a key act: Prepare sets up what it acts on, Acted tells whether it did.
struct KeyEffect {
    std::function<void(TAnsweredForm&)> Prepare;
    std::function<bool(const TAnsweredForm&)> Acted;
    // Whether Prepare and Acted still hold after the action a held button makes: a redo has
    // nothing to redo after a new step.
    bool bAfterHeldAction = true;
};

// A key of the main window, and how a test sees it act.
struct PictureKey {
    QKeyCombination Keys;
    KeyEffect Effect;
};

// What the clipboard holds before Ctrl+C: some text, which the mode box would copy over.
void ClipboardWithText(TAnsweredForm& /*Form*/) {
    QGuiApplication::clipboard()->setText(QStringLiteral("Line"));
}

bool ClipboardHoldsPicture(const TAnsweredForm& Form) {
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    return Data && Data->hasImage() &&
           QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32) ==
               Form.Picture().Picture();
}

// Ctrl+S and Ctrl+O ask for a file; the user cancels.
void Cancel(TAnsweredForm& Form) {
    Form.SaveAnswer.clear();
    Form.OpenAnswer.clear();
}
bool SaveAsked(const TAnsweredForm& Form) {
    return !Form.SaveFolders.isEmpty();
}
bool OpenAsked(const TAnsweredForm& Form) {
    return !Form.OpenFolders.isEmpty();
}

// Ctrl+V: the clipboard holds an image beside text the mode box would paste.
QImage Pasted() {
    QImage Image(40, 30, QImage::Format_RGB32);
    Image.fill(qRgb(200, 30, 60));
    return Image;
}
void ClipboardWithImage(TAnsweredForm& /*Form*/) {
    auto* Data = new QMimeData; // the clipboard takes it
    Data->setText(QStringLiteral("Line"));
    Data->setImageData(Pasted());
    QGuiApplication::clipboard()->setMimeData(Data);
}
bool PictureIsPasted(const TAnsweredForm& Form) {
    return Form.Picture().Picture().copy(Pasted().rect()) == Pasted();
}

// Ctrl+Z takes back the last step: there is one to redo. Ctrl+Shift+Z and Ctrl+Y do it again
// after it was undone.
void Nothing(TAnsweredForm& /*Form*/) {}
bool Undone(const TAnsweredForm& Form) {
    return Form.History().RedoCount() > 0;
}
void UndoLast(TAnsweredForm& Form) {
    Form.Undo();
}
bool Redone(const TAnsweredForm& Form) {
    return Form.History().RedoCount() == 0 && Form.History().UndoCount() > 0;
}

// Ctrl+N gives the start a fresh window's place; Ctrl+R, Ctrl+K and F1 open their windows.
bool StartedOver(const TAnsweredForm& Form) {
    return Form.ptStart == TPoint{};
}
// Ctrl+M draws a maze of a seed of its own, whose start lies in its corner, not at (0, 0).
bool MazeDrawn(const TAnsweredForm& Form) {
    return Form.MazeSeed() && Form.ptStart != TPoint{};
}
bool ReplayShown(const TAnsweredForm& Form) {
    return Form.Replay() && Form.Replay()->isVisible();
}
bool PracticeShown(const TAnsweredForm& Form) {
    return ReplayShown(Form) && Form.Replay()->bPredicting();
}
bool CompareShown(const TAnsweredForm& Form) {
    return Form.Compare() && Form.Compare()->isVisible();
}
bool KeysShown(const TAnsweredForm& Form) {
    return Form.Keys() && Form.Keys()->isVisible();
}

// How each of the main window's commands is seen to act; nothing for one this test does not know.
std::optional<KeyEffect> EffectOf(TKeyAction Action) {
    switch (Action) {
    case TKeyAction::SaveScene:
        return KeyEffect{Cancel, SaveAsked};
    case TKeyAction::OpenScene:
        return KeyEffect{Cancel, OpenAsked};
    case TKeyAction::CopyPicture:
        return KeyEffect{ClipboardWithText, ClipboardHoldsPicture};
    case TKeyAction::PastePicture:
        return KeyEffect{ClipboardWithImage, PictureIsPasted};
    case TKeyAction::Undo:
        return KeyEffect{Nothing, Undone};
    case TKeyAction::Redo:
        return KeyEffect{UndoLast, Redone, false};
    case TKeyAction::StartOver:
        return KeyEffect{Nothing, StartedOver};
    case TKeyAction::DrawMaze:
        return KeyEffect{Nothing, MazeDrawn};
    case TKeyAction::OpenReplay:
        return KeyEffect{Nothing, ReplayShown};
    case TKeyAction::OpenPractice:
        return KeyEffect{Nothing, PracticeShown};
    case TKeyAction::OpenCompare:
        return KeyEffect{Nothing, CompareShown};
    case TKeyAction::ShowKeys:
        return KeyEffect{Nothing, KeysShown};
    default:
        return std::nullopt;
    }
}

// Adds rows for each key of the main window's commands that wait while a button is held
// in the drawing field (bWaits) or that do not, named after the key, through AddRows(name, key).
// A command this test does not know fails the test.
void AddKeyRows(bool bWaits,
                const std::function<void(const QByteArray&, const PictureKey&)>& AddRows) {
    for (const TKeyRow* Row : KeysOf(TKeyWindow::Main)) {
        if (Row->Action == TKeyAction::Control || Row->bWaitsWhileHeld != bWaits) {
            continue;
        }
        const std::optional<KeyEffect> Effect = EffectOf(Row->Action);
        QVERIFY2(Effect, Row->Names);
        for (const QKeySequence& Keys : Row->Keys) {
            AddRows(Keys.toString(QKeySequence::PortableText).toUtf8(), {Keys[0], *Effect});
        }
    }
}

QWidget* HolderOf(TAnsweredForm& Form, Holder Which) {
    return Which == Holder::Button1 ? static_cast<QWidget*>(&Form.Button1) : &Form.ComboBox1;
}

// Presses and lets go Keys where the keyboard focus is, as a keyboard does.
void KeyClick(QKeyCombination Keys) {
    QWidget* Focus = QApplication::focusWidget();
    QVERIFY2(Focus, "no control holds the focus");
    QTest::keyClick(Focus, Keys.key(), Keys.keyboardModifiers());
}

} // namespace

Q_DECLARE_METATYPE(Holder)
Q_DECLARE_METATYPE(PictureKey)

namespace {

// A hold's rows: the key, the button and the mode.
void AddHoldColumns() {
    QTest::addColumn<PictureKey>("key");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("mode");
}

// The holds Key is pressed during, named after Name: a stroke and the right button held in Start
// Pointer mode, where the key's effect still shows after the step the hold makes, and the right
// button held in Line mode, which makes no step.
void AddHoldRows(const QByteArray& Name, const PictureKey& Key) {
    if (Key.Effect.bAfterHeldAction) {
        QTest::addRow("%s during a stroke", Name.constData()) << Key << Qt::LeftButton << 2;
        QTest::addRow("%s with the right button held", Name.constData())
            << Key << Qt::RightButton << 0;
    }
    QTest::addRow("%s with the right button held in Line mode", Name.constData())
        << Key << Qt::RightButton << 2;
}

} // namespace

class PictureKeysTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysActWhereverFocusIs_data();
    void keysActWhereverFocusIs();
    void keysWaitWhileButtonHeldInField_data();
    void keysWaitWhileButtonHeldInField();
    void otherKeysActWhileButtonHeldInField_data();
    void otherKeysActWhileButtonHeldInField();
    void modeBoxKeepsItsOwnKeys();

private:
    // Presses Button in the drawing field in mode Mode and moves it on, holding it.
    void HoldInField(Qt::MouseButton Button, int Mode);

    std::unique_ptr<TAnsweredForm> Form;
    std::optional<TFormDriver> Driver; // drives Form
};

void PictureKeysTest::init() {
    Form = ShownForm<TAnsweredForm>(TShownUntil::Active);
    QVERIFY2(Form, "the window was not activated");
    Driver.emplace(*Form);
    // Something on the picture, so that it differs from any other window's.
    Driver->Click({90, 120});
}

void PictureKeysTest::cleanup() {
    Driver.reset();
    Form.reset();
}

void PictureKeysTest::keysActWhereverFocusIs_data() {
    QTest::addColumn<PictureKey>("key");
    QTest::addColumn<Holder>("focus");
    AddKeyRows(true, [](const QByteArray& Name, const PictureKey& Key) {
        QTest::addRow("%s in the mode box", Name.constData()) << Key << Holder::ComboBox1;
        QTest::addRow("%s in the mode box with its text selected", Name.constData())
            << Key << Holder::ComboBox1Selected;
        QTest::addRow("%s on Search", Name.constData()) << Key << Holder::Button1;
    });
}

// The mode box's text is left as it was: the key went to the picture, not to the box.
void PictureKeysTest::keysActWhereverFocusIs() {
    QFETCH(PictureKey, key);
    QFETCH(Holder, focus);
    HolderOf(*Form, focus)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), HolderOf(*Form, focus));
    QLineEdit* Edit = Form->ComboBox1.lineEdit();
    if (focus == Holder::ComboBox1Selected) {
        Edit->setSelection(0, 5);
    } else {
        Edit->deselect();
    }
    const QString Selected = Edit->selectedText();
    key.Effect.Prepare(*Form);
    QVERIFY(!key.Effect.Acted(*Form));

    KeyClick(key.Keys);
    QVERIFY(key.Effect.Acted(*Form));
    QCOMPARE(Form->ComboBox1.currentText(), QStringLiteral("Start Pointer"));
    QCOMPARE(Edit->selectedText(), Selected);
    QCOMPARE(QApplication::focusWidget(), HolderOf(*Form, focus));
}

void PictureKeysTest::keysWaitWhileButtonHeldInField_data() {
    AddHoldColumns();
    AddKeyRows(true, AddHoldRows);
}

// A press in the field holds the keys back until its button is let go; the key then acts.
void PictureKeysTest::keysWaitWhileButtonHeldInField() {
    QFETCH(PictureKey, key);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, mode);
    HoldInField(button, mode);
    key.Effect.Prepare(*Form);
    KeyClick(key.Keys);
    QVERIFY(!key.Effect.Acted(*Form));
    // Held over a control or outside the window, it still holds them back.
    Driver->Move({-40, 60});
    KeyClick(key.Keys);
    QVERIFY(!key.Effect.Acted(*Form));

    Driver->Release({-40, 60}, button);
    KeyClick(key.Keys);
    QVERIFY(key.Effect.Acted(*Form));
}

void PictureKeysTest::otherKeysActWhileButtonHeldInField_data() {
    AddHoldColumns();
    AddKeyRows(false, AddHoldRows);
}

// The keys that do not act on the picture act at once, with the button still held.
void PictureKeysTest::otherKeysActWhileButtonHeldInField() {
    QFETCH(PictureKey, key);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, mode);
    HoldInField(button, mode);
    key.Effect.Prepare(*Form);
    QVERIFY(!key.Effect.Acted(*Form));
    KeyClick(key.Keys);
    QVERIFY(key.Effect.Acted(*Form));
    Driver->Release({120, 60}, button);
}

void PictureKeysTest::HoldInField(Qt::MouseButton Button, int Mode) {
    Driver->SetMode(static_cast<FormLayout::TMode>(Mode));
    Driver->Move({60, 60});
    Driver->Press({60, 60}, Button);
    Driver->Move({120, 60});
}

// Typing, selecting and Ctrl+A stay the box's own.
void PictureKeysTest::modeBoxKeepsItsOwnKeys() {
    Form->ComboBox1.setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), &Form->ComboBox1);
    QLineEdit* Edit = Form->ComboBox1.lineEdit();
    KeyClick(Qt::CTRL | Qt::Key_A);
    QCOMPARE(Edit->selectedText(), QStringLiteral("Start Pointer"));
    QTest::keyClicks(&Form->ComboBox1, QStringLiteral("li"));
    QCOMPARE(Form->ComboBox1ItemIndex(), 2);
    KeyClick(QKeyCombination(Qt::Key_Home));
    KeyClick(Qt::SHIFT | Qt::Key_End);
    QCOMPARE(Edit->selectedText(), QStringLiteral("line"));
}

QTEST_MAIN(PictureKeysTest)
#include "picture_keys_test.moc"

// A soak of the main window on the offscreen platform: a long run of random input from a fixed
// seed (presses, moves and releases of every button anywhere, far outside the window too, double
// clicks, mode changes and typing in the combo box, "Search" clicks, resizes, scrolling, hiding
// and showing, starting over, undo and redo). Every search that runs must leave its lists sound,
// a redo right after an undo must give back the scene, and the process must not grow, beyond
// what the undo history keeps, once the window has been as large as it will get.
//
//   GRIDPATH_SOAK_SEED    the seed (default 1); printed on failure
//   GRIDPATH_SOAK_EVENTS  how many events (default 5000)
//   GRIDPATH_SOAK_TRACE   when set, every event is printed once it has been applied
//
// A failure names the seed and the event; the same seed and that event count replay it. A crash,
// or an interrupt of a run that hangs, prints the seed and the event it stopped in.
#include "CompareWindow.h"
#include "FormDriver.h"
#include "KeptScene.h"
#include "KeysWindow.h"
#include "MainWindowState.h"
#include "ReplayWindow.h"
#include "SearchInvariants.h"
#include "SystemColors.h"
#include "Unit1.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The largest window the soak makes. Memory is read with the window at this size, so that the
// picture, which keeps the largest area it ever showed, and the window's buffer have their
// largest size at every reading, the first included.
constexpr QSize LargestSize(2000, 1400);
// The events after which the memory is taken as the baseline.
constexpr int EarlyEvents = 1000;
// What the process may grow by after the early phase: room for font and style caches filling
// up and for the allocator's bookkeeping, but far below what one leaked picture or one leaked
// list per search would add over thousands of events.
constexpr qint64 SlackKiB = 4 * 1024;

// The event being applied, for the crash handlers; formatted ahead because they may not allocate.
char Where[128] = "soak: before the first event\n";

void ReportWhereAndDie(int Signal) {
    const ssize_t Written = write(STDERR_FILENO, Where, std::strlen(Where));
    static_cast<void>(Written);
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

#if defined(__SANITIZE_ADDRESS__)
void ReportWhere() {
    const ssize_t Written = write(STDERR_FILENO, Where, std::strlen(Where));
    static_cast<void>(Written);
}
#endif

// Qt's messages while the soak runs. The offscreen platform's notices that it cannot raise a
// window, grab the keyboard for a popup or pass a window's size hints on are expected; any other
// warning is kept for the verdict.
QtMessageHandler QtTestHandler = nullptr;
QString FirstWarning;

void FilterMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
    if (Message == QLatin1String("This plugin does not support raise()") ||
        Message == QLatin1String("This plugin does not support grabbing the keyboard") ||
        Message == QLatin1String("This plugin does not support propagateSizeHints()")) {
        return;
    }
    if (Type != QtDebugMsg && Type != QtInfoMsg && FirstWarning.isEmpty()) {
        FirstWarning = Message;
    }
    QtTestHandler(Type, Context, Message);
}

// A number from the environment, or Default when the variable is unset.
std::optional<quint64> EnvironmentNumber(const char* Name, quint64 Default) {
    if (!qEnvironmentVariableIsSet(Name)) {
        return Default;
    }
    bool Ok = false;
    const quint64 Value = qEnvironmentVariable(Name).toULongLong(&Ok);
    return Ok ? std::optional(Value) : std::nullopt;
}

struct TMemory {
    qint64 ResidentKiB = 0; // VmRSS
    qint64 PeakKiB = 0;     // VmHWM
    qint64 LiveBytes = -1;  // what the sanitizer's allocator holds, or -1 without it
    qint64 HistoryKiB = 0;  // what the window's undo history keeps, a part of the above
};

TMemory ReadMemory(const TForm1* Form = nullptr) {
    // The heap's free space goes back first: the undo history frees many blocks under the mmap
    // threshold, and what lies free between blocks still in use is no growth of the process.
    malloc_trim(0);
    TMemory Memory;
    if (Form) {
        Memory.HistoryKiB = static_cast<qint64>(Form->History().Bytes() / 1024);
    }
    std::ifstream Status("/proc/self/status");
    std::string Field;
    while (Status >> Field) {
        if (Field == "VmRSS:") {
            Status >> Memory.ResidentKiB;
        } else if (Field == "VmHWM:") {
            Status >> Memory.PeakKiB;
        }
    }
#if defined(__SANITIZE_ADDRESS__)
    Memory.LiveBytes = static_cast<qint64>(__sanitizer_get_current_allocated_bytes());
#endif
    return Memory;
}

QString Describe(const TMemory& Memory) {
    QString Text = QStringLiteral("VmRSS %1 KiB, VmHWM %2 KiB, undo history %3 KiB")
                       .arg(Memory.ResidentKiB)
                       .arg(Memory.PeakKiB)
                       .arg(Memory.HistoryKiB);
    if (Memory.LiveBytes >= 0) {
        Text += QStringLiteral(", %1 KiB allocated").arg(Memory.LiveBytes / 1024);
    }
    return Text;
}

QString Describe(QPoint P) {
    return QStringLiteral("(%1, %2)").arg(P.x()).arg(P.y());
}

QString Describe(Qt::MouseButton Button) {
    switch (Button) {
    case Qt::LeftButton:
        return QStringLiteral("left");
    case Qt::RightButton:
        return QStringLiteral("right");
    case Qt::MiddleButton:
        return QStringLiteral("middle");
    case Qt::BackButton:
        return QStringLiteral("back");
    case Qt::ForwardButton:
        return QStringLiteral("forward");
    default:
        return QString::number(Button);
    }
}

// Feeds one window random events and checks every search that runs.
class TSoak {
public:
    // Drives Form, which must be shown and outlive this object, with events from Seed.
    TSoak(TForm1& Form, quint64 Seed)
        : Form(Form)
        , Driver(Form)
        , Rng(Seed) {
        Driver.bSeparateClicks = false; // the soak times its own events
        // Connected after the window's own handler, so it runs once the search has returned.
        QObject::connect(&Form.Button1, &QPushButton::clicked, &Form, [this] { CheckSearch(); });
    }

    // Applies one random event and gives what it was, in words.
    QString Step() {
        Driver.Wait(Uniform(1, 700)); // now and then two presses fall within a double click
        const int Roll = Uniform(0, 116);
        if (Roll >= 114) {
            return UseKeys();
        }
        if (Roll >= 109) {
            return UndoOrRedo();
        }
        if (Roll >= 105) {
            return UseCompare();
        }
        if (Roll >= 100) {
            return UseReplay();
        }
        if (Roll < 16) {
            return Press(AnyButton(), AnyPoint());
        }
        if (Roll < 32) {
            return Release(ReleasedButton(), AnyPoint());
        }
        if (Roll < 64) {
            return Move(AnyPoint());
        }
        if (Roll < 68) {
            return DoubleClick(AnyButton(), AnyPoint());
        }
        if (Roll < 73) {
            return ChooseMode();
        }
        if (Roll < 80) {
            return Type();
        }
        if (Roll < 89) {
            return ClickSearch();
        }
        if (Roll < 93) {
            return Resize(AnySize());
        }
        if (Roll < 97) {
            return Scroll();
        }
        if (Roll < 98) {
            return StartOver();
        }
        return HideAndShow();
    }

    // Resizes the window to Size.
    QString Resize(QSize Size) {
        Form.resize(Size);
        QCoreApplication::processEvents();
        return QStringLiteral("resize to %1 x %2").arg(Size.width()).arg(Size.height());
    }

    // A search, then Ctrl+R: the replay open on the last search, as it is before each reading of
    // memory, so that both readings hold one replay of a picture of the same size.
    // The comparison is opened and closed first, so that both readings hold whatever its first
    // showing keeps (its window's buffer), and that it lets its copy of the picture go.
    void OpenReplayOnNewSearch() {
        Form.OpenCompare();
        QCoreApplication::processEvents();
        Form.Compare()->close();
        QTest::keyClick(&Form.Button1, Qt::Key_Space);
        Form.OpenReplay();
        QCoreApplication::processEvents();
    }

    // How many searches ran, each checked when it returned.
    int Searches = 0;
    // The rules of the lists that the first search to break any broke, in words; empty while none
    // has.
    QString Broken;

private:
    int Uniform(int Lo, int Hi) {
        return Lo + static_cast<int>(Rng() % static_cast<quint64>(Hi - Lo + 1));
    }

    void CheckSearch() {
        ++Searches;
        if (Broken.isEmpty()) {
            for (const std::string& Rule : SearchInvariants::BrokenListRules(Form)) {
                Broken += (Broken.isEmpty() ? QString() : QStringLiteral("; ")) +
                          QString::fromStdString(Rule);
            }
        }
    }

    Qt::MouseButton AnyButton() {
        constexpr Qt::MouseButton Buttons[] = {Qt::LeftButton,  Qt::LeftButton,   Qt::LeftButton,
                                               Qt::RightButton, Qt::RightButton,  Qt::MiddleButton,
                                               Qt::BackButton,  Qt::ForwardButton};
        return Buttons[Uniform(0, static_cast<int>(std::size(Buttons)) - 1)];
    }

    // Mostly a button that is down, so that holds end about as often as they begin.
    Qt::MouseButton ReleasedButton() {
        const Qt::MouseButtons Held = Driver.HeldButtons();
        if (Held != Qt::NoButton && Uniform(0, 9) < 7) {
            for (Qt::MouseButton Button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                           Qt::BackButton, Qt::ForwardButton}) {
                if (Held & Button) {
                    return Button;
                }
            }
        }
        return AnyButton();
    }

    // A client position: in the client area, on or around a control, near the window, or
    // anywhere up to 100,000 pixels away.
    QPoint AnyPoint() {
        const QSize Client = Form.viewport()->size();
        const int Roll = Uniform(0, 19);
        if (Roll < 9) {
            return {Uniform(0, std::max(0, Client.width() - 1)),
                    Uniform(0, std::max(0, Client.height() - 1))};
        }
        if (Roll < 12) {
            QWidget* Controls[] = {&Form.Label1, &Form.ComboBox1, &Form.Button1};
            const QRect Around = Controls[Uniform(0, 2)]->geometry().adjusted(-5, -5, 5, 5);
            return {Uniform(Around.left(), Around.right()), Uniform(Around.top(), Around.bottom())};
        }
        if (Roll < 17) {
            return {Uniform(-300, Form.width() + 300), Uniform(-300, Form.height() + 300)};
        }
        return {Uniform(-100000, 100000), Uniform(-100000, 100000)};
    }

    QSize AnySize() {
        const int Roll = Uniform(0, 9);
        if (Roll < 2) {
            return {Uniform(0, 40), Uniform(0, 40)};
        }
        if (Roll < 8) {
            return {Uniform(100, 1000), Uniform(80, 800)};
        }
        return {Uniform(1000, LargestSize.width()), Uniform(700, LargestSize.height())};
    }

    // Before each pointer event: a scroll bar's context menu runs an event loop of its own; this
    // closes it from there, as a press elsewhere would, so that the soak goes on.
    void CloseMenuOnceShown() {
        QTimer::singleShot(0, &Form, [] {
            if (auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                Menu->close();
            }
        });
    }

    QString Press(Qt::MouseButton Button, QPoint At) {
        CloseMenuOnceShown();
        Driver.Press(At, Button);
        return QStringLiteral("press %1 at %2").arg(Describe(Button), Describe(At));
    }

    QString Release(Qt::MouseButton Button, QPoint At) {
        CloseMenuOnceShown();
        Driver.Release(At, Button);
        return QStringLiteral("release %1 at %2").arg(Describe(Button), Describe(At));
    }

    QString Move(QPoint At) {
        CloseMenuOnceShown();
        Driver.Move(At);
        return QStringLiteral("move to %1").arg(Describe(At));
    }

    QString DoubleClick(Qt::MouseButton Button, QPoint At) {
        for (int Click = 0; Click < 2; ++Click) {
            Press(Button, At);
            Driver.Wait(20);
            Release(Button, At);
            Driver.Wait(20);
        }
        return QStringLiteral("double click %1 at %2").arg(Describe(Button), Describe(At));
    }

    QString ChooseMode() {
        const int Index = Uniform(FormLayout::NoMode, FormLayout::Line);
        Driver.SetMode(static_cast<FormLayout::TMode>(Index));
        QCoreApplication::processEvents();
        return QStringLiteral("choose item %1").arg(Index);
    }

    // Typing in the combo box: beginnings of items in any case, text that begins no item, and
    // the editing keys.
    QString Type() {
        static const QStringList Texts{
            QStringLiteral("s"),  QStringLiteral("St"),    QStringLiteral("start pointer"),
            QStringLiteral("E"),  QStringLiteral("eND"),   QStringLiteral("End Pointer"),
            QStringLiteral("l"),  QStringLiteral("LI"),    QStringLiteral("Line"),
            QStringLiteral("x"),  QStringLiteral("Lines"), QStringLiteral("Start Pointers"),
            QStringLiteral(" "),  QStringLiteral("9"),     QStringLiteral("線"),
            QStringLiteral("sx"), QStringLiteral("ee"),    QStringLiteral("lIne "),
        };
        static const Qt::Key Keys[] = {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete,
                                       Qt::Key_Escape, Qt::Key_Up,        Qt::Key_Down,
                                       Qt::Key_Home,   Qt::Key_End,       Qt::Key_F4};
        QLineEdit* Edit = Form.ComboBox1.lineEdit();
        QString Done;
        if (Uniform(0, 1) == 0) {
            Edit->selectAll();
            Done = QStringLiteral("select all, ");
        }
        const QString& Text = Texts[Uniform(0, static_cast<int>(Texts.size()) - 1)];
        for (const QChar Character : Text) {
            // QTest spells out only Latin-1 characters as keys; others arrive as bare text.
            if (Character.unicode() < 0x80) {
                QTest::keyClick(Edit, Character.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Click, Edit, Qt::Key_unknown, QString(Character), {});
            }
        }
        Done += QStringLiteral("type \"%1\"").arg(Text);
        if (Uniform(0, 2) == 0) {
            const Qt::Key Key = Keys[Uniform(0, static_cast<int>(std::size(Keys)) - 1)];
            QTest::keyClick(Edit, Key);
            Done += QStringLiteral(", key %1").arg(QKeySequence(Key).toString());
        }
        return Done;
    }

    // A left click on the button where it shows, or the space key on it where it does not.
    QString ClickSearch() {
        const QPoint Centre = Form.Button1.geometry().center();
        if (Form.viewport()->rect().contains(Centre)) {
            const QString Pressed = Press(Qt::LeftButton, Centre);
            Driver.Wait(50);
            Release(Qt::LeftButton, Centre);
            return Pressed + QStringLiteral(" and release: a click on Search");
        }
        QTest::keyClick(&Form.Button1, Qt::Key_Space);
        return QStringLiteral("space on Search");
    }

    QString Scroll() {
        QScrollBar* Bar =
            Uniform(0, 1) == 0 ? Form.horizontalScrollBar() : Form.verticalScrollBar();
        const QString Which = Bar == Form.horizontalScrollBar() ? QStringLiteral("horizontal")
                                                                : QStringLiteral("vertical");
        if (Uniform(0, 1) == 0) {
            const int Value = Uniform(Bar->minimum() - 50, Bar->maximum() + 50);
            Bar->setValue(Value);
            QCoreApplication::processEvents();
            return QStringLiteral("%1 scroll bar to %2").arg(Which).arg(Value);
        }
        static const std::pair<QAbstractSlider::SliderAction, const char*> Actions[] = {
            {QAbstractSlider::SliderSingleStepAdd, "step on"},
            {QAbstractSlider::SliderSingleStepSub, "step back"},
            {QAbstractSlider::SliderPageStepAdd, "page on"},
            {QAbstractSlider::SliderPageStepSub, "page back"},
            {QAbstractSlider::SliderToMinimum, "to the start"},
            {QAbstractSlider::SliderToMaximum, "to the end"}};
        const auto& [Action, Name] = Actions[Uniform(0, static_cast<int>(std::size(Actions)) - 1)];
        Bar->triggerAction(Action);
        QCoreApplication::processEvents();
        return QStringLiteral("%1 scroll bar %2").arg(Which, QLatin1String(Name));
    }

    // What Ctrl+N runs, called directly: the window is not the active one, where the key goes.
    QString StartOver() {
        Form.StartOver();
        QCoreApplication::processEvents();
        return QStringLiteral("start over");
    }

    // Ctrl+R in the main window, a key of the replay, or closing it; none may change the main
    // window.
    QString UseReplay() { return UseStepWindow(Form.Replay(), Qt::Key_R, "Ctrl+R", "the replay"); }

    // Undo, redo, an undo and a redo, which must give back the scene as it was, or an image put
    // in place of the scene as a paste or an open does, with a saved state or without.
    QString UndoOrRedo() {
        const int Roll = Uniform(0, 4);
        if (Roll >= 3) {
            const QSize Size(Uniform(1, 2500), Uniform(1, 1600));
            // A drawn scene: walls on the window colour, or on another colour.
            QImage Image(Size, QImage::Format_RGB32);
            Image.fill(Uniform(0, 1) ? QColor(ShownColor(clBtnFace)) : QColor(90, 160, 230));
            for (int Y = Uniform(0, 59); Y < Size.height(); Y += 60) {
                std::fill_n(reinterpret_cast<QRgb*>(Image.scanLine(Y)), Size.width() / 2,
                            qRgb(0, 0, 0));
            }
            std::optional<TSceneState> State;
            if (Roll == 4) {
                State = TSceneState{
                    {{Uniform(0, 900), Uniform(0, 600)}, {Uniform(0, 900), Uniform(0, 600)}, clRed},
                    Uniform(-1, 2),
                    {Uniform(1, 1500), Uniform(1, 1000)},
                    {Uniform(0, 300), Uniform(0, 300)}};
            }
            Form.ReplaceScene({Image, State, {}});
            QCoreApplication::processEvents();
            return QStringLiteral("%1 of a %2 x %3 image")
                .arg(Roll == 4 ? QStringLiteral("open") : QStringLiteral("paste"))
                .arg(Size.width())
                .arg(Size.height());
        }
        if (Roll == 0) {
            Form.Undo();
            QCoreApplication::processEvents();
            return QStringLiteral("undo");
        }
        if (Roll == 1) {
            Form.Redo();
            QCoreApplication::processEvents();
            return QStringLiteral("redo");
        }
        const TKeptScene Before = KeptSceneOf(Form);
        const std::size_t Steps = Form.History().UndoCount();
        Form.Undo();
        if (Form.History().UndoCount() == Steps) {
            QCoreApplication::processEvents();
            return QStringLiteral("undo, with nothing to undo");
        }
        Form.Redo();
        QCoreApplication::processEvents();
        const QString Why = KeptSceneDifference(Before, KeptSceneOf(Form));
        if (Broken.isEmpty() && !Why.isEmpty()) {
            Broken = QStringLiteral("an undo and a redo changed the scene: ") + Why;
        }
        if (Broken.isEmpty() && Form.History().Bytes() > Form.History().MaxBytes()) {
            Broken = QStringLiteral("the undo history keeps more than its bound");
        }
        return QStringLiteral("undo and redo");
    }

    // Ctrl+K in the main window, a key of the comparison, or closing it; none may change the
    // main window.
    QString UseCompare() {
        return UseStepWindow(Form.Compare(), Qt::Key_K, "Ctrl+K", "the comparison");
    }

    // Opens Window, the replay or the comparison (Name), by Ctrl and OpenKey (OpenName) in the main
    // window, presses one of its step keys or closes it, at random; fails the run if the main
    // window changed.
    QString UseStepWindow(QWidget* Window, Qt::Key OpenKey, const char* OpenName,
                          const char* Name) {
        const TMainWindowState Before = StateOf(Form);
        QString What;
        const int Roll = Uniform(0, 6);
        if (Roll == 0 || !Window || !Window->isVisible()) {
            QWidget* Focus = Form.focusWidget() ? Form.focusWidget() : &Form;
            Form.activateWindow();
            QTest::keyClick(Focus, OpenKey, Qt::ControlModifier);
            What = QLatin1String(OpenName);
        } else if (Roll == 6) {
            Window->close();
            What = QStringLiteral("close %1").arg(QLatin1String(Name));
        } else {
            static const std::pair<Qt::Key, const char*> Keys[] = {{Qt::Key_Home, "Home"},
                                                                   {Qt::Key_Left, "Left"},
                                                                   {Qt::Key_Space, "Space"},
                                                                   {Qt::Key_Right, "Right"},
                                                                   {Qt::Key_End, "End"}};
            const auto& [Key, KeyName] = Keys[Roll - 1];
            Window->activateWindow();
            QWidget* Focus = Window->focusWidget() ? Window->focusWidget() : Window;
            QTest::keyClick(Focus, Key);
            What = QStringLiteral("%1 in %2").arg(QLatin1String(KeyName), QLatin1String(Name));
        }
        QCoreApplication::processEvents();
        if (Broken.isEmpty() && !(StateOf(Form) == Before)) {
            Broken = QStringLiteral("the main window changed on ") + What;
        }
        return What;
    }

    // F1 in the main window or in a step window that shows, or Escape in the Keys window: F1 must
    // show the Keys window and Escape close it, and neither may change the main window.
    QString UseKeys() {
        const TMainWindowState Before = StateOf(Form);
        TKeysWindow* const Shown = Form.Keys() && Form.Keys()->isVisible() ? Form.Keys() : nullptr;
        const bool bEscape = Shown && Uniform(0, 1) == 0;
        QWidget* In = bEscape ? static_cast<QWidget*>(Shown) : &Form;
        QString Name =
            bEscape ? QStringLiteral("the Keys window") : QStringLiteral("the main window");
        for (const auto& [Window, WindowName] :
             {std::pair<QWidget*, const char*>{Form.Replay(), "the replay"},
              std::pair<QWidget*, const char*>{Form.Compare(), "the comparison"}}) {
            if (!bEscape && Window && Window->isVisible() && Uniform(0, 1) == 0) {
                In = Window;
                Name = QLatin1String(WindowName);
            }
        }
        In->activateWindow();
        // The keys go where a user's would only once the window is the active one, with no list
        // of its own open, which would keep them.
        if (!QTest::qWaitForWindowActive(In) || QApplication::activeWindow() != In) {
            return Name + QStringLiteral(" is not the active window");
        }
        QTest::keyClick(In->focusWidget() ? In->focusWidget() : In,
                        bEscape ? Qt::Key_Escape : Qt::Key_F1);
        QCoreApplication::processEvents();
        const QString What =
            (bEscape ? QStringLiteral("Escape in ") : QStringLiteral("F1 in ")) + Name;
        const bool bShown = Form.Keys() && Form.Keys()->isVisible();
        if (Broken.isEmpty() && bShown == bEscape) {
            Broken = What + (bEscape ? QStringLiteral(" left it open")
                                     : QStringLiteral(" showed no Keys window"));
        }
        if (Broken.isEmpty() && !(StateOf(Form) == Before)) {
            Broken = QStringLiteral("the main window changed on ") + What;
        }
        return What;
    }

    QString HideAndShow() {
        Form.hide();
        QCoreApplication::processEvents();
        Form.show();
        QCoreApplication::processEvents();
        return QStringLiteral("hide and show");
    }

    TForm1& Form;
    TFormDriver Driver;
    std::mt19937_64 Rng;
};

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

public:
    // Before the application exists: picks the offscreen platform unless told otherwise, fixes the
    // allocator's threshold and installs the crash reports.
    static void initMain();

private slots:
    void initTestCase();
    void everySearchKeepsItsListsSound();
    void qtWarnsOfNothing();
    void memoryStaysFlatAfterTheEarlyPhase();

private:
    quint64 Seed = 1;
    int Events = 5000;
    int EventsRun = 0;
    int Searches = 0;
    QString Failure;
    QString Warning; // the first unexpected warning and the event that drew it
    TMemory Start;
    TMemory Early;
    TMemory End;
};

// Runs the whole soak once; the test functions judge what it recorded.
void SoakTest::initTestCase() {
    const auto SeedSet = EnvironmentNumber("GRIDPATH_SOAK_SEED", 1);
    const auto EventsSet = EnvironmentNumber("GRIDPATH_SOAK_EVENTS", 5000);
    QVERIFY2(SeedSet, "GRIDPATH_SOAK_SEED is not a number");
    QVERIFY2(EventsSet && *EventsSet <= 1'000'000,
             "GRIDPATH_SOAK_EVENTS is not a count to 1000000");
    Seed = *SeedSet;
    Events = static_cast<int>(*EventsSet);
    const bool Trace = qEnvironmentVariableIsSet("GRIDPATH_SOAK_TRACE");
    qInfo("soak: seed %llu, %d events", Seed, Events);

    TForm1 Form;
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    TSoak Soak(Form, Seed);
    Start = ReadMemory();
    qInfo("soak: at start %s", qPrintable(Describe(Start)));

    QElapsedTimer Clock;
    Clock.start();
    QtTestHandler = qInstallMessageHandler(FilterMessage);
    for (int i = 0; i < Events && Failure.isEmpty(); ++i) {
        std::snprintf(Where, sizeof Where, "soak: seed %llu, event %d\n", Seed, i);
        const QString Event = Soak.Step();
        if (Trace) { // past Qt Test's cap on the number of messages
            std::fprintf(stderr, "soak: event %d: %s\n", i, qUtf8Printable(Event));
        }
        if (!FirstWarning.isEmpty() && Warning.isEmpty()) {
            Warning = QStringLiteral("seed %1, event %2 (%3): %4")
                          .arg(QString::number(Seed), QString::number(i), Event, FirstWarning);
        }
        if (!Soak.Broken.isEmpty()) {
            Failure =
                QStringLiteral("seed %1, event %2 (%3): %4. Replay with GRIDPATH_SOAK_SEED=%1 "
                               "GRIDPATH_SOAK_EVENTS=%5 GRIDPATH_SOAK_TRACE=1")
                    .arg(QString::number(Seed), QString::number(i), Event, Soak.Broken,
                         QString::number(i + 1));
        }
        EventsRun = i + 1;
        if (EventsRun == EarlyEvents) {
            Soak.Resize(LargestSize);
            Soak.OpenReplayOnNewSearch();
            if (Trace) {
                std::fprintf(stderr, "soak: resize to the largest size for the memory reading\n");
            }
            Early = ReadMemory(&Form);
            qInfo("soak: after %d events %s", EarlyEvents, qPrintable(Describe(Early)));
        }
    }
    std::snprintf(Where, sizeof Where, "soak: seed %llu, after the last event\n", Seed);
    Soak.Resize(LargestSize);
    Soak.OpenReplayOnNewSearch();
    Searches = Soak.Searches;
    qInstallMessageHandler(QtTestHandler);
    if (!FirstWarning.isEmpty() && Warning.isEmpty()) {
        Warning = QStringLiteral("seed %1, after the last event: %2").arg(Seed).arg(FirstWarning);
    }
    End = ReadMemory(&Form);
    qInfo("soak: %d events run in %.1f s, %d searches checked; at end %s", EventsRun,
          Clock.elapsed() / 1000.0, Searches, qPrintable(Describe(End)));
}

void SoakTest::everySearchKeepsItsListsSound() {
    QVERIFY2(Failure.isEmpty(), qPrintable(Failure));
    if (Events >= 1000) {
        QVERIFY2(Searches > 0, "no search ran: the soak did not reach the button");
    }
}

// Qt warns of bad use, such as reading or painting outside an image; only the offscreen
// platform's notices about popups are expected.
void SoakTest::qtWarnsOfNothing() {
    QVERIFY2(Warning.isEmpty(), qPrintable(Warning));
}

void SoakTest::memoryStaysFlatAfterTheEarlyPhase() {
    if (!Failure.isEmpty() || EventsRun <= EarlyEvents) {
        QSKIP("needs a whole soak of more than 1000 events");
    }
    // Under the address sanitizer, freed memory waits in quarantine and counts as resident, so
    // what its allocator holds is compared instead. What the undo history keeps is bounded on
    // its own and left out.
    const qint64 HistoryGrowthKiB = End.HistoryKiB - Early.HistoryKiB;
    if (End.LiveBytes >= 0) {
        QVERIFY2(End.LiveBytes <= Early.LiveBytes + (SlackKiB + HistoryGrowthKiB) * 1024,
                 qPrintable(QStringLiteral("seed %1: %2 KiB allocated at the end, %3 KiB after "
                                           "%4 events")
                                .arg(Seed)
                                .arg(End.LiveBytes / 1024)
                                .arg(Early.LiveBytes / 1024)
                                .arg(EarlyEvents)));
        return;
    }
    QVERIFY2(End.ResidentKiB <= Early.ResidentKiB + SlackKiB + HistoryGrowthKiB,
             qPrintable(QStringLiteral("seed %1: VmRSS %2 KiB at the end, %3 KiB after %4 events")
                            .arg(Seed)
                            .arg(End.ResidentKiB)
                            .arg(Early.ResidentKiB)
                            .arg(EarlyEvents)));
}

void SoakTest::initMain() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A fixed threshold keeps glibc from raising it after the first large free: every picture and
    // window buffer is then mapped on its own and given back when freed, so resident memory
    // follows what is in use rather than what the heap once held.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Qt Test's own handler runs first and then hands the signal on to this one.
    for (int Signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGINT, SIGTERM}) {
        std::signal(Signal, ReportWhereAndDie);
    }
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(ReportWhere);
#endif
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"

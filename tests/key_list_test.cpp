// One table of keys: the README's keyboard list, the manual page's KEYS section and the drawing
// field's description name the main window's rows of keys/KeyTable.cpp, one row each, in its
// order; the README and the manual page name the step windows' rows; the Keys window, which F1
// opens from any control of any window, lists every row under each of its windows; the "Search"
// tooltip is short and names F1; and every row is bound in each of its windows.
#include "CompareWindow.h"
#include "KeyList.h"
#include "KeysWindow.h"
#include "ReplayWindow.h"
#include "ShownForm.h"
#include "StepWindows.h"
#include "Unit1.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

QStringList LinesOf(const QString& Path) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(File.readAll()).split(QLatin1Char('\n'));
}

QStringList TableKeys() {
    QStringList Keys;
    for (const TKeyRow* Row : KeysOf(TKeyWindow::Main)) {
        Keys << QString::fromUtf8(Row->Names);
    }
    return Keys;
}

// The README's first bullet list under "## Keyboard", each bullet's lines joined by a space.
QStringList ReadmeBullets() {
    const QStringList Lines = LinesOf(QStringLiteral(GRIDPATH_SOURCE "/README.md"));
    QStringList Bullets;
    const qsizetype Section = Lines.indexOf(QStringLiteral("## Keyboard"));
    if (Section < 0) {
        return {};
    }
    for (qsizetype i = Section + 1; i < Lines.size() && !Lines[i].startsWith(QLatin1Char('#'));
         ++i) {
        const QString& Line = Lines[i];
        if (Line.startsWith(QStringLiteral("- "))) {
            Bullets << Line.mid(2);
        } else if (Line.startsWith(QStringLiteral("  ")) && !Bullets.isEmpty()) {
            Bullets.last() += QLatin1Char(' ') + Line.trimmed();
        } else if (!Bullets.isEmpty()) {
            break; // the list has ended
        }
    }
    return Bullets;
}

// A roff font line's text: ".B Ctrl+N" or ".BR Up \", \" Down", its arguments run together.
QString RoffText(const QString& Line) {
    static const QRegularExpression Argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    QString Text;
    auto Matches = Argument.globalMatch(Line.section(QLatin1Char(' '), 1));
    while (Matches.hasNext()) {
        const QRegularExpressionMatch Match = Matches.next();
        Text += Match.captured(1).isNull() ? Match.captured(2) : Match.captured(1);
    }
    return Text;
}

// The tags of the manual page's KEYS section, the lines after each .TP.
QStringList ManualKeys() {
    const QStringList Lines = LinesOf(QStringLiteral(GRIDPATH_SOURCE "/desktop/gridpath.1"));
    QStringList Keys;
    const qsizetype Section = Lines.indexOf(QStringLiteral(".SH KEYS"));
    if (Section < 0) {
        return {};
    }
    for (qsizetype i = Section + 1; i + 1 < Lines.size() && !Lines[i].startsWith(".SH"); ++i) {
        if (Lines[i] == QLatin1String(".TP")) {
            Keys << RoffText(Lines[i + 1]);
        }
    }
    return Keys;
}

// The text of the manual page's KEYS section as it reads: font lines' text, plain lines as they
// stand, paragraph macros left out, all run together with spaces.
QString ManualKeysText() {
    const QStringList Lines = LinesOf(QStringLiteral(GRIDPATH_SOURCE "/desktop/gridpath.1"));
    const qsizetype Section = Lines.indexOf(QStringLiteral(".SH KEYS"));
    if (Section < 0) {
        return {};
    }
    static const QRegularExpression Font(QStringLiteral("^\\.(B|BR|I|IR|RI) "));
    QStringList Words;
    for (qsizetype i = Section + 1; i < Lines.size() && !Lines[i].startsWith(".SH"); ++i) {
        if (Font.match(Lines[i]).hasMatch()) {
            Words << RoffText(Lines[i]);
        } else if (!Lines[i].startsWith(QLatin1Char('.'))) {
            Words << Lines[i];
        }
    }
    return Words.join(QLatin1Char(' '));
}

// The README's section under Heading, up to the next heading, its lines run together with spaces.
QString ReadmeSection(const QString& Heading) {
    const QStringList Lines = LinesOf(QStringLiteral(GRIDPATH_SOURCE "/README.md"));
    const qsizetype Section = Lines.indexOf(Heading);
    if (Section < 0) {
        return {};
    }
    QStringList Words;
    for (qsizetype i = Section + 1; i < Lines.size() && !Lines[i].startsWith(QLatin1Char('#'));
         ++i) {
        Words << Lines[i].trimmed();
    }
    return Words.join(QLatin1Char(' '));
}

// Parts as an English list: "a", "a and b", "a, b and c".
QString EnglishList(const QStringList& Parts) {
    if (Parts.size() < 2) {
        return Parts.join(QString());
    }
    return Parts.first(Parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           Parts.last();
}

// The rows of Window that the window binds to a command of its own.
std::vector<const TKeyRow*> CommandsOf(TKeyWindow Window) {
    std::vector<const TKeyRow*> Commands;
    for (const TKeyRow* Row : KeysOf(Window)) {
        if (Row->Action != TKeyAction::Control && Row->Action != TKeyAction::Mnemonic) {
            Commands.push_back(Row);
        }
    }
    return Commands;
}

// The own keys of step window Window, its commands that the main window does not share: the step
// keys, and the replay's practice keys.
std::vector<const TKeyRow*> StepCommandsOf(TKeyWindow Window) {
    std::vector<const TKeyRow*> Commands;
    for (const TKeyRow* Row : CommandsOf(Window)) {
        if (!Row->Windows.testFlag(TKeyWindow::Main)) {
            Commands.push_back(Row);
        }
    }
    return Commands;
}

// The table's row that opens the Keys window.
const TKeyRow* KeysWindowRow() {
    const auto Row = std::find_if(KeyTable().begin(), KeyTable().end(), [](const TKeyRow& R) {
        return R.Action == TKeyAction::ShowKeys;
    });
    return Row == KeyTable().end() ? nullptr : &*Row;
}

// Window's rows as KeyLine gives them.
QStringList KeyLinesOf(TKeyWindow Window) {
    QStringList Lines;
    for (const TKeyRow* Row : KeysOf(Window)) {
        Lines << KeyLine(*Row);
    }
    return Lines;
}

// A table of the Keys window as it reads, one "keys: what they do" line a row; empty unless its
// columns are "Keys" and "What they do".
QStringList ShownLines(const QTableWidget& Table) {
    if (Table.columnCount() != 2 || !Table.horizontalHeaderItem(0) ||
        !Table.horizontalHeaderItem(1) ||
        Table.horizontalHeaderItem(0)->text() != QLatin1String("Keys") ||
        Table.horizontalHeaderItem(1)->text() != QLatin1String("What they do")) {
        return {};
    }
    QStringList Lines;
    for (int i = 0; i < Table.rowCount(); ++i) {
        const QTableWidgetItem* Keys = Table.item(i, 0);
        const QTableWidgetItem* Does = Table.item(i, 1);
        Lines << (Keys ? Keys->text() : QString()) + QStringLiteral(": ") +
                     (Does ? Does->text() : QString());
    }
    return Lines;
}

// The caption that names Table in its window, as the label whose buddy it is; empty if none.
QString CaptionOf(const QWidget& Window, const QWidget& Table) {
    for (const QLabel* Label : Window.findChildren<QLabel*>()) {
        if (Label->buddy() == &Table) {
            return Label->text();
        }
    }
    return {};
}

const char* WindowName(TKeyWindow Window) {
    switch (Window) {
    case TKeyWindow::Main:
        return "the main window";
    case TKeyWindow::Replay:
        return "the replay";
    case TKeyWindow::Comparison:
        return "the comparison";
    }
    return "";
}

// Every window, for the rows of a test that goes through them all.
constexpr TKeyWindow Windows[] = {TKeyWindow::Main, TKeyWindow::Replay, TKeyWindow::Comparison};

// A row for each window, in a column "window", named by Format with the window's name.
void AddWindowRows(const char* Format) {
    QTest::addColumn<int>("window");
    for (const TKeyWindow Window : Windows) {
        QTest::addRow(Format, WindowName(Window)) << static_cast<int>(Window);
    }
}

// The step window Window of Form, opened on Form's search and active; null for the main window or
// if it did not become active.
QWidget* OpenedStepWindow(TForm1& Form, TKeyWindow Window) {
    QWidget* Opened = nullptr;
    if (Window == TKeyWindow::Replay) {
        Form.OpenReplay();
        Opened = Form.Replay();
    } else if (Window == TKeyWindow::Comparison) {
        Form.OpenCompare();
        Opened = Form.Compare();
    }
    if (!Opened) {
        return nullptr;
    }
    Opened->activateWindow();
    return QTest::qWaitForWindowActive(Opened) ? Opened : nullptr;
}

// Presses and lets go Keys where the keyboard focus of Window is.
void KeyClick(QWidget& Window, const QKeySequence& Keys) {
    QWidget* Target = Window.focusWidget() ? Window.focusWidget() : &Window;
    QTest::keyClick(Target, Keys[0].key(), Keys[0].keyboardModifiers());
}

} // namespace

class KeyListTest : public QObject {
    Q_OBJECT

private slots:
    void readmeListsEveryKeyAsTheTableSaysIt();
    void manualPageListsEveryKey();
    void searchToolTipIsShortAndNamesF1();
    void keysWindowListsEveryRowUnderItsWindow_data();
    void keysWindowListsEveryRowUnderItsWindow();
    void keysWindowIsAFrameNamedKeys();
    void keysWindowShowsEveryRowWhole_data();
    void keysWindowShowsEveryRowWhole();
    void f1OpensTheKeysWindowFromEveryWindow_data();
    void f1OpensTheKeysWindowFromEveryWindow();
    void escapeClosesTheKeysWindowAndF1BringsItBack_data();
    void escapeClosesTheKeysWindowAndF1BringsItBack();
    void drawingFieldDescriptionNamesEveryKey();
    void docsNameStepKeysAsTheTableSaysThem_data();
    void docsNameStepKeysAsTheTableSaysThem();
    void boundKeysAreNamedAsQtNamesThem_data();
    void boundKeysAreNamedAsQtNamesThem();
    void everyRowIsBoundInItsWindows_data();
    void everyRowIsBoundInItsWindows();
    void mainWindowActionsHoldTheirRowsKeys();
};

void KeyListTest::readmeListsEveryKeyAsTheTableSaysIt() {
    QStringList Expected;
    for (const QString& Line : MainWindowKeyLines()) {
        Expected << Line + QLatin1Char('.');
    }
    QCOMPARE(ReadmeBullets(), Expected);
}

void KeyListTest::manualPageListsEveryKey() {
    QCOMPARE(ManualKeys(), TableKeys());
}

// What Search does and that F1 lists the keys, in at most three lines that cover little of the
// drawing.
void KeyListTest::searchToolTipIsShortAndNamesF1() {
    TForm1 Form;
    const QStringList Lines = Form.Button1.toolTip().split(QLatin1Char('\n'));
    QVERIFY2(Lines.size() <= 3, qPrintable(Form.Button1.toolTip()));
    QCOMPARE(Lines.front(), QStringLiteral("Search for a route from the start to the end"));
    const TKeyRow* const Row = KeysWindowRow();
    QVERIFY(Row);
    QVERIFY2(Lines.contains(KeyLine(*Row)), qPrintable(Form.Button1.toolTip()));
}

void KeyListTest::keysWindowListsEveryRowUnderItsWindow_data() {
    AddWindowRows("%s");
}

// Under a caption with the window's title, a table named for it holds each of its rows of the
// key table, in the table's order, the keys as the table names them and what they do.
void KeyListTest::keysWindowListsEveryRowUnderItsWindow() {
    QFETCH(int, window);
    const auto Window = static_cast<TKeyWindow>(window);
    TForm1 Form;
    Form.ShowKeys();
    TKeysWindow* const Keys = Form.Keys();
    QVERIFY(Keys);
    QCOMPARE(Keys->windowTitle(), QStringLiteral("Keys"));
    const QTableWidget& Table = Keys->TableOf(Window);
    QCOMPARE(ShownLines(Table), KeyLinesOf(Window));
    const QString Title = QString::fromUtf8(WindowTitle(Window));
    QVERIFY2(CaptionOf(*Keys, Table).contains(Title), qPrintable(CaptionOf(*Keys, Table)));
    QVERIFY2(Table.accessibleName().contains(Title), qPrintable(Table.accessibleName()));
    QVERIFY(Table.isVisibleTo(Keys));
    // A screen reader reads it as a table of that name, cell by cell.
    QAccessibleInterface* const Face =
        QAccessible::queryAccessibleInterface(const_cast<QTableWidget*>(&Table));
    QVERIFY(Face);
    QCOMPARE(Face->role(), QAccessible::Table);
    QCOMPARE(Face->text(QAccessible::Name), Table.accessibleName());
    QAccessibleTableInterface* const Cells = Face->tableInterface();
    QVERIFY(Cells);
    const std::vector<const TKeyRow*> Rows = KeysOf(Window);
    QCOMPARE(Cells->rowCount(), static_cast<int>(Rows.size()));
    for (int i = 0; i < Cells->rowCount(); ++i) {
        QCOMPARE(Cells->cellAt(i, 0)->text(QAccessible::Name), QString::fromUtf8(Rows[i]->Names));
        QCOMPARE(Cells->cellAt(i, 1)->text(QAccessible::Name), QString::fromUtf8(Rows[i]->Does));
    }
}

// Screen readers meet the Keys window as a frame named by its title, as the other windows.
void KeyListTest::keysWindowIsAFrameNamedKeys() {
    TForm1 Form;
    Form.ShowKeys();
    QVERIFY(Form.Keys());
    QAccessibleInterface* const Frame = QAccessible::queryAccessibleInterface(Form.Keys());
    QVERIFY(Frame);
    QCOMPARE(Frame->role(), QAccessible::Window);
    QCOMPARE(Frame->text(QAccessible::Name), QStringLiteral("Keys"));
}

void KeyListTest::keysWindowShowsEveryRowWhole_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("as it opens") << 0;
    QTest::newRow("narrow, the words wrapped") << 360;
    QTest::newRow("wide") << 1400;
}

// Each table is as tall as its rows at the window's width, so that no row is cut off or hidden
// behind a table's own scrolling.
void KeyListTest::keysWindowShowsEveryRowWhole() {
    QFETCH(int, width);
    TForm1 Form;
    Form.ShowKeys();
    TKeysWindow* const Keys = Form.Keys();
    QVERIFY(Keys);
    if (width > 0) {
        Keys->resize(width, Keys->height());
    }
    QVERIFY(QTest::qWaitForWindowExposed(Keys));
    for (const TKeyWindow Window : Windows) {
        const QTableWidget& Table = Keys->TableOf(Window);
        QTRY_COMPARE(Table.viewport()->height(), Table.verticalHeader()->length());
        for (int i = 0; i < Table.rowCount(); ++i) {
            const QTableWidgetItem* Does = Table.item(i, 1);
            QVERIFY(Does);
            const QRect Words = Table.fontMetrics().boundingRect(
                QRect(0, 0, Table.columnWidth(1) - 8, 100000), Qt::TextWordWrap, Does->text());
            QVERIFY2(Table.rowHeight(i) >= Words.height(), qPrintable(Does->text()));
        }
    }
}

void KeyListTest::f1OpensTheKeysWindowFromEveryWindow_data() {
    QTest::addColumn<int>("window");
    // The control given the focus: the main window's as FocusFormControl numbers them, else a
    // step window's first child of this type.
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("type");
    const auto Main = static_cast<int>(TKeyWindow::Main);
    const auto Replay = static_cast<int>(TKeyWindow::Replay);
    const auto Comparison = static_cast<int>(TKeyWindow::Comparison);
    QTest::newRow("main window, mode box") << Main << 0 << QString();
    QTest::newRow("main window, Search") << Main << 1 << QString();
    QTest::newRow("main window, after a click in the drawing field") << Main << 2 << QString();
    QTest::newRow("replay, slider") << Replay << 0 << QStringLiteral("QSlider");
    QTest::newRow("replay, OpenList table") << Replay << 0 << QStringLiteral("QTableView");
    QTest::newRow("replay, speed box") << Replay << 0 << QStringLiteral("QSpinBox");
    QTest::newRow("replay, zoom box") << Replay << 0 << QStringLiteral("QComboBox");
    QTest::newRow("comparison, slider") << Comparison << 0 << QStringLiteral("QSlider");
    QTest::newRow("comparison, speed box") << Comparison << 0 << QStringLiteral("QSpinBox");
    QTest::newRow("comparison, zoom box") << Comparison << 0 << QStringLiteral("QComboBox");
    QTest::newRow("comparison, a panel's figures")
        << Comparison << 0 << QStringLiteral("QPlainTextEdit");
}

// F1 typed into the control opens the Keys window, active, with every row of every window, and
// leaves the main window as it was.
void KeyListTest::f1OpensTheKeysWindowFromEveryWindow() {
    QFETCH(int, window);
    QFETCH(int, control);
    QFETCH(QString, type);
    auto Form = SearchedWithFocusOn(control);
    QVERIFY2(Form, "the main window did not take the focus");
    QWidget* Focused = QApplication::focusWidget();
    if (QWidget* const Steps = OpenedStepWindow(*Form, static_cast<TKeyWindow>(window))) {
        const QList<QWidget*> Parts = Steps->findChildren<QWidget*>();
        const auto Part = std::find_if(Parts.begin(), Parts.end(), [&](QWidget* W) {
            return W->inherits(type.toLatin1().constData()) && W->isVisible();
        });
        QVERIFY2(Part != Parts.end(), qPrintable(type));
        Focused = *Part;
        Focused->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), Focused);
    }
    QVERIFY(Focused);
    QVERIFY(!Form->Keys());
    QApplication::processEvents();
    const TMainWindowState Before = StateOf(*Form);
    QTest::keyClick(Focused, Qt::Key_F1);
    TKeysWindow* const Keys = Form->Keys();
    QVERIFY2(Keys, "F1 opened no Keys window");
    QVERIFY(QTest::qWaitForWindowActive(Keys));
    for (const TKeyWindow Listed : Windows) {
        QCOMPARE(ShownLines(Keys->TableOf(Listed)), KeyLinesOf(Listed));
    }
    QApplication::processEvents();
    QVERIFY(StateOf(*Form) == Before);
}

void KeyListTest::escapeClosesTheKeysWindowAndF1BringsItBack_data() {
    AddWindowRows("in the table of %s");
}

// Escape in any of its tables closes the Keys window; F1 in the main window then shows the same
// window again, not a second one.
void KeyListTest::escapeClosesTheKeysWindowAndF1BringsItBack() {
    QFETCH(int, window);
    auto Form = ShownForm(TShownUntil::Active);
    QVERIFY2(Form, "the window was not activated");
    Form->ShowKeys();
    TKeysWindow* const Keys = Form->Keys();
    QVERIFY(Keys);
    QVERIFY(QTest::qWaitForWindowActive(Keys));
    const QList<QTableWidget*> Tables = Keys->findChildren<QTableWidget*>();
    const auto Table =
        std::find(Tables.begin(), Tables.end(), &Keys->TableOf(static_cast<TKeyWindow>(window)));
    QVERIFY(Table != Tables.end());
    (*Table)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), *Table);
    QTest::keyClick(*Table, Qt::Key_Escape);
    QTRY_VERIFY(!Keys->isVisible());
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(Form->Keys(), Keys);
    QVERIFY(QTest::qWaitForWindowActive(Keys));
}

void KeyListTest::drawingFieldDescriptionNamesEveryKey() {
    TForm1 Form;
    const QString Description = Form.viewport()->accessibleDescription();
    const QString Keys = Description.section(QStringLiteral(" Keys: "), 1);
    QVERIFY2(Keys.endsWith(QLatin1Char('.')), qPrintable(Description));
    QCOMPARE(Keys.chopped(1).split(QStringLiteral("; ")), MainWindowKeyLines());
}

void KeyListTest::docsNameStepKeysAsTheTableSaysThem_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("window");
    // The commands named together: the step keys' or the practice's, from first to last.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // What follows the keys: what each does, in the table's words, or nothing.
    QTest::addColumn<QString>("lead");
    const int FirstStep = static_cast<int>(TKeyAction::FirstStep);
    const int LastStep = static_cast<int>(TKeyAction::LastStep);
    const int Predict = static_cast<int>(TKeyAction::Predict);
    const int Hint = static_cast<int>(TKeyAction::Hint);
    QTest::newRow("README's replay section")
        << ReadmeSection(QStringLiteral("### Watching a search"))
        << static_cast<int>(TKeyWindow::Replay) << FirstStep << LastStep
        << QStringLiteral(" go to ");
    QTest::newRow("README's comparison section")
        << ReadmeSection(QStringLiteral("### Comparing searches"))
        << static_cast<int>(TKeyWindow::Comparison) << FirstStep << LastStep << QString();
    QTest::newRow("manual page's replay key")
        << ManualKeysText() << static_cast<int>(TKeyWindow::Replay) << FirstStep << LastStep
        << QStringLiteral(" go to ");
    QTest::newRow("README's practice section")
        << ReadmeSection(QStringLiteral("### Practising")) << static_cast<int>(TKeyWindow::Replay)
        << Predict << Hint << QStringLiteral(" ");
    QTest::newRow("manual page's practice key")
        << ManualKeysText() << static_cast<int>(TKeyWindow::Replay) << Predict << Hint
        << QStringLiteral(" ");
}

// "Home, Left, Space, Right and End go to the first step, one pass back, ...": the keys in the
// table's order, then, in one sentence, what each does.
void KeyListTest::docsNameStepKeysAsTheTableSaysThem() {
    QFETCH(QString, text);
    QFETCH(int, window);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, lead);
    QStringList Names;
    QStringList Does;
    for (const TKeyRow* Row : StepCommandsOf(static_cast<TKeyWindow>(window))) {
        const int Action = static_cast<int>(Row->Action);
        if (Action >= first && Action <= last) {
            Names << QString::fromUtf8(Row->Names);
            Does << QString::fromUtf8(Row->Does);
        }
    }
    QVERIFY(!Names.isEmpty());
    const QString Keys = EnglishList(Names) + lead;
    qsizetype From = text.indexOf(Keys);
    QVERIFY2(From >= 0, qPrintable(Keys));
    From += Keys.size();
    if (lead.isEmpty()) {
        return;
    }
    for (const QString& Part : Does) {
        const qsizetype At = text.indexOf(Part, From);
        QVERIFY2(At >= 0, qPrintable(Part));
        QVERIFY2(!text.mid(From, At - From).contains(QLatin1Char('.')), qPrintable(Part));
        From = At + Part.size();
    }
}

void KeyListTest::boundKeysAreNamedAsQtNamesThem_data() {
    QTest::addColumn<int>("row");
    for (qsizetype i = 0; i < qsizetype(KeyTable().size()); ++i) {
        if (KeyTable()[i].Action != TKeyAction::Control) {
            QTest::addRow("%s", KeyTable()[i].Names) << int(i);
        }
    }
}

// A key that a window binds is named in the docs as Qt names it, so that the words and the keys
// of a row cannot part.
void KeyListTest::boundKeysAreNamedAsQtNamesThem() {
    QFETCH(int, row);
    const TKeyRow& Row = KeyTable()[row];
    QStringList Names;
    for (const QKeySequence& Keys : Row.Keys) {
        Names << Keys.toString(QKeySequence::PortableText);
    }
    QCOMPARE(QString::fromUtf8(Row.Names), Names.join(QStringLiteral(", ")));
}

void KeyListTest::everyRowIsBoundInItsWindows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("window");
    for (qsizetype i = 0; i < qsizetype(KeyTable().size()); ++i) {
        for (const TKeyWindow Window : Windows) {
            if (KeyTable()[i].Windows.testFlag(Window)) {
                QTest::addRow("%s in %s", KeyTable()[i].Names, WindowName(Window))
                    << int(i) << static_cast<int>(Window);
            }
        }
    }
}

// The main window holds one action with a command's keys and none with a control's own; in a step
// window each step key presses the button whose tooltip names it, a mnemonic gives the focus to
// its caption's control and F1 shows the Keys window.
void KeyListTest::everyRowIsBoundInItsWindows() {
    QFETCH(int, row);
    QFETCH(int, window);
    const TKeyRow& Row = KeyTable()[row];
    const auto Window = static_cast<TKeyWindow>(window);
    auto Form = ShownForm(TShownUntil::Active);
    QVERIFY2(Form, "the window was not activated");
    if (Window == TKeyWindow::Main) {
        const QList<QAction*> Actions = Form->actions();
        if (Row.Action == TKeyAction::Control) {
            for (const QAction* Action : Actions) {
                for (const QKeySequence& Keys : Row.Keys) {
                    QVERIFY2(!Action->shortcuts().contains(Keys), qPrintable(Keys.toString()));
                }
            }
            return;
        }
        QCOMPARE(
            std::count_if(Actions.begin(), Actions.end(),
                          [&](const QAction* Action) { return Action->shortcuts() == Row.Keys; }),
            1);
        return;
    }
    SearchAroundWall(*Form);
    QWidget* const Steps = OpenedStepWindow(*Form, Window);
    QVERIFY2(Steps, "the step window was not activated");
    auto* const Button = Steps->findChild<QPushButton*>();
    QVERIFY(Button);
    if (Row.Action == TKeyAction::Mnemonic) {
        for (const QKeySequence& Keys : Row.Keys) {
            const QList<QLabel*> Labels = Steps->findChildren<QLabel*>();
            const auto Caption = std::find_if(Labels.begin(), Labels.end(), [&](QLabel* Label) {
                return Label->buddy() && QKeySequence::mnemonic(Label->text()) == Keys;
            });
            QVERIFY2(Caption != Labels.end(), qPrintable(Keys.toString()));
            Button->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), Button);
            KeyClick(*Steps, Keys);
            QTRY_COMPARE(QApplication::focusWidget(), (*Caption)->buddy());
        }
        return;
    }
    if (Row.Action == TKeyAction::ShowKeys) {
        for (const QKeySequence& Keys : Row.Keys) {
            KeyClick(*Steps, Keys);
            QVERIFY2(Form->Keys(), qPrintable(Keys.toString()));
            QTRY_VERIFY(Form->Keys()->isVisible());
            Form->Keys()->close();
        }
        return;
    }
    if (Row.Action == TKeyAction::AnswerRow) {
        // Pass 1 asks which waiting point is taken: the start, the waiting table's one row.
        auto* const Replay = qobject_cast<TReplayWindow*>(Steps);
        QVERIFY(Replay);
        for (const QKeySequence& Keys : Row.Keys) {
            Replay->SetPractising(false);
            Replay->SetPractising(true);
            Replay->PractiseFromStart();
            KeyClick(*Steps, QKeySequence(Qt::Key_Right));
            QVERIFY(Replay->Practice());
            QCOMPARE(Replay->Practice()->Score().Passes, 0);
            QTableView* Waiting = nullptr;
            for (auto* Table : Steps->findChildren<QTableView*>()) {
                if (Table->accessibleName() == QStringLiteral("OpenList")) {
                    Waiting = Table;
                }
            }
            QVERIFY(Waiting);
            Waiting->setFocus();
            Waiting->setCurrentIndex(Waiting->model()->index(0, 0));
            QTRY_COMPARE(QApplication::focusWidget(), Waiting);
            KeyClick(*Steps, Keys);
            QVERIFY2(Replay->Practice()->Score().Passes == 1, qPrintable(Keys.toString()));
        }
        return;
    }
    const QString Tip = QLatin1Char('(') + QString::fromUtf8(Row.Names) + QLatin1Char(')');
    QList<QPushButton*> Pressed;
    for (QPushButton* StepButton : Steps->findChildren<QPushButton*>()) {
        if (StepButton->toolTip().endsWith(Tip)) {
            Pressed << StepButton;
        }
    }
    QCOMPARE(Pressed.size(), 1);
    for (const QKeySequence& Keys : Row.Keys) {
        QSignalSpy Clicked(Pressed.front(), &QPushButton::clicked);
        KeyClick(*Steps, Keys);
        QCOMPARE(Clicked.count(), 1);
    }
}

// The window's actions, in order, are its command rows': the same keys, window-wide, pressed once
// however long they are held.
void KeyListTest::mainWindowActionsHoldTheirRowsKeys() {
    TForm1 Form;
    QList<QList<QKeySequence>> Expected;
    for (const TKeyRow* Row : CommandsOf(TKeyWindow::Main)) {
        Expected << Row->Keys;
    }
    QList<QList<QKeySequence>> Held;
    for (const QAction* Action : Form.actions()) {
        QCOMPARE(Action->shortcutContext(), Qt::WindowShortcut);
        QVERIFY(!Action->autoRepeat());
        Held << Action->shortcuts();
    }
    QCOMPARE(Held, Expected);
}

QTEST_MAIN(KeyListTest)
#include "key_list_test.moc"

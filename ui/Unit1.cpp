#include "Unit1.h"

#include "Application.h"
#include "CompareWindow.h"
#include "FormAccessible.h"
#include "FormLayout.h"
#include "FreshPicture.h"
#include "KeyList.h"
#include "KeysWindow.h"
#include "Marks.h"
#include "Maze.h"
#include "ReplayWindow.h"
#include "SceneSurface.h"
#include "SearchMarks.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <optional>

using namespace FormLayout;

namespace {

// How far the client area must reach to show every control. The combo box overhangs the designed
// client area by its last pixel column; measured within that area, the window opens without
// scroll bars.
QSize ControlsExtent() {
    const QRect Controls =
        (TForm1::Label1Bounds() | ComboBox1Rect | Button1Rect) & QRect({0, 0}, ClientSize);
    return {Controls.right() + 1, Controls.bottom() + 1};
}

std::optional<TMouseButton> ButtonOf(Qt::MouseButton Button) {
    switch (Button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

} // namespace

TForm1::TForm1()
    : TPathSearch(Surface) {
    DefineForm();
    SetUpAccessibility();
    ReserveControlAreas();
    SetUpPicture();
    FormCreate(nullptr);
}

QRect TForm1::Label1Bounds() {
    return FreshLabel1Rect();
}

void TForm1::DefineForm() {
    Q_INIT_RESOURCE(gridpath); // the icon sits in a static library
    setWindowTitle(QString::fromUtf8(WindowTitle(TKeyWindow::Main)));
    setWindowIcon(QIcon(QStringLiteral(":/gridpath.xpm")));
    setFont(WindowFont());
    setFrameShape(QFrame::NoFrame);
    QPalette Face = palette();
    Face.setColor(QPalette::Window, ShownColor(clBtnFace));
    setPalette(Face);
    viewport()->setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

    // The label's face lives in the picture (SetUpPicture), where drawing may cover it; the
    // widget shows it through.
    Label1.setText(Label1Caption);
    Label1.setGeometry(Label1Bounds());

    ComboBox1.addItems(ComboBox1Items);
    ComboBox1.setEditable(true);
    ComboBox1.setInsertPolicy(QComboBox::NoInsert); // its editable default completes inline
    // An editable box rewrites text that matches an item, ignoring case, to the item's own text
    // when its field loses the focus, to Search or to another window such as the replay. The
    // mode reads the text ignoring case, so the box keeps what was typed, as typed.
    QObject::disconnect(ComboBox1.lineEdit(), &QLineEdit::editingFinished, &ComboBox1, nullptr);
    ComboBox1.setCurrentIndex(FormLayout::StartPointer);
    ComboBox1.setGeometry(ComboBox1Rect);
    Button1.setText(Button1Caption);
    Button1.setGeometry(Button1Rect);
    Button1.setToolTip(SearchToolTip());
    setTabOrder(&ComboBox1, &Button1);
    // A form whose controls can hold the focus never takes it itself: the form, its drawing
    // field and its scroll bars are no tab stops, and a press on them leaves the focus in the
    // control that has it, so the keys go on working there between clicks.
    for (QWidget* Part :
         {static_cast<QWidget*>(this), viewport(), static_cast<QWidget*>(horizontalScrollBar()),
          static_cast<QWidget*>(verticalScrollBar())}) {
        Part->setFocusPolicy(Qt::NoFocus);
    }
    Button1.installEventFilter(this);
    ComboBox1.installEventFilter(this);

    connect(&Button1, &QPushButton::clicked, this, [this] {
        Deliver([this] {
            viewport()->update();
            RecordedSearch();
        });
    });
    DefineKeys();

    resize(ClientSize);
    move(WindowPos);
}

TForm1::TCommand TForm1::CommandFor(TKeyAction Action) {
    switch (Action) {
    case TKeyAction::StartOver:
        return &TForm1::StartOver;
    case TKeyAction::DrawMaze:
        return &TForm1::DrawMaze;
    case TKeyAction::SaveScene:
        return &TForm1::SaveScene;
    case TKeyAction::OpenScene:
        return &TForm1::OpenScene;
    case TKeyAction::CopyPicture:
        return &TForm1::CopyPicture;
    case TKeyAction::PastePicture:
        return &TForm1::PastePicture;
    case TKeyAction::Undo:
        return &TForm1::Undo;
    case TKeyAction::Redo:
        return &TForm1::Redo;
    case TKeyAction::OpenReplay:
        return &TForm1::OpenReplay;
    case TKeyAction::OpenPractice:
        return &TForm1::OpenPractice;
    case TKeyAction::OpenCompare:
        return &TForm1::OpenCompare;
    case TKeyAction::ShowKeys:
        return &TForm1::ShowKeys;
    default:
        return nullptr; // a control's own key, or a step window's
    }
}

bool TForm1::bPictureKey(const QKeyEvent& Key) {
    const TKeyRow* const Row = KeyRowFor(TKeyWindow::Main, Key);
    return Row && Row->bWaitsWhileHeld;
}

void TForm1::DefineKeys() {
    for (const TKeyRow* Row : KeysOf(TKeyWindow::Main)) {
        const TCommand Command = CommandFor(Row->Action);
        if (!Command) {
            continue;
        }
        QAction* Action = KeyActions.emplace_back(std::make_unique<QAction>()).get();
        Action->setShortcuts(Row->Keys);
        Action->setShortcutContext(Qt::WindowShortcut);
        Action->setAutoRepeat(false);
        addAction(Action);
        connect(Action, &QAction::triggered, this, [this, Command, bWaits = Row->bWaitsWhileHeld] {
            if (!bWaits || !bHeldInField()) {
                Deliver([this, Command] { (this->*Command)(); });
            }
        });
    }
}

// A hold whose release never came ends with the last button up anywhere.
bool TForm1::bHeldInField() const {
    return FieldButtons != Qt::NoButton && QGuiApplication::mouseButtons() != Qt::NoButton;
}

void TForm1::SetUpAccessibility() {
    InstallFormAccessibility();
    // The window is named by its title; the drawing field says what it is and how it is used.
    viewport()->setAccessibleName(QStringLiteral("Drawing field"));
    viewport()->setAccessibleDescription(DrawingFieldDescription());
    // On Linux Qt reads out a combo box's current text as its name and takes its label from the
    // label that has it as buddy; the name property serves other bridges.
    ComboBox1.setAccessibleName(QStringLiteral("Mode"));
    ComboBox1.setAccessibleDescription(
        QStringLiteral("The mode: what a click in the window does. Start Pointer places the "
                       "start, End Pointer the end, and in Line a drag with the left button "
                       "draws a wall"));
    Button1.setAccessibleName(Button1.text());
    Button1.setAccessibleDescription(SearchDescription());
    // The caption is about the mode box, in Chinese; the description says it in English. With no
    // '&' in it, the buddy adds no shortcut.
    Label1.setBuddy(&ComboBox1);
    Label1.setAccessibleName(Label1.text());
    Label1.setAccessibleDescription(
        QStringLiteral("When the mode is Line, draw obstacles on the form"));
}

void TForm1::ReserveControlAreas() {
    // A press on a control is that control's, as are the moves and the release after it. Qt
    // would pass what a control leaves unhandled (everything, for the label) on to the form.
    for (QWidget* Control : {static_cast<QWidget*>(&Label1), static_cast<QWidget*>(&ComboBox1),
                             static_cast<QWidget*>(&Button1)}) {
        Control->setAttribute(Qt::WA_NoMousePropagation);
    }
}

void TForm1::SetUpPicture() {
    Surface = FreshPicture(Surface.ClientSize(), Surface.ScrollOffset());
}

TForm1::~TForm1() {
    FormDestroy(nullptr);
}

void TForm1::RecordedSearch() {
    UndoHistory.RunSearch(Recorder);
    if (ReplayWindow || CompareWindow) {
        // After the click, so that the replay's own work is never part of it.
        QTimer::singleShot(0, &Replays, [this] { ClickRecorded(); });
    }
}

void TForm1::ClickRecorded() {
    if ((ReplayWindow && ReplayWindow->isVisible()) ||
        (CompareWindow && CompareWindow->isVisible())) {
        Replays.Load();
    } else {
        Replays.Drop(); // its picture goes now; the next window opened takes the new click
    }
}

TSceneState TForm1::SceneState() const {
    return {{ptStart, ptEnd, Surface.Brush.Color},
            ComboBox1ItemIndex(),
            Surface.ClientSize(),
            Surface.ScrollOffset()};
}

TClientArea TForm1::TakeScene(const TOpenedScene& Scene, TClientArea Asked, TSceneSource Source) {
    TClientArea Taken;
    const auto Kind =
        Source == TSceneSource::Clipboard ? THistory::TStepKind::Paste : THistory::TStepKind::Open;
    UndoHistory.Run(Kind, [&] {
        TakeSceneFields(Scene, Asked);
        Taken = {Surface.ClientSize(), Surface.ScrollOffset()};
    });
    // The replay and the comparison then say where marks they cannot replay come from.
    Replays.SetOpenedMarks(bHoldsSearchMarks(Scene));
    return Taken;
}

void TForm1::TakeSceneFields(const TOpenedScene& Scene, TClientArea Asked) {
    viewport()->update();
    // As Ctrl+N: a hold in progress stays ended until every button is up.
    bHoldEnded = QGuiApplication::mouseButtons() != Qt::NoButton;
    ptStart = {};
    ptEnd = {};
    ptLast = {};
    FormCreate(nullptr);
    if (Scene.State) {
        ptStart = Scene.State->ptStart;
        ptEnd = Scene.State->ptEnd;
        const int Mode = Scene.State->ModeIndex;
        if (Mode > FormLayout::NoMode && Mode < ComboBox1.count()) {
            ComboBox1.setCurrentIndex(Mode);
            ComboBox1.setEditText(ComboBox1.itemText(Mode));
        } else {
            ComboBox1.setEditText({}); // no item selected
        }
    }

    FitClientArea(Asked.Size);
    horizontalScrollBar()->setValue(Asked.ScrollOffset.x());
    verticalScrollBar()->setValue(Asked.ScrollOffset.y());
    // Made once the window has its size and offset, so that the picture grows no further than
    // they need, not to sizes passed on the way.
    Surface = OpenedSurface(Scene, {Surface.ClientSize(), Surface.ScrollOffset()});
}

QSize TForm1::AvailableClientSize() const {
    const QScreen* Screen = screen();
    if (!Screen) {
        return viewport()->size();
    }
    const QSize Frame = frameGeometry().size() - geometry().size();
    return (Screen->availableGeometry().size() - Frame).expandedTo({1, 1});
}

QSize TForm1::SmallestClientSize() const {
    return {verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height()};
}

// The scroll bars show where the client area is smaller than the controls' extent. Shown, a bar
// would stay: the client area it leaves is smaller than the extent. So the bars are set for the
// new client area first.
void TForm1::FitClientArea(QSize Client) {
    const QSize Extent = ControlsExtent();
    const QSize Bars(
        Client.height() < Extent.height() ? verticalScrollBar()->sizeHint().width() : 0,
        Client.width() < Extent.width() ? horizontalScrollBar()->sizeHint().height() : 0);
    FitScrollBars(Client);
    resize(Client + Bars);
    if (const QScreen* Screen = screen()) {
        // A window opened at its old place would reach beyond the desktop's right or bottom edge
        // by as much as it grew: that part of the drawing field would not show.
        const QRect Desktop = Screen->availableGeometry();
        const QRect Frame = frameGeometry();
        const QPoint Inside(
            std::max(Desktop.left(), std::min(Frame.left(), Desktop.right() + 1 - Frame.width())),
            std::max(Desktop.top(), std::min(Frame.top(), Desktop.bottom() + 1 - Frame.height())));
        if (Inside != Frame.topLeft()) {
            move(Inside);
        }
    }
}

void TForm1::ShowMessage(const QString& Text) {
    QMessageBox Box(QMessageBox::Warning, QGuiApplication::applicationName(), Text, QMessageBox::Ok,
                    this);
    Box.setTextFormat(Qt::PlainText); // a file name as it stands, even if it looks like markup
    Box.exec();
}

QString TForm1::AskSaveFileName(const TFileQuestion& Question) {
    QFileDialog Dialog(this, Question.Title, Question.Folder, Question.Filter);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setDefaultSuffix(Question.DefaultSuffix);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return Dialog.selectedFiles().front();
}

QString TForm1::AskOpenFileName(const TFileQuestion& Question) {
    QFileDialog Dialog(this, Question.Title, Question.Folder, Question.Filter);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setDefaultSuffix(Question.DefaultSuffix);
    Dialog.setFileMode(QFileDialog::ExistingFile);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return Dialog.selectedFiles().front();
}

void TForm1::dragEnterEvent(QDragEnterEvent* Event) {
    if (TSceneDocument::bTakesDrag(Event->mimeData())) {
        Event->acceptProposedAction();
    }
}

void TForm1::dragMoveEvent(QDragMoveEvent* Event) {
    if (TSceneDocument::bTakesDrag(Event->mimeData())) {
        Event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* Event) {
    if (SceneDocument.Drop(Event->mimeData())) {
        Event->acceptProposedAction();
    }
}

void TForm1::OpenReplay() {
    if (!ReplayWindow) {
        ReplayWindow = std::make_unique<TReplayWindow>(Replays);
        connect(ReplayWindow.get(), &TReplayWindow::CompareRequested, this,
                [this] { Deliver([this] { OpenCompare(); }); });
        connect(ReplayWindow.get(), &TStepWindow::KeysRequested, this,
                [this] { Deliver([this] { ShowKeys(); }); });
    }
    ReplayWindow->Open();
}

void TForm1::PractiseOn(const QString& FileName) {
    if (OpenFile(FileName)) {
        RecordedSearch();
        OpenPractice();
    }
}

void TForm1::OpenPractice() {
    OpenReplay();
    ReplayWindow->PractiseFromStart();
}

void TForm1::Undo() {
    viewport()->update();
    UndoHistory.Undo();
}

void TForm1::Redo() {
    viewport()->update();
    UndoHistory.Redo();
}

void TForm1::OpenCompare() {
    if (!CompareWindow) {
        CompareWindow = std::make_unique<TCompareWindow>(Replays);
        connect(CompareWindow.get(), &TStepWindow::KeysRequested, this,
                [this] { Deliver([this] { ShowKeys(); }); });
    }
    CompareWindow->Open();
}

void TForm1::ShowKeys() {
    if (!KeysWindow) {
        KeysWindow = std::make_unique<TKeysWindow>();
    }
    KeysWindow->Open();
}

int TForm1::ComboBox1ItemIndex() const {
    const QString Text = ComboBox1.currentText();
    if (Text.isEmpty()) {
        return FormLayout::NoMode;
    }
    for (int i = 0; i < ComboBox1.count(); ++i) {
        if (ComboBox1.itemText(i).startsWith(Text, Qt::CaseInsensitive)) {
            return i;
        }
    }
    return FormLayout::NoMode;
}

void TForm1::FormCreate(TObject* /*Sender*/) {
    iLineState = 3;
    OpenList.clear();
    ClosedList.clear();
}

void TForm1::FormDestroy(TObject* /*Sender*/) {
    OpenList = {};
    ClosedList = {};
}

void TForm1::FormMouseDown(TMouseButton Button, int X, int Y) {
    switch (ComboBox1ItemIndex()) {
    case FormLayout::StartPointer:
        ptStart = PlaceMarker(Surface, X, Y, clBlack);
        break;
    case FormLayout::EndPointer:
        ptEnd = PlaceMarker(Surface, X, Y, clYellow);
        break;
    case FormLayout::Line:
        if (Button == mbLeft) {
            iLineState = 0;
        }
        break;
    default:
        break;
    }
}

void TForm1::FormMouseMove(int X, int Y) {
    Surface.MoveTo(ptLast.X, ptLast.Y);
    const int SX = iFixPoint(X);
    const int SY = iFixPoint(Y);
    if (iLineState == 0) {
        Surface.LineTo(SX, SY);
    }
    ptLast = {SX, SY};
}

void TForm1::FormMouseUp(TMouseButton Button, int /*X*/, int /*Y*/) {
    if (Button == mbLeft) {
        iLineState = 3;
    }
}

void TForm1::StartOver() {
    StartAfresh(THistory::TStepKind::StartOver, [this] { SetUpPicture(); });
}

void TForm1::DrawMaze() {
    std::uint32_t Seed = QRandomGenerator::global()->generate();
    while (Seed == LastMazeSeed) {
        Seed = QRandomGenerator::global()->generate();
    }
    const QSize Size = Surface.ClientSize();
    const QPoint Offset = Surface.ScrollOffset();
    const std::optional<TMaze> Maze = MakeMaze(Size, Offset, Seed);
    if (!Maze) {
        ShowMessage(QStringLiteral("No maze fits the drawing field at this window size: make the "
                                   "window larger for one."));
        return;
    }
    StartAfresh(THistory::TStepKind::Maze, [this, &Maze] {
        Surface = Maze->Picture;
        ptStart = Maze->Fields.ptStart;
        ptEnd = Maze->Fields.ptEnd;
    });
    LastMazeSeed = Seed;
    SayMazeSeed(Seed, Size, Offset);
}

// Everything a fresh start sets, by the code that sets it there; the points start at (0, 0)
// as their declarations give them.
void TForm1::StartAfresh(THistory::TStepKind Kind, const std::function<void()>& TakePicture) {
    viewport()->update();
    bHoldEnded = QGuiApplication::mouseButtons() != Qt::NoButton;
    UndoHistory.Run(Kind, [this, &TakePicture] {
        ptStart = {};
        ptEnd = {};
        ptLast = {};
        FormCreate(nullptr);
        TakePicture();
    });
    Replays.SetOpenedMarks(false);
}

void TForm1::SayMazeSeed(std::uint32_t Seed, QSize ClientSize, QPoint ScrollOffset) {
    const QString Note = MazeSeedNote(Seed, ClientSize, ScrollOffset);
    viewport()->setAccessibleDescription(DrawingFieldDescription() + QLatin1Char(' ') + Note);
    Button1.setToolTip(SearchToolTip() + QLatin1Char('\n') + Note);
}

bool TForm1::bOverControl(QPoint P) const {
    return Label1.geometry().contains(P) || ComboBox1.geometry().contains(P) ||
           Button1.geometry().contains(P);
}

// Qt holds the pointer after a press of any button, but only the left button holds it here: with
// it up, a move reaches the form only over the drawing field itself, neither outside the client
// area nor over a control.
bool TForm1::bMoveReachesForm(QPoint P, bool bLeftHeld) const {
    return bLeftHeld || (viewport()->rect().contains(P) && !bOverControl(P));
}

void TForm1::Deliver(const std::function<void()>& Handler) {
    try {
        Handler();
    } catch (const std::exception& Error) {
        TApplication::ShowException(Error);
    }
}

// Each handler asks for the repaint before its work, so that what it drew shows even if it
// fails halfway.
void TForm1::mousePressEvent(QMouseEvent* Event) {
    Deliver([this, Event] {
        if (const auto Button = ButtonOf(Event->button())) {
            const QPoint P = Event->position().toPoint();
            viewport()->update();
            // A marker is a step; a stroke is one from its press to its release.
            UndoHistory.Press([&] { FormMouseDown(*Button, P.x(), P.y()); });
        }
        FieldButtons = Event->buttons();
        // A left press holds the pointer anew, whatever else is still down.
        if (Event->button() == Qt::LeftButton) {
            bHoldEnded = false;
        }
    });
}

// The second press of a double click is an ordinary press.
void TForm1::mouseDoubleClickEvent(QMouseEvent* Event) {
    mousePressEvent(Event);
}

void TForm1::mouseMoveEvent(QMouseEvent* Event) {
    Deliver([this, Event] {
        const QPoint P = Event->position().toPoint();
        FieldButtons &= Event->buttons();
        const bool bLeftHeld = (Event->buttons() & Qt::LeftButton) && !bHoldEnded;
        // A stroke without the left button held lost its release (the hold was taken away): end
        // it as that release would have.
        if (iLineState == 0 && !bLeftHeld) {
            FormMouseUp(mbLeft, P.x(), P.y());
            UndoHistory.EndStroke();
        }
        if (!bMoveReachesForm(P, bLeftHeld)) {
            return;
        }
        if (iLineState == 0) {
            viewport()->update();
        }
        FormMouseMove(P.x(), P.y());
    });
}

void TForm1::mouseReleaseEvent(QMouseEvent* Event) {
    Deliver([this, Event] {
        if (const auto Button = ButtonOf(Event->button())) {
            const QPoint P = Event->position().toPoint();
            FormMouseUp(*Button, P.x(), P.y());
            if (iLineState != 0) {
                UndoHistory.EndStroke();
            }
        }
        FieldButtons = Event->buttons();
        if (Event->buttons() == Qt::NoButton) {
            bHoldEnded = false;
        }
    });
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
    // Selected before the box's own handling, which keeps a selection on every focus but a
    // click's: typing a mode at start-up then replaces the text instead of adding to it.
    if (Watched == &ComboBox1 && Event->type() == QEvent::FocusIn && !bModeBoxFocused) {
        bModeBoxFocused = true;
        ComboBox1.lineEdit()->selectAll();
    }
    // Left unaccepted, the override lets the window's shortcut have the key.
    if (Watched == &ComboBox1 && Event->type() == QEvent::ShortcutOverride &&
        bPictureKey(*static_cast<QKeyEvent*>(Event))) {
        Event->ignore();
        return true;
    }
    if (Event->type() != QEvent::KeyPress) {
        return QAbstractScrollArea::eventFilter(Watched, Event);
    }
    const auto* Key = static_cast<QKeyEvent*>(Event);
    // Outside a dialog a push button lets Return and Enter pass; a held key presses it once.
    if (Watched == &Button1 && (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) &&
        !Key->isAutoRepeat()) {
        Button1.click();
        return true;
    }
    // Alt+Down opens the list and Ctrl+Up and Ctrl+Down complete; the plain keys step the mode.
    const bool bPlain = (Key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (Watched == &ComboBox1 && bPlain) {
        switch (Key->key()) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            StepMode(-1);
            return true;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            StepMode(1);
            return true;
        default:
            break;
        }
    }
    return QAbstractScrollArea::eventFilter(Watched, Event);
}

// The box's own current item does not follow typed text, so the step starts from the item the
// text selects, the one the mode reads.
void TForm1::StepMode(int Step) {
    const int From = ComboBox1ItemIndex();
    const int To = From == FormLayout::NoMode ? FormLayout::StartPointer
                                              : std::clamp(From + Step, 0, ComboBox1.count() - 1);
    if (To != From) {
        ComboBox1.setCurrentIndex(To);
        ComboBox1.setEditText(ComboBox1.itemText(To));
    }
}

void TForm1::paintEvent(QPaintEvent* Event) {
    QPainter Painter(viewport());
    const QRect Dirty = Event->rect();
    Painter.drawImage(Dirty.topLeft(), Surface.Picture(), Dirty.translated(Surface.ScrollOffset()));
}

void TForm1::resizeEvent(QResizeEvent* /*Event*/) {
    // Scroll bars first: a grown window may take the scroll offset back, and the picture must
    // only grow to cover the client area at the offset it ends up with.
    UpdateScrollBars();
    UndoHistory.SetClientSize(viewport()->size());
}

void TForm1::UpdateScrollBars() {
    FitScrollBars(viewport()->size());
}

void TForm1::FitScrollBars(QSize Client) {
    const QSize Extent = ControlsExtent();
    horizontalScrollBar()->setRange(0, std::max(0, Extent.width() - Client.width()));
    horizontalScrollBar()->setPageStep(Client.width());
    verticalScrollBar()->setRange(0, std::max(0, Extent.height() - Client.height()));
    verticalScrollBar()->setPageStep(Client.height());
}

void TForm1::scrollContentsBy(int /*dX*/, int /*dY*/) {
    const QPoint Offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    UndoHistory.SetScrollOffset(Offset);
    Label1.move(Label1Rect.topLeft() - Offset);
    ComboBox1.move(ComboBox1Rect.topLeft() - Offset);
    Button1.move(Button1Rect.topLeft() - Offset);
    viewport()->update();
}

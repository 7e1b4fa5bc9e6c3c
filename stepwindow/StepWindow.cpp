#include "StepWindow.h"

#include "StepWindowAccessible.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <algorithm>

TStepWindow::TStepWindow(TSharedReplay& Replays, TStepBar::TWindow Served, TKeyWindow Keys,
                         const QString& FirstTip, const QString& LastTip, bool bRepeatSpace,
                         TFitAt FitAt)
    : Replays(Replays)
    , Steps(Served, Keys, FirstTip, LastTip)
    , KeyWindow(Keys)
    , bRepeatSpace(bRepeatSpace)
    , FitIndex(FitAt == TFitAt::First ? 0 : 3)
    , FirstFactor(FitAt == TFitAt::First ? 1 : 0) {
    QStringList Choices{QStringLiteral("1x"), QStringLiteral("2x"), QStringLiteral("4x")};
    Choices.insert(FitIndex, QStringLiteral("fit"));
    ZoomBox.addItems(Choices);
    ZoomBox.setAccessibleName(QStringLiteral("Zoom"));
    connect(&ZoomBox, &QComboBox::currentIndexChanged, this, [this] { ApplyZoom(); });
    InstallStepWindowAccessibility();
    // What the window says while it shows no search depends on the picture last opened.
    connect(&Replays, &TSharedReplay::OpenedMarksChanged, this,
            [Refresh = std::move(Served.Refresh)] { Refresh(); });
}

void TStepWindow::Open() {
    Replays.Load(); // a new click comes to this window through Loaded
    Opening();
    const bool bShowing = !isVisible();
    if (bShowing) {
        FitScreen(); // what the frame takes is known only once the window is shown
    }
    show();
    if (bShowing) {
        FitScreen();
        bPlaced = true;
    }
    Opened();
    raise();
    activateWindow();
}

void TStepWindow::SetWantedSize(QSize Wanted) {
    WantedSize = Wanted;
}

void TStepWindow::FitScreen() {
    const QScreen* Screen = screen();
    // Opened again, it keeps the size the user gave it, as far as the screen holds it.
    const QSize Asked = bPlaced ? size() : WantedSize;
    if (!Screen) {
        resize(Asked);
        return;
    }
    const QRect Room = Screen->availableGeometry();
    const QSize Frame = frameGeometry().size() - geometry().size();
    resize(Asked.boundedTo(Room.size() - Frame).expandedTo(minimumSizeHint()));
    // Kept inside the room by its right and bottom edges first, so that a window larger than the
    // room shows its top-left corner, where the title and the picture begin.
    QRect Placed = frameGeometry();
    Placed.moveRight(std::min(Placed.right(), Room.right()));
    Placed.moveBottom(std::min(Placed.bottom(), Room.bottom()));
    Placed.moveLeft(std::max(Placed.left(), Room.left()));
    Placed.moveTop(std::max(Placed.top(), Room.top()));
    if (Placed.topLeft() != frameGeometry().topLeft()) {
        move(Placed.topLeft());
    }
}

void TStepWindow::AddZoomBox(QBoxLayout& Row) {
    auto* Caption = new QLabel(QStringLiteral("&Zoom:"));
    Caption->setBuddy(&ZoomBox);
    Row.addWidget(Caption);
    Row.addWidget(&ZoomBox);
}

void TStepWindow::AddPicture(QScrollArea& Area, TReplayView& View) {
    Pictures.emplace_back(&Area, &View);
}

void TStepWindow::ApplyZoom() {
    if (!bShowsSearch()) {
        return;
    }
    static constexpr double Factors[] = {1, 2, 4};
    const int Index = ZoomBox.currentIndex();
    const int Factor = Index - FirstFactor;
    // Fitted, a picture never needs its scroll bars, and showing one would shrink the room it fits.
    const Qt::ScrollBarPolicy Bars =
        Index == FitIndex ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    for (const auto& [Area, View] : Pictures) {
        Area->setHorizontalScrollBarPolicy(Bars);
        Area->setVerticalScrollBarPolicy(Bars);
        const QRect Part = View->ShownPart();
        if (Factor >= 0 && Factor < 3) {
            View->SetZoom(Factors[Factor]);
        } else if (!Part.isEmpty()) {
            const QSize Room = Area->viewport()->size();
            View->SetZoom(
                std::max(0.05, std::min(static_cast<double>(Room.width()) / Part.width(),
                                        static_cast<double>(Room.height()) / Part.height())));
        }
    }
}

void TStepWindow::AddKeyButton(QPushButton& Button, TKeyAction Action, const QString& Tip) {
    Button.setToolTip(TStepBar::TipWithKey(Tip, KeyWindow, Action));
    KeyButtons.emplace_back(Action, &Button);
}

void TStepWindow::HearControls() {
    // The step keys reach the window from every control, before the control can keep them: a
    // shortcut would lose them to the speed box's text and a text's cursor. The zoom box's open
    // list is a window of its own and keeps its keys. The picture areas' viewports are among the
    // controls, so that a fitted picture hears of its new size.
    installEventFilter(this);
    for (QWidget* Part : findChildren<QWidget*>()) {
        if (Part->window() == this) {
            Part->installEventFilter(this);
        }
    }
}

bool TStepWindow::bTakeTableKey(QEvent& Event) {
    if (Event.type() != QEvent::ShortcutOverride && Event.type() != QEvent::KeyPress) {
        return false;
    }
    const TKeyRow* const Row = KeyRowFor(KeyWindow, static_cast<const QKeyEvent&>(Event));
    if (!Row) {
        return false;
    }
    QPushButton* Button = nullptr; // none for the Keys window's key, which asks for the window
    if (Row->Action != TKeyAction::ShowKeys) {
        const auto Held =
            std::find_if(KeyButtons.begin(), KeyButtons.end(),
                         [Row](const auto& Kept) { return Kept.first == Row->Action; });
        if (Held == KeyButtons.end()) {
            return false;
        }
        Button = Held->second;
    }
    // Claimed as a shortcut, so that the key comes as a key press; a held key acts once.
    Event.accept();
    if (Event.type() == QEvent::KeyPress && !static_cast<const QKeyEvent&>(Event).isAutoRepeat()) {
        if (Button) {
            Button->click();
        } else {
            emit KeysRequested();
        }
    }
    return true;
}

bool TStepWindow::eventFilter(QObject* Watched, QEvent* Event) {
    if (Steps.TakeKey(*Event, bRepeatSpace) || bTakeTableKey(*Event)) {
        return true;
    }
    // "fit" follows the room each picture gets as the window's layout settles and resizes.
    if (Event->type() == QEvent::Resize && ZoomBox.currentIndex() == FitIndex &&
        std::any_of(Pictures.begin(), Pictures.end(), [Watched](const auto& Picture) {
            return Watched == Picture.first->viewport();
        })) {
        ApplyZoom();
    }
    return QWidget::eventFilter(Watched, Event);
}

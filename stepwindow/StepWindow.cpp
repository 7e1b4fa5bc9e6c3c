#include "StepWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QStringList>
#include <algorithm>

TStepWindow::TStepWindow(TSharedReplay& Replays, TStepBar::TWindow Served, TKeyWindow Keys,
                         const QString& FirstTip, const QString& LastTip, bool bRepeatSpace,
                         TFitAt FitAt)
    : Replays(Replays)
    , Steps(std::move(Served), Keys, FirstTip, LastTip)
    , KeyWindow(Keys)
    , bRepeatSpace(bRepeatSpace)
    , FitIndex(FitAt == TFitAt::First ? 0 : 3)
    , FirstFactor(FitAt == TFitAt::First ? 1 : 0) {
    QStringList Choices{QStringLiteral("1x"), QStringLiteral("2x"), QStringLiteral("4x")};
    Choices.insert(FitIndex, QStringLiteral("fit"));
    ZoomBox.addItems(Choices);
    ZoomBox.setAccessibleName(QStringLiteral("Zoom"));
    connect(&ZoomBox, &QComboBox::currentIndexChanged, this, [this] { ApplyZoom(); });
}

void TStepWindow::Open() {
    Replays.Load(); // a new click comes to this window through Loaded
    Opening();
    show();
    Opened();
    raise();
    activateWindow();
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

QPushButton* TStepWindow::KeyButtonFor(const QEvent& Event) const {
    if (Event.type() != QEvent::ShortcutOverride && Event.type() != QEvent::KeyPress) {
        return nullptr;
    }
    const TKeyRow* Row = KeyRowFor(KeyWindow, static_cast<const QKeyEvent&>(Event));
    for (const auto& [Action, Button] : KeyButtons) {
        if (Row && Row->Action == Action) {
            return Button;
        }
    }
    return nullptr;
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

bool TStepWindow::eventFilter(QObject* Watched, QEvent* Event) {
    if (Steps.TakeKey(*Event, bRepeatSpace)) {
        return true;
    }
    if (QPushButton* Button = KeyButtonFor(*Event)) {
        // Claimed as a shortcut, so that the key comes as a key press, which presses the button
        // once however long it is held.
        Event->accept();
        if (Event->type() == QEvent::KeyPress &&
            !static_cast<const QKeyEvent*>(Event)->isAutoRepeat()) {
            Button->click();
        }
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

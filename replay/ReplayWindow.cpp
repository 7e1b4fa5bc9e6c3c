#include "ReplayWindow.h"

#include "ReplayAccessible.h"
#include "StepText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QLabel* Caption(const QString& Text, QWidget* Buddy) {
    auto* Label = new QLabel(Text);
    Label->setBuddy(Buddy);
    return Label;
}

} // namespace

TReplayWindow::TReplayWindow(TSharedReplay& Replays)
    : Replays(Replays) {
    DefineWindow();
    connect(&Replays, &TSharedReplay::Leaving, this, [this] {
        Player.stop();
        PictureView.SetPicture(nullptr, {});
        Adopted = nullptr;
        Refresh();
    });
    connect(&Replays, &TSharedReplay::Loaded, this, [this] {
        Player.stop();
        Adopt();
    });
    // A move from another window shows here when this one is next seen.
    connect(&Replays, &TSharedReplay::Moved, this, [this] {
        if (isVisible()) {
            Refresh();
        }
    });
    Adopt();
}

void TReplayWindow::DefineWindow() {
    setWindowTitle(QStringLiteral("Search replay"));
    InstallReplayAccessibility();
    // The main window's closing ends the program whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    MakeControls();
    MakeTables();
    LayOut();
    ConnectControls();
    AddStepKeys();

    // Room for the picture at 1x beside the lists, within the screen.
    const QSize Room = screen() ? screen()->availableGeometry().size() * 9 / 10 : QSize(1100, 720);
    resize(QSize(1200, 760).boundedTo(Room));
}

void TReplayWindow::MakeControls() {
    PictureArea.setWidget(&PictureView);
    PictureArea.setWidgetResizable(false);
    PictureArea.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PictureArea.setAccessibleName(QStringLiteral("Replay picture"));
    PictureView.setAccessibleName(QStringLiteral("Picture at this step"));
    PictureView.setAccessibleDescription(
        QStringLiteral("The search's picture at the step shown; an outline marks the point taken "
                       "and the points of the selected list rows"));

    StepSlider.setAccessibleName(QStringLiteral("Step"));
    StepSlider.setPageStep(10);
    Speed.setRange(1, 60);
    Speed.setValue(5);
    Speed.setSuffix(QStringLiteral(" passes a second"));
    Speed.setAccessibleName(QStringLiteral("Speed"));
    ZoomBox.addItems(
        {QStringLiteral("1x"), QStringLiteral("2x"), QStringLiteral("4x"), QStringLiteral("fit")});
    ZoomBox.setAccessibleName(QStringLiteral("Zoom"));
    ExplanationText.setReadOnly(true);
    ExplanationText.setAccessibleName(QStringLiteral("Explanation"));
    ExplanationText.setAccessibleDescription(
        QStringLiteral("What the search did at the step shown"));
    PointerLabel.setWordWrap(true);
    PointerLabel.setTextInteractionFlags(Qt::TextSelectableByMouse);
    PointerLabel.setAccessibleName(QStringLiteral("Point under the pointer"));
    FirstButton.setAccessibleName(FirstButton.text());
    FirstButton.setToolTip(QStringLiteral("The picture before the search (Home)"));
    PreviousButton.setAccessibleName(PreviousButton.text());
    PreviousButton.setToolTip(QStringLiteral("One pass back (Left)"));
    PlayButton.setAccessibleName(QStringLiteral("Play or pause"));
    PlayButton.setToolTip(QStringLiteral("Play or pause (Space)"));
    NextButton.setAccessibleName(NextButton.text());
    NextButton.setToolTip(QStringLiteral("One pass on (Right)"));
    LastButton.setAccessibleName(LastButton.text());
    LastButton.setToolTip(QStringLiteral("The finished search with its route (End)"));
    CompareButton.setAccessibleName(CompareButton.text());
    CompareButton.setToolTip(
        QStringLiteral("This search beside breadth-first, Dijkstra and A*, pass by pass (Ctrl+K "
                       "in the main window)"));
}

void TReplayWindow::MakeTables() {
    for (QTableView* Table : {&OpenView, &ClosedView}) {
        Table->setSelectionBehavior(QAbstractItemView::SelectRows);
        Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Table->horizontalHeader()->setStretchLastSection(true);
        Table->horizontalHeader()->setDefaultSectionSize(60);
        Table->verticalHeader()->setVisible(false);
    }
    OpenView.setModel(&OpenModel);
    OpenView.setAccessibleName(QStringLiteral("OpenList"));
    OpenView.setAccessibleDescription(
        QStringLiteral("The points waiting, from the back: the first row is taken next"));
    ClosedView.setModel(&ClosedModel);
    ClosedView.setAccessibleName(QStringLiteral("ClosedList"));
    ClosedView.setAccessibleDescription(
        QStringLiteral("The points taken, in order, each with the index it links back to"));
}

void TReplayWindow::LayOut() {
    auto* Controls = new QHBoxLayout;
    for (QPushButton* Button :
         {&FirstButton, &PreviousButton, &PlayButton, &NextButton, &LastButton}) {
        Controls->addWidget(Button);
    }
    Controls->addWidget(&StepSlider, 1);
    Controls->addWidget(&Speed);
    Controls->addWidget(Caption(QStringLiteral("&Zoom:"), &ZoomBox));
    Controls->addWidget(&ZoomBox);
    Controls->addWidget(&CompareButton);

    auto* Side = new QVBoxLayout;
    Side->addWidget(Caption(QStringLiteral("What happened:"), &ExplanationText));
    Side->addWidget(&ExplanationText, 2);
    Side->addWidget(&PointerLabel);
    Side->addWidget(Caption(QStringLiteral("OpenList, the next to be taken first:"), &OpenView));
    Side->addWidget(&OpenView, 2);
    Side->addWidget(Caption(QStringLiteral("ClosedList:"), &ClosedView));
    Side->addWidget(&ClosedView, 2);

    auto* Body = new QHBoxLayout;
    Body->addWidget(&PictureArea, 2);
    Body->addLayout(Side, 1);

    auto* Whole = new QVBoxLayout(this);
    Whole->addLayout(Body, 1);
    Whole->addLayout(Controls);
}

void TReplayWindow::ConnectControls() {
    connect(&FirstButton, &QPushButton::clicked, this, [this] { ShowStep(0); });
    connect(&PreviousButton, &QPushButton::clicked, this, [this] { StepBy(-1); });
    connect(&PlayButton, &QPushButton::clicked, this, [this] { TogglePlay(); });
    connect(&NextButton, &QPushButton::clicked, this, [this] { StepBy(1); });
    connect(&LastButton, &QPushButton::clicked, this,
            [this] { ShowStep(Adopted ? Adopted->LastStep() : 0); });
    connect(&CompareButton, &QPushButton::clicked, this, [this] { emit CompareRequested(); });
    connect(&StepSlider, &QSlider::valueChanged, this, [this](int Value) { ShowStep(Value); });
    connect(&Speed, &QSpinBox::valueChanged, this,
            [this](int PerSecond) { Player.setInterval(1000 / PerSecond); });
    connect(&ZoomBox, &QComboBox::currentIndexChanged, this, [this] { ApplyZoom(); });
    connect(&Player, &QTimer::timeout, this, [this] { PlayNext(); });
    Player.setInterval(1000 / Speed.value());
    for (QTableView* Table : {&OpenView, &ClosedView}) {
        connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { UpdateMarks(); });
    }

    connect(&PictureView, &TReplayView::PointerMoved, this, [this](QPoint Pixel) {
        Hovered = Adopted ? std::optional(Adopted->GridPointAt(Pixel)) : std::nullopt;
        UpdatePointerText();
    });
    connect(&PictureView, &TReplayView::PointerLeft, this, [this] {
        Hovered.reset();
        UpdatePointerText();
    });
}

void TReplayWindow::AddStepKeys() {
    // The step keys reach the window from every control, before the control can keep them: a
    // shortcut would lose them to the speed box's text and the explanation's cursor. The zoom
    // box's open list is a window of its own and keeps its keys. The picture area's viewport is
    // among the controls, so that a fitted picture hears of its new size.
    installEventFilter(this);
    for (QWidget* Part : findChildren<QWidget*>()) {
        if (Part->window() == this) {
            Part->installEventFilter(this);
        }
    }
}

QPushButton* TReplayWindow::StepButtonFor(const QKeyEvent& Key) {
    if ((Key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return nullptr;
    }
    switch (Key.key()) {
    case Qt::Key_Home:
        return &FirstButton;
    case Qt::Key_Left:
        return &PreviousButton;
    case Qt::Key_Space:
        return &PlayButton;
    case Qt::Key_Right:
        return &NextButton;
    case Qt::Key_End:
        return &LastButton;
    default:
        return nullptr;
    }
}

bool TReplayWindow::eventFilter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
    case QEvent::ShortcutOverride:
        // Claimed, so that the key comes as a key press, which the window takes below.
        if (StepButtonFor(*static_cast<QKeyEvent*>(Event))) {
            Event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (QPushButton* Button = StepButtonFor(*static_cast<QKeyEvent*>(Event))) {
            Button->click();
            return true;
        }
        break;
    case QEvent::Resize:
        if (Watched == PictureArea.viewport() && ZoomBox.currentIndex() == 3) {
            ApplyZoom();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TReplayWindow::Open() {
    Replays.Load(); // a new click comes to this window through Loaded
    Refresh();
    show();
    raise();
    activateWindow();
}

void TReplayWindow::Adopt() {
    Adopted = Replays.Replay();
    Hovered.reset(); // the pointer's point belongs to the picture it was over
    if (Adopted) {
        PictureView.SetPicture(&Adopted->Picture(), Adopted->WindowPart());
        ApplyZoom();
    }
    Refresh();
}

void TReplayWindow::ShowStep(long long Step) {
    if (!Adopted) {
        return;
    }
    Replays.Seek(Step);
    if (!isVisible()) {
        Refresh(); // a shown window was refreshed when told of the move
    }
}

void TReplayWindow::StepBy(long long Delta) {
    if (Adopted) {
        ShowStep(Adopted->Step() + Delta);
    }
}

void TReplayWindow::TogglePlay() {
    if (Player.isActive()) {
        Player.stop();
    } else if (Adopted) {
        if (Adopted->Step() == Adopted->LastStep()) {
            ShowStep(0);
        }
        Player.start();
    }
    Refresh();
}

void TReplayWindow::PlayNext() {
    if (!Adopted || Adopted->Step() >= Adopted->LastStep()) {
        Player.stop();
    } else {
        ShowStep(Adopted->Step() + 1);
        if (Adopted->Step() >= Adopted->LastStep()) {
            Player.stop(); // playing stops at the last step
        }
    }
    Refresh();
}

void TReplayWindow::ApplyZoom() {
    if (!Adopted) {
        return;
    }
    static constexpr double Factors[] = {1, 2, 4};
    const int Index = ZoomBox.currentIndex();
    // Fitted, the picture needs no scroll bars, and showing one would shrink the room it fits.
    const Qt::ScrollBarPolicy Bars = Index == 3 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    PictureArea.setHorizontalScrollBarPolicy(Bars);
    PictureArea.setVerticalScrollBarPolicy(Bars);
    if (Index >= 0 && Index < 3) {
        PictureView.SetZoom(Factors[Index]);
        return;
    }
    const QSize Room = PictureArea.viewport()->size();
    const QRect Part = Adopted->WindowPart();
    if (Part.isEmpty()) {
        return;
    }
    PictureView.SetZoom(
        std::max(0.05, std::min(static_cast<double>(Room.width()) / Part.width(),
                                static_cast<double>(Room.height()) / Part.height())));
}

void TReplayWindow::Refresh() {
    const bool bHas = Adopted != nullptr;
    for (QWidget* Control : std::initializer_list<QWidget*>{
             &FirstButton, &PreviousButton, &PlayButton, &NextButton, &LastButton, &StepSlider}) {
        Control->setEnabled(bHas);
    }
    PlayButton.setText(Player.isActive() ? QStringLiteral("Pause") : QStringLiteral("Play"));
    if (!bHas) {
        ExplanationText.setPlainText(
            QStringLiteral("Nothing has been searched yet: press Search in the main window, then "
                           "Ctrl+R."));
        OpenModel.SetReplay(nullptr);
        ClosedModel.SetReplay(nullptr);
        UpdateMarks();
        UpdatePointerText();
        return;
    }
    {
        const QSignalBlocker Quiet(StepSlider);
        StepSlider.setRange(0, static_cast<int>(std::min<long long>(Adopted->LastStep(), INT_MAX)));
        StepSlider.setValue(static_cast<int>(Adopted->Step()));
    }
    ExplanationText.setPlainText(StepExplanation(*Adopted));
    UpdatePointerText();

    OpenModel.SetReplay(Adopted);
    ClosedModel.SetReplay(Adopted);
    UpdateMarks();
    PictureView.update();
}

void TReplayWindow::UpdatePointerText() {
    if (!Adopted) {
        PointerLabel.clear();
    } else if (Hovered) {
        PointerLabel.setText(PointerText(*Adopted, *Hovered));
    } else {
        PointerLabel.setText(QStringLiteral(
            "Point at the picture to read a grid point and what the lists say of it."));
    }
}

void TReplayWindow::UpdateMarks() {
    std::vector<QPoint> Marks;
    if (Adopted) {
        if (Adopted->Step() >= 1 && Adopted->Step() <= Adopted->Passes() &&
            !Adopted->ClosedList().empty()) {
            const TPathNode& Taken = Adopted->ClosedList().back();
            Marks.push_back(Adopted->PictureOf({Taken.X, Taken.Y}));
        }
        const std::pair<const QTableView*, const TReplayListModel*> Tables[] = {
            {&OpenView, &OpenModel}, {&ClosedView, &ClosedModel}};
        for (const auto& [Table, Model] : Tables) {
            for (const QModelIndex& Row : Table->selectionModel()->selectedRows()) {
                if (const std::optional<TPoint> P = Model->PointOf(Row.row())) {
                    Marks.push_back(Adopted->PictureOf(*P));
                }
            }
        }
    }
    PictureView.SetMarks(std::move(Marks));
}

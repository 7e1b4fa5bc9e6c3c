#include "ReplayWindow.h"

#include "KeyTable.h"
#include "OutsideMarks.h"
#include "ReplayLegend.h"
#include "StepText.h"
#include "WallKeepingScale.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

QLabel* Caption(const QString& Text, QWidget* Buddy) {
    auto* Label = new QLabel(Text);
    Label->setBuddy(Buddy);
    return Label;
}

} // namespace

TReplayWindow::TReplayWindow(TSharedReplay& Replays)
    : TStepWindow(
          Replays,
          {[this] {
               return Adopted
                          ? std::optional(TStepBar::TPlace{Adopted->Step(), Adopted->LastStep()})
                          : std::nullopt;
           },
           [this](long long Step) { ShowStep(Step); }, [this] { Refresh(); }},
          TKeyWindow::Replay, QStringLiteral("The picture before the search"),
          QStringLiteral("The finished search with its route"),
          // A held Space here plays and pauses with every repeat, as a held button's click does.
          true, TFitAt::Last) {
    DefineWindow();
    connect(&Replays, &TSharedReplay::Leaving, this, [this] {
        Steps.Stop();
        PictureView.SetPicture(nullptr, {});
        Adopted = nullptr;
        StepZero = QImage();
        Refresh();
    });
    connect(&Replays, &TSharedReplay::Loaded, this, [this] {
        Steps.Stop();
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
    setWindowTitle(QString::fromUtf8(WindowTitle(TKeyWindow::Replay)));
    // The main window's closing ends the program whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    MakeControls();
    MakeTables();
    LayOut();
    ConnectControls();
    HearControls();

    // Room for the picture at 1x beside the lists.
    SetWantedSize({1200, 760});
}

void TReplayWindow::MakeControls() {
    PictureArea.setWidget(&PictureView);
    PictureArea.setWidgetResizable(false);
    PictureArea.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddPicture(PictureArea, PictureView);
    // Beyond the window the picture holds none of the search's drawing: its marks say it there.
    PictureView.SetOverlay([this](QPainter& Painter) {
        if (Adopted) {
            DrawListedOutside(Painter, *Adopted);
        }
    });
    PictureArea.setAccessibleName(QStringLiteral("Replay picture"));
    PictureView.setAccessibleName(QStringLiteral("Picture at this step"));
    PictureView.setAccessibleDescription(
        QStringLiteral("The search's picture at the step shown; an outline marks the point taken "
                       "and the points of the selected list rows"));

    ExplanationText.setReadOnly(true);
    ExplanationText.setAccessibleName(QStringLiteral("Explanation"));
    ExplanationText.setAccessibleDescription(
        QStringLiteral("What the search did at the step shown"));
    PointerLabel.setWordWrap(true);
    PointerLabel.setTextInteractionFlags(Qt::TextSelectableByMouse);
    PointerLabel.setAccessibleName(QStringLiteral("Point under the pointer"));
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
    ClosedView.setModel(&ClosedModel);
    for (QTableView* Table : {&OpenView, &ClosedView}) {
        // Each title whole: no column narrower than its title, nor the table than its columns.
        QHeaderView& Header = *Table->horizontalHeader();
        int Width = 2 * Table->frameWidth();
        for (int Column = 0; Column < Header.count(); ++Column) {
            const int Needed =
                std::max(Header.defaultSectionSize(), Header.sectionSizeHint(Column));
            if (Header.sectionSize(Column) < Needed) {
                Header.resizeSection(Column, Needed);
            }
            Width += Needed;
        }
        Table->setMinimumWidth(Width + Table->verticalScrollBar()->sizeHint().width());
    }
    OpenView.setAccessibleName(QStringLiteral("OpenList"));
    OpenView.setAccessibleDescription(
        QStringLiteral("The points waiting, from the back: the first row is taken next"));
    ClosedView.setAccessibleName(QStringLiteral("ClosedList"));
    ClosedView.setAccessibleDescription(
        QStringLiteral("The points taken, in order, each with the index it links back to"));
}

void TReplayWindow::LayOut() {
    // The slider has a row of its own with the step buttons, so that it keeps its length on a
    // narrow screen.
    auto* Controls = new QHBoxLayout;
    Steps.AddButtonsAndSlider(*Controls);
    auto* Settings = new QHBoxLayout;
    Settings->addWidget(&Steps.SpeedBox());
    AddZoomBox(*Settings);
    Settings->addStretch(1);
    Settings->addWidget(&CompareButton);

    auto* Picture = new QVBoxLayout;
    Picture->addWidget(&PictureArea, 1);
    Picture->addWidget(&Legend);

    auto* Side = new QVBoxLayout;
    Side->addWidget(Caption(QStringLiteral("What happened:"), &ExplanationText));
    Side->addWidget(&ExplanationText, 2);
    Side->addWidget(&PointerLabel);
    Side->addWidget(Caption(QStringLiteral("OpenList, the next to be taken first:"), &OpenView));
    Side->addWidget(&OpenView, 2);
    Side->addWidget(Caption(QStringLiteral("ClosedList:"), &ClosedView));
    Side->addWidget(&ClosedView, 2);

    auto* Body = new QHBoxLayout;
    Body->addLayout(Picture, 2);
    Body->addLayout(Side, 1);

    auto* Whole = new QVBoxLayout(this);
    Whole->addLayout(Body, 1);
    Whole->addLayout(Controls);
    Whole->addLayout(Settings);
}

void TReplayWindow::ConnectControls() {
    connect(&CompareButton, &QPushButton::clicked, this, [this] { emit CompareRequested(); });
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

void TReplayWindow::Adopt() {
    Adopted = Replays.Replay();
    Hovered.reset(); // the pointer's point belongs to the picture it was over
    if (Adopted) {
        StepZero = WallsOf(Adopted->StepZeroPicture());
        // Points listed outside the window are shown too, beyond the window's outline.
        const QRect Window = Adopted->WindowPart();
        PictureView.SetPicture(&Adopted->Picture(),
                               Adopted->bListedOutside() ? Adopted->ListedPart() : Window,
                               &StepZero, Window);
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

void TReplayWindow::Refresh() {
    Steps.Refresh();
    if (!Adopted) {
        ExplanationText.setPlainText(
            NothingReplayedText(Replays.bOpenedMarks(), QStringLiteral("Ctrl+R")));
        OpenModel.SetReplay(nullptr);
        ClosedModel.SetReplay(nullptr);
        UpdateMarks();
        UpdatePointerText();
        return;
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

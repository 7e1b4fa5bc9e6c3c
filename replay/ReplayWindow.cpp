/*
 * Shows a shared replay step by step: its picture, an explanation, and the open and closed lists,
 * with an optional practice round that asks about a pass before showing it. Moves go through
 * Replays, whose signals come back here, so a step made in another window takes the same path as
 * one made in this one. Adopt takes up a new replay, and Refresh rebuilds the shown state from
 * Adopted, Round and the buttons. Round and the picture view hold on to data of the replay, so
 * both must let go before it leaves.
 */
#include "ReplayWindow.h"

#include "KeyTable.h"
#include "OutsideMarks.h"
#include "ReplayLegend.h"
#include "StepText.h"
#include "SystemColors.h"
#include "WallKeepingScale.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// The label is made without a parent and gets its owner from the layout it is added to. The buddy
// link ties the caption to the control it names.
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
               // These callbacks read members that are constructed after the base class, so the
               // base may keep them but must not call them during its own construction.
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
        // Playing stops first, so that no timed step arrives while the replay is being let go.
        // Adopted must be null before Refresh, which then empties the models instead of reading
        // the old lists.
        Steps.Stop();
        Round.reset(); // it reads the replay that goes
        PictureView.SetPicture(nullptr, {});
        Adopted = nullptr;
        // Cleared only after the view was given no picture, because the view was handed this
        // image's address.
        StepZero = QImage();
        Refresh();
    });
    connect(&Replays, &TSharedReplay::Loaded, this, [this] {
        Steps.Stop();
        Adopt();
    });
    // A move from another window shows here when this one is next seen; the round hears of it
    // at once, as a jump.
    connect(&Replays, &TSharedReplay::Moved, this, [this] {
        if (Round) {
            Round->Followed();
        }
        // A hidden window skips the work of rebuilding lists and text for steps that nobody sees.
        if (isVisible()) {
            Refresh();
        }
    });
    // A replay loaded before this window was made sent its signal too early to be heard here, so
    // it is picked up now.
    Adopt();
}

void TReplayWindow::DefineWindow() {
    setWindowTitle(QString::fromUtf8(WindowTitle(TKeyWindow::Replay)));
    // The main window's closing ends the program whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    // The order matters: ConnectControls needs the tables' selection models, which exist for these
    // models only once MakeTables has set them.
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
    // The view keeps its own size and the area scrolls over it. A resizable widget would be
    // stretched to the area instead of following the zoom.
    PictureArea.setWidgetResizable(false);
    PictureArea.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddPicture(PictureArea, PictureView);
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
    PredictButton.setCheckable(true);
    HintButton.setCheckable(true);
    for (QPushButton* Button : {&PredictButton, &ShowButton, &HintButton}) {
        Button->setAccessibleName(Button->text());
    }
    AddKeyButton(PredictButton, TKeyAction::Predict,
                 QStringLiteral("Practise: predict each pass, which point it takes and which it "
                                "links to, before it is shown"));
    AddKeyButton(ShowButton, TKeyAction::ShowAnswer,
                 QStringLiteral("Show the answer to the open question; it counts as missed"));
    AddKeyButton(HintButton, TKeyAction::Hint,
                 QStringLiteral("Show or hide each waiting point's squared distance to the end; "
                                "a hint used is counted"));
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
        // Tab leaves a table, so that the keyboard reaches every control.
        Table->setTabKeyNavigation(false);
    }
    // The models go in between the two loops because a header has no columns to measure before
    // then. OpenModel starts with its distance column, so the width found below has room for all
    // four columns.
    OpenView.setModel(&OpenModel);
    ClosedView.setModel(&ClosedModel);
    for (QTableView* Table : {&OpenView, &ClosedView}) {
        // Each title whole: no column narrower than its title, nor the table than its columns.
        QHeaderView& Header = *Table->horizontalHeader();
        int Width = 2 * Table->frameWidth();
        for (int Column = 0; Column < Header.count(); ++Column) {
            // With a default of 60 and titles needing 50, 40, 40 and 75, the sections become 60,
            // 60, 60 and 75. Their sum of 255, the frame and the scroll bar make the minimum
            // width.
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
    Settings->addWidget(&PredictButton);
    Settings->addWidget(&ShowButton);
    Settings->addWidget(&HintButton);
    Settings->addWidget(&CompareButton);

    auto* Picture = new QVBoxLayout;
    Picture->addWidget(&PictureArea, 1);
    Picture->addWidget(&Legend);

    auto* Side = new QVBoxLayout;
    Side->addWidget(Caption(QStringLiteral("What happened:"), &ExplanationText));
    Side->addWidget(&ExplanationText, 2);
    Side->addWidget(&PointerLabel);
    // Kept in a member and left empty here, because Refresh words it by whether a round is on.
    OpenCaption = Caption(QString(), &OpenView);
    Side->addWidget(OpenCaption);
    Side->addWidget(&OpenView, 2);
    Side->addWidget(Caption(QStringLiteral("ClosedList:"), &ClosedView));
    Side->addWidget(&ClosedView, 2);

    auto* Body = new QHBoxLayout;
    // The picture gets two parts of the spare width to the lists' one.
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
        // Hears of selections made by the user or by code, but a model reset clears the selection
        // silently, so Refresh calls UpdateMarks itself.
        connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { UpdateMarks(); });
    }

    connect(&PictureView, &TReplayView::PointerMoved, this, [this](QPoint Pixel) {
        // Kept as a grid point, not as text, so that Refresh can word it anew for another step
        // while the pointer rests.
        Hovered = Adopted ? std::optional(Adopted->GridPointAt(Pixel)) : std::nullopt;
        UpdatePointerText();
    });
    connect(&PictureView, &TReplayView::PointerLeft, this, [this] {
        Hovered.reset();
        UpdatePointerText();
    });

    connect(&PredictButton, &QPushButton::toggled, this,
            [this](bool bOn) { PractiseToggled(bOn); });
    connect(&ShowButton, &QPushButton::clicked, this, [this] {
        // With no question open there is nothing to show, and Answered must not run, as it reads
        // Round unchecked.
        if (Round && Round->Asking() != TQuestion::None) {
            Round->Show();
            Answered();
        }
    });
    connect(&HintButton, &QPushButton::toggled, this, [this](bool bOn) {
        // Without a round the button's state is still kept, and NewRound passes it on to the next
        // one.
        if (Round) {
            Round->SetHint(bOn);
        }
        Refresh();
    });
    connect(&PictureView, &TReplayView::Clicked, this, [this](QPoint Pixel) {
        if (Adopted) {
            AnswerWith(Adopted->GridPointAt(Pixel));
        }
    });
    // Lets a practice question come in the place of a forward step.
    Steps.SetForward([this] { return TakeForward(); });
    PictureView.SetOverlay([this](QPainter& Painter) {
        if (!Adopted) {
            return;
        }
        // Beyond the window the picture holds none of the search's drawing: its marks say it
        // there.
        DrawListedOutside(Painter, *Adopted);
        // The square of the point a settled question names, before its pass is shown.
        if (const std::optional<TPoint> Taken = Round ? Round->TakenShown() : std::nullopt) {
            // Pass() is the pass shown now, not the coming one, so PaintComingSquare lowers its
            // brush by one.
            PaintComingSquare(Painter, Adopted->PictureOf(*Taken), Adopted->Pass().Brush);
        }
    });
}

void TReplayWindow::PaintComingSquare(QPainter& Painter, QPoint At, TColor Brush) {
    // The brush the pass draws with: one below the last pass's, as the search lowers it.
    const auto Coming = static_cast<TColor>(static_cast<std::uint32_t>(Brush) - 1u);
    // A pen of width 0 is cosmetic: it stays one pixel wide whatever the painter's scale.
    Painter.setPen(QPen(QColor::fromRgb(ShownColor(clBlack)), 0));
    Painter.setBrush(QColor::fromRgb(ShownColor(Coming)));
    // The outline adds a pixel to the size at 1x: for a centre at x = 100 it runs from 90 to 109,
    // which is 20 pixels for a width of 19.
    Painter.drawRect(QRect(At.x() - 10, At.y() - 10, 19, 19));
}

void TReplayWindow::SetPractising(bool bOn) {
    // The button holds the practising state. A change of it emits toggled, which starts or ends
    // the round in PractiseToggled; setting the state it already has does nothing.
    PredictButton.setChecked(bOn);
}

void TReplayWindow::PractiseFromStart() {
    Steps.Stop();
    // Moves before the new round is made, so that the round begins on step 0 and does not hear of
    // this move as a jump.
    ShowStep(0);
    if (PredictButton.isChecked()) {
        // The button is already down, so SetPractising(true) would emit no signal and the old
        // round would go on. The round is therefore replaced here directly.
        NewRound();
        Refresh();
    } else {
        SetPractising(true);
    }
}

void TReplayWindow::PractiseToggled(bool /*bOn*/) {
    Steps.Stop();
    // The new state is read from the button, which has already changed when toggled is emitted.
    NewRound();
    Refresh();
}

void TReplayWindow::NewRound() {
    // Dropped first, so that no round is left when there is no replay or the button is up. The
    // rest of the window takes a non-null Round to mean practising, and a Round implies an
    // Adopted.
    Round.reset();
    if (Adopted && PredictButton.isChecked()) {
        Round = std::make_unique<TPractice>(*Adopted);
        Round->SetHint(HintButton.isChecked());
    }
}

bool TReplayWindow::TakeForward() {
    // True means that a question was opened and the step shown stays as it is. False means that
    // there is no round or that it had nothing to ask.
    if (!Round || !Round->AskNext()) {
        return false;
    }
    Refresh();
    return true;
}

void TReplayWindow::AnswerWith(TPoint P) {
    // Clicks on the picture also arrive outside practice or between questions, and are then
    // ignored.
    if (Round && Round->Asking() != TQuestion::None) {
        Round->Answer(P);
        Answered();
    }
}

void TReplayWindow::Answered() {
    // Callers have checked Round. Once the round says the asked pass is due, the replay moves on
    // to it; until then the step stays.
    if (Round->bDue()) {
        ShowStep(Round->AskedPass());
    }
    // Needed even without a move, since the answer changes the question, the reason and the
    // overlay.
    Refresh();
}

bool TReplayWindow::eventFilter(QObject* Watched, QEvent* Event) {
    // Only a key pressed while a question is open can be an answer; anything else goes to the base
    // class with its usual meaning.
    if (Event->type() == QEvent::KeyPress && Round && Round->Asking() != TQuestion::None) {
        const TKeyRow* Row = KeyRowFor(TKeyWindow::Replay, *static_cast<const QKeyEvent*>(Event));
        const bool bAnswerKey = Row && Row->Action == TKeyAction::AnswerRow;
        const std::pair<QTableView*, const TReplayListModel*> Tables[] = {
            {&OpenView, &OpenModel}, {&ClosedView, &ClosedModel}};
        for (const auto& [Table, Model] : Tables) {
            if (Watched == Table && bAnswerKey) {
                // With no current row the index is -1, for which PointOf gives none. The key is
                // still consumed, so that it does not act as some other command while a question
                // waits.
                if (const std::optional<TPoint> P = Model->PointOf(Table->currentIndex().row())) {
                    AnswerWith(*P);
                }
                return true;
            }
        }
    }
    return TStepWindow::eventFilter(Watched, Event);
}

QString TReplayWindow::PracticeText() const {
    QStringList Lines;
    // Needs both Round and Adopted. The open question comes first, then the reason for the last
    // answer, so after an answer the two can stand together.
    if (Round->Asking() != TQuestion::None) {
        Lines << Round->QuestionText();
    }
    if (!Round->LastReason().isEmpty()) {
        Lines << Round->LastReason();
    }
    if (Round->Asking() == TQuestion::None) {
        // The last step is tested before the pass count. With 12 passes and a last step of 13,
        // step 5 offers the next question, step 12 the route and the score, and step 13 shows the
        // score.
        if (Adopted->Step() == Adopted->LastStep()) {
            Lines << ScoreText(Round->Score());
        } else if (Adopted->Step() < Adopted->Passes()) {
            Lines << QStringLiteral("Practising: press Right or Next pass for the next question.");
        } else {
            Lines << QStringLiteral("Practising: press Right or Next pass for the route and the "
                                    "score.");
        }
    }
    return Lines.join(QLatin1Char('\n'));
}

void TReplayWindow::Adopt() {
    Adopted = Replays.Replay();
    Hovered.reset(); // the pointer's point belongs to the picture it was over
    NewRound();      // a new search begins a new round at its step 0
    if (Adopted) {
        // A member and not a local, because the view receives its address along with that of the
        // replay's picture.
        StepZero = WallsOf(Adopted->StepZeroPicture());
        // Points listed outside the window are shown too, beyond the window's outline.
        const QRect Window = Adopted->WindowPart();
        PictureView.SetPicture(&Adopted->Picture(),
                               Adopted->bListedOutside() ? Adopted->ListedPart() : Window,
                               &StepZero, Window);
        // Follows SetPicture, so that the zoom is worked out for the part now shown.
        ApplyZoom();
    }
    Refresh();
}

void TReplayWindow::ShowStep(long long Step) {
    if (!Adopted) {
        return;
    }
    // Seek makes Replays send Moved, and the handler in the constructor refreshes a visible
    // window, so refreshing here as well would do the work twice.
    Replays.Seek(Step);
    if (!isVisible()) {
        Refresh(); // a shown window was refreshed when told of the move
    }
}

void TReplayWindow::Refresh() {
    Steps.Refresh();
    // Comes before SetReplay below, whose reset puts the new columns and row order into effect.
    OpenModel.SetPractising(Round != nullptr, HintButton.isChecked());
    OpenCaption->setText(Round ? QStringLiteral("Waiting points (OpenList), in the order found:")
                               : QStringLiteral("OpenList, the next to be taken first:"));
    OpenView.setAccessibleDescription(
        Round ? QStringLiteral("The points waiting, in the order found; while a question is open, "
                               "choose one and press Return to answer")
              : QStringLiteral("The points waiting, from the back: the first row is taken next"));
    if (!Adopted) {
        // Nothing is loaded, so the models are emptied and the marks and pointer text brought into
        // line. Everything after this branch may use Adopted unchecked.
        ExplanationText.setPlainText(
            NothingReplayedText(Replays.bOpenedMarks(), QStringLiteral("Ctrl+R")));
        OpenModel.SetReplay(nullptr);
        ClosedModel.SetReplay(nullptr);
        UpdateMarks();
        UpdatePointerText();
        return;
    }
    if (Round) {
        ExplanationText.setPlainText(PracticeText() + QStringLiteral("\n\n") +
                                     StepExplanation(*Adopted, TTelling::Practising));
    } else {
        ExplanationText.setPlainText(StepExplanation(*Adopted));
    }
    UpdatePointerText();

    // Set again at each refresh although the pointer may be the same, because the lists behind it
    // change with the step and the views learn of that only through the reset.
    OpenModel.SetReplay(Adopted);
    ClosedModel.SetReplay(Adopted);
    // The resets above cleared the selected rows without a selectionChanged signal, so the old
    // outlines would stay without this call.
    UpdateMarks();
    // The overlay reads Round while painting, so a settled question needs a repaint even where the
    // picture itself is unchanged.
    PictureView.update();
}

void TReplayWindow::UpdatePointerText() {
    if (!Adopted) {
        PointerLabel.clear();
    } else if (Hovered) {
        // Practising has a text of its own, so a round that starts or ends must be followed by a
        // call here, which Refresh makes.
        PointerLabel.setText(Round ? PointStateText(*Adopted, *Hovered)
                                   : PointerText(*Adopted, *Hovered));
    } else {
        PointerLabel.setText(QStringLiteral(
            "Point at the picture to read a grid point and what the lists say of it."));
    }
}

void TReplayWindow::UpdateMarks() {
    std::vector<QPoint> Marks;
    if (Adopted) {
        // Step 0 precedes the first pass and steps above Passes() take no point, so neither has a
        // point to outline. In between, the last node of ClosedList is the one this step took.
        if (Adopted->Step() >= 1 && Adopted->Step() <= Adopted->Passes() &&
            !Adopted->ClosedList().empty()) {
            const TPathNode& Taken = Adopted->ClosedList().back();
            Marks.push_back(Adopted->PictureOf({Taken.X, Taken.Y}));
        }
        const std::pair<const QTableView*, const TReplayListModel*> Tables[] = {
            {&OpenView, &OpenModel}, {&ClosedView, &ClosedModel}};
        for (const auto& [Table, Model] : Tables) {
            // Rows selected in both tables are added, so a point chosen in each appears twice in
            // Marks.
            for (const QModelIndex& Row : Table->selectionModel()->selectedRows()) {
                if (const std::optional<TPoint> P = Model->PointOf(Row.row())) {
                    Marks.push_back(Adopted->PictureOf(*P));
                }
            }
        }
    }
    // Without a replay the list is empty, which takes away the outlines left from the last one.
    PictureView.SetMarks(std::move(Marks));
}

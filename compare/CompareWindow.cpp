#include "CompareWindow.h"

#include "CompareFigures.h"
#include "KeyTable.h"
#include "PanelMarks.h"
#include "PathSearch.h"
#include "StepText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// A read-only text of Lines lines, without a frame, on the window's colour; on a screen too
// short for that, down to two lines, which scroll.
void ShowAsText(QPlainTextEdit& Text, int Lines) {
    Text.setReadOnly(true);
    Text.setFrameShape(QFrame::NoFrame);
    Text.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette Colours = Text.palette();
    Colours.setColor(QPalette::Base, Colours.color(QPalette::Window));
    Text.setPalette(Colours);
    const int Margins = static_cast<int>(2 * Text.document()->documentMargin()) + 2;
    Text.setMinimumHeight(2 * Text.fontMetrics().lineSpacing() + Margins);
    Text.setMaximumHeight(Lines * Text.fontMetrics().lineSpacing() + Margins);
}

} // namespace

TCompareWindow::TCompareWindow(TSharedReplay& Replays)
    : TStepWindow(Replays,
                  {[this] {
                       return Compared ? std::optional(TStepBar::TPlace{Compared->Step(),
                                                                        Compared->LastStep()})
                                       : std::nullopt;
                   },
                   [this](long long Step) { ShowStep(Step); }, [this] { Refresh(); }},
                  TKeyWindow::Comparison, QStringLiteral("The picture before the searches"),
                  QStringLiteral("Every search at its end"),
                  // A held arrow steps on; a held Space plays or pauses once.
                  false, TFitAt::First) {
    DefineWindow();
    connect(&Replays, &TSharedReplay::Leaving, this, [this] { Forget(); });
    connect(&Replays, &TSharedReplay::Loaded, this, [this] {
        Forget();
        if (isVisible()) {
            Adopt();
        }
    });
    // Every move of the replay, this window's own too, comes through the shared replay.
    connect(&Replays, &TSharedReplay::Moved, this, [this] {
        if (Compared) {
            Compared->FollowReplay();
            Refresh();
        }
    });
    Refresh();
}

TCompareWindow::~TCompareWindow() = default;

void TCompareWindow::DefineWindow() {
    setWindowTitle(QString::fromUtf8(WindowTitle(TKeyWindow::Comparison)));
    // The main window's closing ends the program whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    DefineRules();
    ShowAsText(SelectionText, 5);
    SelectionText.setAccessibleName(QStringLiteral("Selected point"));
    SelectionText.setPlainText(QStringLiteral("Click a panel to select a point."));

    auto* Grid = new QGridLayout;
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        Panels[i] = std::make_unique<TPanel>();
        TPanel& P = *Panels[i];
        const QString Name = i == 0 ? GreedyTitle() : CountingTitle(TComparison::Kinds[i - 1]);
        P.Title.setText(QStringLiteral("<b>%1</b>").arg(Name.toHtmlEscaped()));
        P.Title.setAccessibleName(Name);
        P.View = new TReplayView;
        P.Area.setWidget(P.View); // the area owns the view from here
        P.Area.setWidgetResizable(false);
        P.Area.setAlignment(Qt::AlignCenter);
        AddPicture(P.Area, *P.View);
        P.Area.setAccessibleName(QStringLiteral("%1 panel").arg(Name));
        P.View->setAccessibleName(QStringLiteral("%1 picture").arg(Name));
        P.View->SetWash(TPanelColours::Wash);
        P.View->SetOverlay([this, i](QPainter& Painter) { DrawPanel(i, Painter); });
        ShowAsText(P.Figures, 5);
        P.Figures.setAccessibleName(QStringLiteral("%1 figures").arg(Name));
        auto* Column = new QVBoxLayout;
        Column->addWidget(&P.Title);
        Column->addWidget(&P.Area, 1);
        Column->addWidget(&P.Figures);
        Grid->addLayout(Column, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }

    auto* Controls = new QHBoxLayout;
    Steps.AddButtonsAndSlider(*Controls);
    Controls->addWidget(&StepLabel);
    Controls->addWidget(&Steps.SpeedBox());
    AddZoomBox(*Controls);

    auto* Top = new QHBoxLayout;
    Top->addWidget(&RulesLine, 1);
    Top->addWidget(&RulesButton);
    Top->addWidget(&Legend);

    auto* Whole = new QVBoxLayout(this);
    Whole->addLayout(Top);
    Whole->addLayout(Grid, 1);
    Whole->addWidget(&SelectionText);
    Whole->addLayout(Controls);

    // The step keys reach the window from whichever control has the focus, and a click on a
    // panel's picture selects a point.
    HearControls();

    // Four panels at once on a 1920 x 1080 screen.
    SetWantedSize({1600, 960});
}

void TCompareWindow::DefineRules() {
    RulesLine.setText(QStringLiteral("Four searches from one start to one end, moved together "
                                     "pass by pass."));
    RulesLine.setWordWrap(true);
    RulesButton.setAccessibleName(QStringLiteral("Rules"));
    RulesButton.setToolTip(QStringLiteral("The rules the four searches share, in full"));
    // Return and keypad Enter press it, since Space plays and pauses here.
    RulesButton.setAutoDefault(true);
    connect(&RulesButton, &QPushButton::clicked, this, [this] { ShowRules(); });

    RulesDialog.setWindowTitle(QStringLiteral("Shared rules"));
    RulesText.setReadOnly(true);
    RulesText.setAccessibleName(QStringLiteral("Shared rules"));
    auto* Close = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(Close, &QDialogButtonBox::rejected, &RulesDialog, &QDialog::reject);
    auto* Column = new QVBoxLayout(&RulesDialog);
    Column->addWidget(&RulesText, 1);
    Column->addWidget(Close);
}

void TCompareWindow::ShowRules() {
    // As tall as the whole text at a width that reads well, within the screen's room, where a
    // longer text would scroll.
    const QScreen* Screen = screen();
    const QSize Room = Screen ? Screen->availableGeometry().size() * 9 / 10 : QSize(800, 600);
    const QFontMetrics Metrics = RulesText.fontMetrics();
    const int Margins =
        static_cast<int>(2 * RulesText.document()->documentMargin()) + 2 * RulesText.frameWidth();
    const int TextWidth = std::min(Room.width() * 3 / 4, 80 * Metrics.averageCharWidth());
    const int TextHeight = Metrics
                               .boundingRect(QRect(0, 0, TextWidth, 1 << 20), Qt::TextWordWrap,
                                             RulesText.toPlainText())
                               .height();
    // A line to spare, since the text's own wrapping may break a line sooner.
    RulesText.setMinimumSize(
        TextWidth + Margins + RulesText.verticalScrollBar()->sizeHint().width(),
        std::min(Room.height() * 3 / 4, TextHeight + Metrics.lineSpacing() + Margins));
    RulesDialog.resize(RulesDialog.sizeHint().boundedTo(Room));
    RulesDialog.show();
    RulesDialog.raise();
    RulesDialog.activateWindow();
}

void TCompareWindow::Adopt() {
    if (Compared || !Replays.Replay()) {
        return;
    }
    Compared = std::make_unique<TComparison>(*Replays.Replay());
    Selected.reset();
    SelectionText.setPlainText(QStringLiteral("Click a panel to select a point."));
    const TSearchReplay& Replay = Compared->Greedy();
    const QImage& Walls = Compared->StepZeroPicture();
    // The box the three are confined to, and the end wherever it lies, beyond the window too.
    const QRect Shown = Replay.ListedPart();
    Panels[0]->View->SetPicture(&Replay.Picture(), Shown, &Walls, Replay.WindowPart());
    for (std::size_t i = 1; i < Panels.size(); ++i) {
        Panels[i]->View->SetPicture(&Walls, Shown, &Walls, Replay.WindowPart());
    }
    ApplyZoom();
    Refresh();
}

void TCompareWindow::Forget() {
    Steps.Stop();
    for (const auto& P : Panels) {
        P->View->SetPicture(nullptr, {});
    }
    Compared.reset();
    Selected.reset();
    Refresh();
}

void TCompareWindow::ShowStep(long long Step) {
    if (!Compared) {
        return;
    }
    Replays.Seek(Compared->Aim(Step));
}

void TCompareWindow::SelectPoint(TPoint P) {
    if (!Compared) {
        return;
    }
    Selected = P;
    Refresh();
}

void TCompareWindow::resizeEvent(QResizeEvent* Event) {
    TStepWindow::resizeEvent(Event);
    ApplyZoom();
}

void TCompareWindow::showEvent(QShowEvent* Event) {
    TStepWindow::showEvent(Event);
    ApplyZoom();
}

void TCompareWindow::Refresh() {
    Steps.Refresh();
    if (!Compared) {
        RulesText.setPlainText(
            NothingReplayedText(Replays.bOpenedMarks(), QStringLiteral("Ctrl+K")));
        StepLabel.setText(QString());
        for (const auto& P : Panels) {
            P->Figures.setPlainText(QString());
            P->View->setAccessibleDescription(QString());
        }
        return;
    }
    StepLabel.setText(
        QStringLiteral("Step %1 of %2").arg(Compared->Step()).arg(Compared->LastStep()));
    RulesText.setPlainText(SharedRules(*Compared));
    Panels[0]->Figures.setPlainText(GreedyFigures(*Compared));
    for (std::size_t i = 1; i < Panels.size(); ++i) {
        Panels[i]->Figures.setPlainText(CountingFigures(*Compared, TComparison::Kinds[i - 1]));
    }
    std::vector<QPoint> Marks;
    if (Selected) {
        Marks.push_back(Compared->Greedy().PictureOf(*Selected));
        SelectionText.setPlainText(PointVerdicts(*Compared, *Selected));
    }
    for (const auto& P : Panels) {
        // The first line of the figures: the step's own.
        P->View->setAccessibleDescription(
            P->Figures.toPlainText().section(QLatin1Char('\n'), 0, 0));
        P->View->SetMarks(Marks);
        P->View->update();
    }
}

void TCompareWindow::DrawPanel(std::size_t Index, QPainter& Painter) const {
    if (!Compared) {
        return;
    }
    const TSearchReplay& Replay = Compared->Greedy();
    const auto At = [&Replay](TPoint P) { return QPointF(Replay.PictureOf(P)); };
    TComparison::TPanelPoints Points;
    Compared->PanelPoints(Index, Points);
    for (const TPoint P : Points.Taken) {
        DrawTakenMark(Painter, At(P));
    }
    const std::vector<TPoint>& Waiting = Points.Waiting;
    const std::vector<TPoint>* Route = Points.Route;
    for (const TPoint P : Waiting) {
        DrawWaitingMark(Painter, At(P));
    }
    if (Route && !Route->empty()) {
        QPolygonF Line;
        for (const TPoint P : *Route) {
            Line << At(P);
        }
        // At most half a grid step wide, so that at small zooms the walls beside it stay in sight.
        const qreal Step = 30 * Painter.worldTransform().m11();
        DrawRouteMark(Painter, Line, std::clamp(Step / 2, 1.0, 3.0));
    }
    DrawStartMark(Painter, At(Replay.ptStart()));
    DrawEndMark(Painter, At(Replay.ptEnd()));
}

bool TCompareWindow::eventFilter(QObject* Watched, QEvent* Event) {
    // A click on a panel's picture selects its grid point; the step keys and the fitted
    // pictures' resizes are heard as in every step window.
    if (Event->type() == QEvent::MouseButtonPress && Compared) {
        for (const auto& P : Panels) {
            if (Watched == P->View) {
                const auto* Mouse = static_cast<QMouseEvent*>(Event);
                const QPointF InPicture =
                    QPointF(P->View->ShownPart().topLeft()) + Mouse->position() / P->View->Zoom();
                const QPoint Origin = Compared->Greedy().PictureOf({0, 0});
                const TPoint Start = Compared->Greedy().ptStart();
                const auto Snap = [](double A, int Through) {
                    return Through + TPathSearch::iFixPoint(
                                         static_cast<std::int32_t>(std::lround(A)) - Through);
                };
                SelectPoint({Snap(InPicture.x() - Origin.x(), Start.X),
                             Snap(InPicture.y() - Origin.y(), Start.Y)});
                return true;
            }
        }
    }
    return TStepWindow::eventFilter(Watched, Event);
}

#pragma once

#include "ListModels.h"
#include "ReplayView.h"
#include "SearchReplay.h"
#include "SharedReplay.h"
#include "StepBar.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QWidget>
#include <memory>
#include <optional>

// The "Search replay" window: the last recorded click, pass by pass, with the search's two lists
// and what each pass found of each neighbour. It shows the replay it shares with the other
// windows that show the last search, and only reads it.
class TReplayWindow final : public QWidget {
    Q_OBJECT

public:
    // Shows Replays, which must outlive the window.
    explicit TReplayWindow(TSharedReplay& Replays);

    // Shows and raises the window on the last recorded click.
    void Open();

    // The replay shown, or null before any search.
    const TSearchReplay* Replay() const { return Adopted; }
    // Moves to Step and shows it.
    void ShowStep(long long Step);
    // The picture view, the explanation and the lists as shown, for tests.
    const TReplayView& View() const { return PictureView; }
    QString Explanation() const { return ExplanationText.toPlainText(); }
    const TOpenListModel& OpenTable() const { return OpenModel; }
    const TClosedListModel& ClosedTable() const { return ClosedModel; }
    bool bPlaying() const { return Steps.bPlaying(); }
    // What the window says of the grid point under the pointer, or how to get it said.
    QString PointerSays() const { return PointerLabel.text(); }

protected:
    // Home, Left, Space, Right and End step the replay whichever of its controls has the focus,
    // and with the zoom at "fit" the picture fits the room it is given.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

signals:
    // "Compare searches" was pressed.
    void CompareRequested();

private:
    // The window: its title and size, and its controls made, laid out, connected and keyed.
    void DefineWindow();
    // Each control's settings, texts and tooltips, and its names for screen readers.
    void MakeControls();
    // The two lists' tables over their models.
    void MakeTables();
    // The picture beside the explanation and the lists, the step controls below.
    void LayOut();
    // What each control, the player and the picture's pointer do.
    void ConnectControls();
    // The step keys, heard from every control of the window.
    void AddStepKeys();
    // Shows the shared replay as it now stands, or nothing when there is none.
    void Adopt();
    // Shows the replay's current step in every control.
    void Refresh();
    // The marks: the point taken at this step and the points of the selected rows.
    void UpdateMarks();
    void ApplyZoom();
    // Says what the lists hold of the grid point under the pointer, if it is over the picture.
    void UpdatePointerText();

    TSharedReplay& Replays;
    TSearchReplay* Adopted = nullptr; // the shared replay, while it lasts

    // The step buttons, slider, speed box and player, over the replay shown.
    TStepBar Steps{{[this] {
                        return Adopted ? std::optional(
                                             TStepBar::TPlace{Adopted->Step(), Adopted->LastStep()})
                                       : std::nullopt;
                    },
                    [this](long long Step) { ShowStep(Step); }, [this] { Refresh(); }},
                   TKeyWindow::Replay,
                   QStringLiteral("The picture before the search (Home)"),
                   QStringLiteral("The finished search with its route (End)")};
    QPushButton CompareButton{QStringLiteral("Compare searches")};
    QComboBox ZoomBox;
    QScrollArea PictureArea;
    // Declared after its area, so that it leaves the area before the area goes.
    TReplayView PictureView;
    QPlainTextEdit ExplanationText;
    QLabel PointerLabel;
    // The grid point under the pointer, while it is over the picture.
    std::optional<TPoint> Hovered;
    TOpenListModel OpenModel;
    TClosedListModel ClosedModel;
    QTableView OpenView;
    QTableView ClosedView;
};

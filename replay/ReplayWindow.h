#pragma once

#include "ListModels.h"
#include "ReplayLegend.h"
#include "ReplayView.h"
#include "SearchReplay.h"
#include "SharedReplay.h"
#include "StepWindow.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <optional>

// The "Search replay" window: the last recorded click, pass by pass, with the search's two lists
// and what each pass found of each neighbour. It shows the replay it shares with the other
// windows that show the last search, and only reads it.
class TReplayWindow final : public TStepWindow {
    Q_OBJECT

public:
    // Shows Replays, which must outlive the window.
    explicit TReplayWindow(TSharedReplay& Replays);

    // The replay shown, or null before any search.
    const TSearchReplay* Replay() const { return Adopted; }
    // Moves to Step and shows it.
    void ShowStep(long long Step);
    // The picture view, the explanation and the lists as shown, for tests.
    const TReplayView& View() const { return PictureView; }
    QString Explanation() const { return ExplanationText.toPlainText(); }
    const TOpenListModel& OpenTable() const { return OpenModel; }
    const TClosedListModel& ClosedTable() const { return ClosedModel; }
    // What the window says of the grid point under the pointer, or how to get it said.
    QString PointerSays() const { return PointerLabel.text(); }

protected:
    bool bShowsSearch() const override { return Adopted != nullptr; }
    // Opening shows the steps taken in the other windows while this one was hidden.
    void Opening() override { Refresh(); }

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
    // Shows the shared replay as it now stands, or nothing when there is none.
    void Adopt();
    // Shows the replay's current step in every control.
    void Refresh();
    // The marks: the point taken at this step and the points of the selected rows.
    void UpdateMarks();
    // Says what the lists hold of the grid point under the pointer, if it is over the picture.
    void UpdatePointerText();

    TSearchReplay* Adopted = nullptr; // the shared replay, while it lasts
    QImage StepZero;                  // its picture at step 0, whose walls the shrunk picture keeps

    QPushButton CompareButton{QStringLiteral("Compare searches")};
    QScrollArea PictureArea;
    // Declared after its area, so that it leaves the area before the area goes.
    TReplayView PictureView;
    TStepLegend Legend{ReplayLegendEntries(), 4};
    QPlainTextEdit ExplanationText;
    QLabel PointerLabel;
    // The grid point under the pointer, while it is over the picture.
    std::optional<TPoint> Hovered;
    TOpenListModel OpenModel;
    TClosedListModel ClosedModel;
    QTableView OpenView;
    QTableView ClosedView;
};

#pragma once

#include "ListModels.h"
#include "Practice.h"
#include "ReplayLegend.h"
#include "ReplayView.h"
#include "SearchReplay.h"
#include "SharedReplay.h"
#include "StepWindow.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <memory>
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

    // Switches practice on ("Predict") or off; on, a new round begins at the step shown.
    void SetPractising(bool bOn);
    // Whether Predict is on, with or without a search to practise on.
    bool bPredicting() const { return PredictButton.isChecked(); }
    // Practice on, a new round from step 0.
    void PractiseFromStart();
    // The round of practice, or null while practice is off or nothing has been searched.
    const TPractice* Practice() const { return Round.get(); }
    // Answers the open question with grid point P, as a click on it in the picture does.
    void AnswerWith(TPoint P);
    // The square the coming pass draws at At, in picture coordinates, after a pass that drew with
    // Brush: laid over the view while its point is answered and its link asked.
    static void PaintComingSquare(QPainter& Painter, QPoint At, TColor Brush);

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
    // Predict switched: a round made or dropped.
    void PractiseToggled(bool bOn);
    // A round at the replay's step while Predict is on and there is a search; none otherwise.
    void NewRound();
    // Stepping one pass on while practising asks instead; false where it shows the step.
    bool TakeForward();
    // After an answer or Show: the pass shown once it is settled, and the window refreshed.
    void Answered();
    // The practice's lines: the open question, the last answer's reason, at the end the score.
    QString PracticeText() const;
    // Return in a list answers with its current row while a question is open.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    TSearchReplay* Adopted = nullptr; // the shared replay, while it lasts
    QImage StepZero;                  // its picture at step 0, whose walls the shrunk picture keeps

    QPushButton CompareButton{QStringLiteral("Compare searches")};
    QPushButton PredictButton{QStringLiteral("Predict")};
    QPushButton ShowButton{QStringLiteral("Show")};
    QPushButton HintButton{QStringLiteral("Hint")};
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
    QLabel* OpenCaption = nullptr; // the caption over OpenView, which practice words otherwise
    // The round of practice over Adopted, while Predict is on.
    std::unique_ptr<TPractice> Round;
};

#pragma once

#include "Comparison.h"
#include "PanelMarks.h"
#include "ReplayView.h"
#include "SharedReplay.h"
#include "StepWindow.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <array>
#include <memory>
#include <optional>

// The "Compare searches" window: the last search beside breadth-first search, Dijkstra's
// algorithm and A*, four panels moved together pass by pass, each a paler copy of the picture
// with that search's points taken and waiting and its route, and its figures under it. It draws
// only over its views, into no picture a search reads; this program's search is the replay it
// shares with the replay window.
class TCompareWindow final : public TStepWindow {
    Q_OBJECT

public:
    // Shows Replays, which must outlive the window.
    explicit TCompareWindow(TSharedReplay& Replays);
    ~TCompareWindow() override;

    // The comparison shown, or null before any search.
    const TComparison* Comparison() const { return Compared.get(); }
    // Moves all four panels to Step and shows it.
    void ShowStep(long long Step);
    // Selects grid point P, in canvas coordinates, as a click on a panel does.
    void SelectPoint(TPoint P);

    // One panel: its title, its view of the picture, and its figures.
    struct TPanel {
        QLabel Title;
        QScrollArea Area;
        TReplayView* View = nullptr; // owned by Area
        QPlainTextEdit Figures;      // read-only text, so that screen readers read it as text
    };
    // The panels: this program's search first, then TComparison::Kinds in order.
    const TPanel& Panel(std::size_t Index) const { return *Panels[Index]; }
    // The rules in full, as the rules dialog shows them.
    QString Rules() const { return RulesText.toPlainText(); }
    QString Selection() const { return SelectionText.toPlainText(); }

protected:
    bool bShowsSearch() const override { return Compared != nullptr; }
    // The comparison is made only once the window is shown.
    void Opened() override { Adopt(); }
    // A click on a panel selects a point; the rest as in every step window.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    // The controls, their names for screen readers, and the keys.
    void DefineWindow();
    // The rules' short line, its button and the dialog that shows them in full.
    void DefineRules();
    // Shows the rules' dialog, sized to show the whole text within the screen.
    void ShowRules();
    // Makes the comparison of the shared replay, if there is one and none is shown.
    void Adopt();
    // Forgets the comparison, before its replay goes.
    void Forget();
    // Shows the comparison's current step everywhere.
    void Refresh();
    // The overlay of panel Index: the wash, the points taken and waiting, the route, start and end.
    void DrawPanel(std::size_t Index, QPainter& Painter) const;

    std::unique_ptr<TComparison> Compared;
    std::optional<TPoint> Selected;

    std::array<std::unique_ptr<TPanel>, 4> Panels;
    QLabel RulesLine;
    QPushButton RulesButton{QStringLiteral("Rules...")};
    TStepLegend Legend{CompareLegendEntries(), 4};
    // Declared before the text it shows, so that the text leaves it before it goes.
    QDialog RulesDialog{this};
    QPlainTextEdit RulesText;
    QPlainTextEdit SelectionText;
    QLabel StepLabel;
};

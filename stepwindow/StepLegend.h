#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

// What the marks of a step window's pictures mean: each kind of mark as a sample, drawn as the
// window's views draw it, beside its words, which are the entry's name for screen readers.
class TStepLegend final : public QWidget {
    Q_OBJECT

public:
    // The side of a sample, in pixels: room for a 30-pixel disc and its outline.
    static constexpr int SampleSide = 34;

    // The kinds of mark, in the legend's order.
    enum class TMark { Start, End, Taken, Waiting, Route, Wall, Outside };
    // One kind of mark.
    struct TEntry {
        TMark Mark = TMark::Start;
        QString Shape; // how it looks, read as the entry's description: "a black disc"
        QImage Sample; // SampleSide square, the mark as the views draw it
    };
    // What Mark stands for, shown and read: "Start", "Taken", ...
    static QString Words(TMark Mark);
    // The entry of the area outside the drawing field: Blank, a sample of the views' empty
    // picture, shaded as the views shade that area.
    static TEntry OutsideEntry(QImage Blank);

    // Shows Entries row by row, PerRow to a row.
    TStepLegend(std::vector<TEntry> Entries, int PerRow);

    const std::vector<TEntry>& Entries() const { return Shown; }

private:
    std::vector<TEntry> Shown;
};

/*
 * Builds the legend from a list of entries, each becoming a sample picture and a text label side
 * by side. The constructor keeps the entries, breaks them into rows and takes each label's text
 * from Words(). OutsideEntry() is called beforehand by whoever fills the list, and paints its
 * sample itself.
 */
#include "StepLegend.h"

#include "OutsideShade.h"
#include "PointState.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <utility>

namespace {

// A point's state as the windows word it, begun with a capital: "Taken".
QString StateWords(TGridPointState State) {
    // The state's text must not be empty, as its first character is replaced in place.
    QString Words = GridPointStateText(State);
    Words[0] = Words[0].toUpper();
    return Words;
}

} // namespace

QString TStepLegend::Words(TMark Mark) {
    switch (Mark) {
    case TMark::Start:
        return QStringLiteral("Start");
    case TMark::End:
        return QStringLiteral("End");
    case TMark::Taken:
        return StateWords(TGridPointState::Taken);
    case TMark::Waiting:
        return StateWords(TGridPointState::Waiting);
    case TMark::Route:
        return QStringLiteral("Route");
    case TMark::Wall:
        return QStringLiteral("Wall");
    case TMark::Outside:
        break;
    }
    return QStringLiteral("Outside the drawing field at Search");
}

TStepLegend::TEntry TStepLegend::OutsideEntry(QImage Blank) {
    {
        // As a view shows it: the drawing field's edge, and the shade beyond it.
        QPainter Painter(&Blank);
        // A third of the width stays unshaded: a sample 34 wide has its edge at 11 and shade over
        // the other 23 pixels.
        const int Edge = Blank.width() / 3;
        ShadeOutside(Painter, QRectF(Edge, 0, Blank.width() - Edge, Blank.height()));
        // Drawn after the shade, so that the edge is not tinted by it.
        Painter.setPen(QPen(WindowOutline, 2));
        Painter.drawLine(Edge, 0, Edge, Blank.height());
    }
    // The painter's block has closed by now, as the image must not be moved while being painted
    // on.
    return {TMark::Outside, QStringLiteral("a tinted area beyond a dark blue edge"),
            std::move(Blank)};
}

TStepLegend::TStepLegend(std::vector<TEntry> Entries, int PerRow)
    : Shown(std::move(Entries)) {
    setAccessibleName(QStringLiteral("Legend"));
    // Rows of their own rather than a grid's columns, so that a long entry widens only its row.
    auto* Rows = new QVBoxLayout(this);
    Rows->setContentsMargins(0, 0, 0, 0);
    Rows->setSpacing(2);
    QHBoxLayout* Row = nullptr;
    for (std::size_t i = 0; i < Shown.size(); ++i) {
        const TEntry& Entry = Shown[i];
        // PerRow must be above zero. With 3 to a row, 7 entries start rows at 0, 3 and 6.
        if (i % static_cast<std::size_t>(PerRow) == 0) {
            if (Row) {
                // The finished row's spare width goes to its end, keeping its entries together at
                // the start.
                Row->addStretch(1);
            }
            Row = new QHBoxLayout;
            Row->setSpacing(6);
            Rows->addLayout(Row);
        }
        auto* Sample = new QLabel;
        Sample->setPixmap(QPixmap::fromImage(Entry.Sample));
        Sample->setAccessibleName(Entry.Shape);
        auto* Text = new QLabel(Words(Entry.Mark));
        Text->setAccessibleName(Text->text());
        Text->setAccessibleDescription(Entry.Shape);
        Row->addWidget(Sample);
        Row->addWidget(Text);
        Row->addSpacing(6);
    }
    // The last row has no successor to close it, so it gets its stretch here; with no entries
    // there is no row.
    if (Row) {
        Row->addStretch(1);
    }
}

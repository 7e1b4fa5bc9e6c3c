#include "StepLegend.h"

#include "OutsideShade.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <utility>

QString TStepLegend::Words(TMark Mark) {
    switch (Mark) {
    case TMark::Start:
        return QStringLiteral("Start");
    case TMark::End:
        return QStringLiteral("End");
    case TMark::Taken:
        return QStringLiteral("Taken");
    case TMark::Waiting:
        return QStringLiteral("Waiting");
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
        QPainter Painter(&Blank);
        ShadeOutside(Painter, QRectF(Blank.rect()));
    }
    return {TMark::Outside, QStringLiteral("grey hatching"), std::move(Blank)};
}

TStepLegend::TStepLegend(std::vector<TEntry> Entries, int Columns)
    : Shown(std::move(Entries)) {
    setAccessibleName(QStringLiteral("Legend"));
    auto* Grid = new QGridLayout(this);
    Grid->setContentsMargins(0, 0, 0, 0);
    Grid->setHorizontalSpacing(6);
    Grid->setVerticalSpacing(2);
    for (std::size_t i = 0; i < Shown.size(); ++i) {
        const TEntry& Entry = Shown[i];
        auto* Sample = new QLabel;
        Sample->setPixmap(QPixmap::fromImage(Entry.Sample));
        Sample->setAccessibleName(Entry.Shape);
        auto* Text = new QLabel(Words(Entry.Mark));
        Text->setAccessibleName(Text->text());
        Text->setAccessibleDescription(Entry.Shape);
        const int Row = static_cast<int>(i) / Columns;
        const int Column = 2 * (static_cast<int>(i) % Columns);
        Grid->addWidget(Sample, Row, Column);
        Grid->addWidget(Text, Row, Column + 1);
    }
    Grid->setColumnStretch(2 * Columns - 1, 1);
}

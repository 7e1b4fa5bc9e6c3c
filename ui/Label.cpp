#include "Label.h"

#include <QFontMetrics>

TLabel::TLabel(QWidget* Parent)
    : QLabel(Parent) {
    // No background of its own either, not even one a style sheet asks for; and not opaque, so
    // that the parent paints what lies beneath.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

QRect TLabel::AutoSizeRect(QRect Designed, const QString& Caption, const QFont& Font) {
    const QFontMetrics Metrics(Font);
    // The opaque cell text is written on, and the glyphs' ink in case a glyph overhangs it.
    const QRect Cell(0, 0, Metrics.horizontalAdvance(Caption), Metrics.height());
    const QRect Ink = Metrics.tightBoundingRect(Caption).translated(0, Metrics.ascent());
    const QRect Needed = Cell | Ink;
    return {Designed.topLeft(),
            Designed.size().expandedTo({Needed.right() + 1, Needed.bottom() + 1})};
}

void TLabel::paintEvent(QPaintEvent* /*Event*/) {}

#include "FreshPicture.h"

#include "FormLayout.h"

#include <QFontMetrics>

QRect FreshLabel1Rect() {
    const QFontMetrics Metrics(WindowFont());
    const QString& Caption = FormLayout::Label1Caption;
    // The opaque cell text is written on, and the glyphs' ink in case a glyph overhangs it.
    const QRect Cell(0, 0, Metrics.horizontalAdvance(Caption), Metrics.height());
    const QRect Ink = Metrics.tightBoundingRect(Caption).translated(0, Metrics.ascent());
    const QRect Needed = Cell | Ink;
    const QRect& Designed = FormLayout::Label1Rect;
    return {Designed.topLeft(),
            Designed.size().expandedTo({Needed.right() + 1, Needed.bottom() + 1})};
}

TRasterCanvas FreshPicture(QSize ClientSize, QPoint ScrollOffset) {
    TRasterCanvas Fresh(FormLayout::ClientSize);
    // Painted as the window opens, before any scrolling, so the label's face is whole wherever
    // the client area is scrolled to now.
    Fresh.PaintStaticText(FreshLabel1Rect(), FormLayout::Label1Caption);
    // The combo box and the button are windows of their own over the surface: reads there give
    // the invalid colour and drawing leaves them alone. The label is not: drawing covers it.
    Fresh.AddControlRect(FormLayout::ComboBox1Rect);
    Fresh.AddControlRect(FormLayout::Button1Rect);
    Fresh.SetClientSize(ClientSize);
    Fresh.SetScrollOffset(ScrollOffset);
    return Fresh;
}

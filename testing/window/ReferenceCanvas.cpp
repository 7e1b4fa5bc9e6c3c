/*
 * Draws a canvas's marks into a QImage, using QPainter for shapes and text and a pixel loop for
 * lines. Callers pass canvas coordinates, which Scroll shifts into picture coordinates. Drawing is
 * confined to the visible rectangle less the control rectangles, through Drawable for single
 * pixels and through the clip in Paint for the rest. A change of size or scroll offset first
 * updates the field, then grows the picture from it.
 */
#include "ReferenceCanvas.h"

#include <QPainter>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace {

// Corners in either order to the QRect whose QPainter outline covers X1..X2-1 by Y1..Y2-1.
QRect OutlineRect(int X1, int Y1, int X2, int Y2) {
    const int Left = std::min(X1, X2);
    const int Top = std::min(Y1, Y2);
    // A thin outline reaches one pixel past the QRect's width, hence the minus one: X1 = 10 and X2
    // = 20 give width 9, and columns 10 to 19 are covered.
    return {Left, Top, std::abs(X2 - X1) - 1, std::abs(Y2 - Y1) - 1};
}

} // namespace

TReferenceCanvas::TReferenceCanvas(QSize ClientSize)
    : VisibleSize(ClientSize) {
    GrowToCover(VisibleRect());
}

void TReferenceCanvas::SetClientSize(QSize Size) {
    VisibleSize = Size;
    GrowToCover(VisibleRect());
}

void TReferenceCanvas::SetScrollOffset(QPoint Offset) {
    Scroll = Offset;
    GrowToCover(VisibleRect());
}

void TReferenceCanvas::AddControlRect(QRect Rect) {
    ControlRects.push_back(Rect);
}

void TReferenceCanvas::GrowToCover(QRect Rect) {
    // right() is the last column inside, so an offset of 100 and a width of 680 need 780 columns.
    // expandedTo keeps the larger of each dimension, so the picture never shrinks.
    const QSize Needed = Image.size().expandedTo({Rect.right() + 1, Rect.bottom() + 1});
    if (Needed == Image.size()) {
        return;
    }
    QImage Grown(Needed, QImage::Format_RGB32);
    Grown.fill(ShownColor(clBtnFace));
    for (int y = 0; y < Image.height(); ++y) {
        // Copies whole rows as bytes; the new rows are at least as long, and what lies beyond the
        // old ones keeps the fill.
        std::copy_n(Image.constScanLine(y), Image.bytesPerLine(), Grown.scanLine(y));
    }
    Image = std::move(Grown);
}

bool TReferenceCanvas::Drawable(QPoint P) const {
    return VisibleRect().contains(P) &&
           std::none_of(ControlRects.begin(), ControlRects.end(),
                        [P](const QRect& Control) { return Control.contains(P); });
}

template <class DrawFn> void TReferenceCanvas::Paint(DrawFn Draw) {
    QRegion Clip(VisibleRect());
    for (const QRect& Control : ControlRects) {
        Clip -= Control;
    }
    QPainter Painter(&Image);
    // Set before translate, because the region is in picture coordinates and would otherwise be
    // shifted by Scroll.
    Painter.setClipRegion(Clip);
    Painter.translate(Scroll);
    Painter.setPen(QPen(QColor(ShownColor(clBlack)), 0));
    Painter.setBrush(QColor(ShownColor(Brush.Color)));
    Draw(Painter);
}

void TReferenceCanvas::LineTo(int X, int Y) {
    // Bresenham from the pen position, leaving out the end point: QPainter's caps cannot do that.
    const QRgb Pen = ShownColor(clBlack);
    int x = PenPos.X;
    int y = PenPos.Y;
    const int dX = std::abs(X - x);
    const int dY = -std::abs(Y - y);
    const int sX = x < X ? 1 : -1;
    const int sY = y < Y ? 1 : -1;
    // From (0, 0) to (3, 1) the error starts at 3 - 1 = 2 and the loop visits (0, 0), (1, 0) and
    // (2, 1), stopping at the end point undrawn.
    int Error = dX + dY;
    while (x != X || y != Y) {
        const QPoint P = QPoint(x, y) + Scroll;
        if (Drawable(P)) {
            Image.setPixel(P, Pen);
        }
        // Both tests below must use this one value, since the first changes Error.
        const int Twice = 2 * Error;
        if (Twice >= dY) {
            Error += dY;
            x += sX;
        }
        if (Twice <= dX) {
            Error += dX;
            y += sY;
        }
    }
    // The pen moves even if no pixel could be drawn, so the next line joins on correctly.
    PenPos = {X, Y};
}

void TReferenceCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    // Equal corners enclose nothing and would give OutlineRect a size of -1.
    if (X1 != X2 && Y1 != Y2) {
        Paint([&](QPainter& Painter) { Painter.drawRect(OutlineRect(X1, Y1, X2, Y2)); });
    }
}

void TReferenceCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    if (X1 != X2 && Y1 != Y2) {
        Paint([&](QPainter& Painter) { Painter.drawEllipse(OutlineRect(X1, Y1, X2, Y2)); });
    }
}

void TReferenceCanvas::TextOut(int X, int Y, std::string_view Text) {
    Paint([&](QPainter& Painter) {
        Painter.setFont(Font);
        Painter.setPen(QColor(ShownColor(clWindowText)));
        Painter.setBackgroundMode(Qt::OpaqueMode);
        Painter.setBackground(QColor(ShownColor(Brush.Color)));
        // drawText expects the baseline, whereas Y is the top of the text, so the ascent is added.
        Painter.drawText(QPoint(X, Y + Painter.fontMetrics().ascent()),
                         QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
    });
}

TColor TReferenceCanvas::GetPixel(int X, int Y) const {
    const QPoint P = QPoint(X, Y) + Scroll;
    return Drawable(P) ? ColorOf(Image.pixel(P)) : clInvalid;
}

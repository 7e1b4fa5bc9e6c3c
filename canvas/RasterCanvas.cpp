#include "RasterCanvas.h"

#include <QPainter>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// A current Windows desktop's default system colours, by index.
constexpr std::array<QRgb, 31> SystemColors{
    qRgb(200, 200, 200), qRgb(0, 0, 0),       qRgb(153, 180, 209), qRgb(191, 205, 219),
    qRgb(240, 240, 240), qRgb(255, 255, 255), qRgb(100, 100, 100), qRgb(0, 0, 0),
    qRgb(0, 0, 0),       qRgb(0, 0, 0),       qRgb(180, 180, 180), qRgb(244, 247, 252),
    qRgb(171, 171, 171), qRgb(0, 120, 215),   qRgb(255, 255, 255), qRgb(240, 240, 240),
    qRgb(160, 160, 160), qRgb(109, 109, 109), qRgb(0, 0, 0),       qRgb(0, 0, 0),
    qRgb(255, 255, 255), qRgb(105, 105, 105), qRgb(227, 227, 227), qRgb(0, 0, 0),
    qRgb(255, 255, 225), qRgb(0, 0, 0),       qRgb(0, 102, 204),   qRgb(185, 209, 234),
    qRgb(215, 228, 242), qRgb(0, 120, 215),   qRgb(240, 240, 240),
};

TColor ColorOf(QRgb Rgb) {
    return (qBlue(Rgb) << 16) | (qGreen(Rgb) << 8) | qRed(Rgb);
}

// Corners in either order to the QRect whose QPainter outline covers X1..X2-1 by Y1..Y2-1.
QRect OutlineRect(int X1, int Y1, int X2, int Y2) {
    const int Left = std::min(X1, X2);
    const int Top = std::min(Y1, Y2);
    return {Left, Top, std::abs(X2 - X1) - 1, std::abs(Y2 - Y1) - 1};
}

} // namespace

QRgb ShownColor(TColor Color) {
    if (Color >= 0) {
        return qRgb(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
    }
    const auto Index = static_cast<std::size_t>(Color & 0xFF);
    return Index < SystemColors.size() ? SystemColors[Index] : qRgb(0, 0, 0);
}

QFont WindowFont() {
    QFont Font;
    Font.setFamilies({QStringLiteral("新細明體"), QStringLiteral("AR PL UMing TW")});
    Font.setPixelSize(11);
    Font.setStyleStrategy(QFont::NoAntialias);
    return Font;
}

TRasterCanvas::TRasterCanvas(QSize ClientSize)
    : VisibleSize(ClientSize) {
    GrowToCover(VisibleRect());
}

TRasterCanvas& TRasterCanvas::operator=(const TRasterCanvas& Other) {
    if (this == &Other) {
        return *this;
    }
    TCanvas::operator=(Other);
    if (Image.size() == Other.Image.size() && Image.format() == Other.Image.format()) {
        std::copy_n(Other.Image.constBits(), Other.Image.sizeInBytes(), Image.bits());
    } else {
        Image = Other.Image;
    }
    VisibleSize = Other.VisibleSize;
    Scroll = Other.Scroll;
    ControlRects = Other.ControlRects;
    Font = Other.Font;
    return *this;
}

void TRasterCanvas::SetClientSize(QSize Size) {
    VisibleSize = Size;
    GrowToCover(VisibleRect());
}

void TRasterCanvas::SetScrollOffset(QPoint Offset) {
    Scroll = Offset;
    GrowToCover(VisibleRect());
}

void TRasterCanvas::AddControlRect(QRect Rect) {
    ControlRects.push_back(Rect);
}

void TRasterCanvas::GrowToCover(QRect Rect) {
    const QSize Needed = Image.size().expandedTo({Rect.right() + 1, Rect.bottom() + 1});
    if (Needed == Image.size()) {
        return;
    }
    QImage Grown(Needed, QImage::Format_RGB32);
    Grown.fill(ShownColor(clBtnFace));
    for (int y = 0; y < Image.height(); ++y) {
        std::copy_n(Image.constScanLine(y), Image.bytesPerLine(), Grown.scanLine(y));
    }
    Image = std::move(Grown);
}

bool TRasterCanvas::Drawable(QPoint P) const {
    return VisibleRect().contains(P) &&
           std::none_of(ControlRects.begin(), ControlRects.end(),
                        [P](const QRect& Control) { return Control.contains(P); });
}

template <class DrawFn> void TRasterCanvas::Paint(DrawFn Draw) {
    QRegion Clip(VisibleRect());
    for (const QRect& Control : ControlRects) {
        Clip -= Control;
    }
    QPainter Painter(&Image);
    Painter.setClipRegion(Clip);
    Painter.translate(Scroll);
    Painter.setPen(QPen(QColor(ShownColor(clBlack)), 0));
    Painter.setBrush(QColor(ShownColor(Brush.Color)));
    Draw(Painter);
}

void TRasterCanvas::LineTo(int X, int Y) {
    // Bresenham from the pen position, leaving out the end point: QPainter's caps cannot do that.
    const QRgb Pen = ShownColor(clBlack);
    int x = PenPos.X;
    int y = PenPos.Y;
    const int dX = std::abs(X - x);
    const int dY = -std::abs(Y - y);
    const int sX = x < X ? 1 : -1;
    const int sY = y < Y ? 1 : -1;
    int Error = dX + dY;
    while (x != X || y != Y) {
        const QPoint P = QPoint(x, y) + Scroll;
        if (Drawable(P)) {
            Image.setPixel(P, Pen);
        }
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
    PenPos = {X, Y};
}

void TRasterCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    if (X1 != X2 && Y1 != Y2) {
        Paint([&](QPainter& Painter) { Painter.drawRect(OutlineRect(X1, Y1, X2, Y2)); });
    }
}

void TRasterCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    if (X1 != X2 && Y1 != Y2) {
        Paint([&](QPainter& Painter) { Painter.drawEllipse(OutlineRect(X1, Y1, X2, Y2)); });
    }
}

void TRasterCanvas::TextOut(int X, int Y, std::string_view Text) {
    Paint([&](QPainter& Painter) {
        Painter.setFont(Font);
        Painter.setPen(QColor(ShownColor(clWindowText)));
        Painter.setBackgroundMode(Qt::OpaqueMode);
        Painter.setBackground(QColor(ShownColor(Brush.Color)));
        Painter.drawText(QPoint(X, Y + Painter.fontMetrics().ascent()),
                         QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
    });
}

TColor TRasterCanvas::GetPixel(int X, int Y) const {
    const QPoint P = QPoint(X, Y) + Scroll;
    return Drawable(P) ? ColorOf(Image.pixel(P)) : clInvalid;
}

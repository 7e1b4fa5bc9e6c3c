#pragma once

#include "Canvas.h"
#include "RasterCanvas.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// The raster surface as it first was, every mark drawn by QPainter: the reference that
// TRasterCanvas must match pixel for pixel. Same picture and coordinate rules as TRasterCanvas,
// written out again here on purpose: it is kept frozen as it was, so that a change to
// TRasterCanvas cannot change both sides of the comparison. Only the colour table and the
// window font, which define what is drawn rather than how, come from the canvas.
class TReferenceCanvas final : public TCanvas {
public:
    // A surface whose visible client area has the given size, all of it in clBtnFace.
    explicit TReferenceCanvas(QSize ClientSize);

    // Resizes the visible client area; the picture grows to cover it and loses nothing.
    void SetClientSize(QSize Size);
    QSize ClientSize() const { return VisibleSize; }
    // Moves the visible client area to Offset within the picture; the picture grows to cover it.
    void SetScrollOffset(QPoint Offset);
    QPoint ScrollOffset() const { return Scroll; }
    // Reserves a child control's rectangle, in picture coordinates: reads there give clInvalid
    // and drawing leaves it alone.
    void AddControlRect(QRect Rect);
    // The whole picture in picture coordinates; area never drawn on shows clBtnFace.
    const QImage& Picture() const { return Image; }

    void LineTo(int X, int Y) override;
    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;
    void TextOut(int X, int Y, std::string_view Text) override;
    TColor GetPixel(int X, int Y) const override;

private:
    // The visible client area in picture coordinates.
    QRect VisibleRect() const { return {Scroll, VisibleSize}; }
    // Whether a pixel at picture position P shows and may be drawn on.
    bool Drawable(QPoint P) const;
    void GrowToCover(QRect Rect);
    // Shape is drawn by Draw on a painter clipped to what may be drawn on, in canvas coordinates.
    template <class DrawFn> void Paint(DrawFn Draw);

    QImage Image;
    QSize VisibleSize;
    QPoint Scroll;
    std::vector<QRect> ControlRects;
    QFont Font = WindowFont();
};

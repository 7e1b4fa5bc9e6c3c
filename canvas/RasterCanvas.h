#pragma once

#include "Canvas.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// The RGB colour a TColor shows as, system colour codes resolved with a desktop's defaults.
QRgb ShownColor(TColor Color);
// The window's font: 11-pixel Ming characters, without antialiasing.
QFont WindowFont();

// The drawing surface on a QImage. The image is the picture: it keeps everything ever drawn, in
// picture coordinates, while canvas coordinates are relative to the visible client area, which
// sits at the scroll offset within the picture.
class TRasterCanvas final : public TCanvas {
public:
    // A surface whose visible client area has the given size, all of it in clBtnFace.
    explicit TRasterCanvas(QSize ClientSize);
    // Copies share the picture until one of them draws.
    TRasterCanvas(const TRasterCanvas&) = default;
    TRasterCanvas(TRasterCanvas&&) = default;
    // Takes Other's whole state; when the pictures have the same size, the pixels are copied into
    // this surface's own storage, so putting a prepared picture back allocates nothing.
    TRasterCanvas& operator=(const TRasterCanvas& Other);
    TRasterCanvas& operator=(TRasterCanvas&&) = default;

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

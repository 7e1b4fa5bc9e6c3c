#pragma once

#include "Canvas.h"
#include "ChangedTiles.h"
#include "FlatTiles.h"
#include "SystemColors.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class TLabelGlyphs;
enum class TShapeKind; // ShapeMasks.h

// The window's font: 11-pixel Ming characters, without antialiasing.
QFont WindowFont();

// Calls a surface drew from its caches and calls it left to QPainter, by kind. Every Rectangle,
// Ellipse and TextOut call counts once, as cached or as fallback; one with nothing to draw counts
// as cached, since QPainter is not asked. Every LineTo counts once, as a box or stepped.
struct TCacheCounts {
    long long ShapesCached = 0;   // rectangles and ellipses copied from a shape mask
    long long ShapesFallback = 0; // rectangles and ellipses drawn by QPainter
    long long LabelsCached = 0;   // texts copied from the label glyphs
    long long LabelsFallback = 0; // texts drawn by QPainter, for whatever reason
    long long GlyphsOff = 0;    // of LabelsFallback: because the glyphs failed a step (not Usable)
    long long LinesAsBoxes = 0; // level or upright lines written as one box of pixels
    long long LinesStepped = 0; // lines stepped pixel by pixel

    long long Cached() const { return ShapesCached + LabelsCached; }
    long long Fallback() const { return ShapesFallback + LabelsFallback; }
};

// The drawing surface on a QImage. The image is the picture: it keeps everything ever drawn, in
// picture coordinates, while canvas coordinates are relative to the visible client area, which
// sits at the scroll offset within the picture.
//
// Every mark comes out exactly as QPainter draws it, but the search's marks are not rasterised
// per call: each shape size and each glyph is drawn by QPainter once, and later calls copy that
// coverage with span fills. Anything the copies cannot reproduce is left to QPainter, and Counts
// tells which way each call went.
class TRasterCanvas final : public TCanvas {
public:
    // A surface whose visible client area has the given size, all of it in clBtnFace.
    explicit TRasterCanvas(QSize ClientSize);
    // Copies share the picture until one of them draws.
    TRasterCanvas(const TRasterCanvas&) = default;
    // Takes Other's whole state; when the pictures have the same size, the pixels are copied into
    // this surface's own storage, so putting a prepared picture back allocates nothing.
    TRasterCanvas& operator=(const TRasterCanvas& Other);

    // Resizes the visible client area; the picture grows to cover it and loses nothing.
    void SetClientSize(QSize Size);
    QSize ClientSize() const { return VisibleSize; }
    // Moves the visible client area to Offset within the picture; the picture grows to cover it.
    void SetScrollOffset(QPoint Offset);
    QPoint ScrollOffset() const { return Scroll; }
    // Reserves a child control's rectangle, in picture coordinates: reads there give clInvalid
    // and drawing leaves it alone.
    void AddControlRect(QRect Rect);
    // Paints a static text control's face: Rect in clBtnFace, Text from its top-left corner in
    // clWindowText, clipped to Rect. Rect is in picture coordinates.
    void PaintStaticText(QRect Rect, const QString& Text);
    // The whole picture in picture coordinates; area never drawn on shows clBtnFace.
    const QImage& Picture() const { return Image; }
    // Puts Picture in place of the whole picture, in its pixels as they are, grown with clBtnFace
    // to cover the client area; the client area, the scroll offset and the controls stay. An
    // RGB32 picture is shared until either side writes.
    void ReplacePicture(const QImage& Picture);
    // Grows the picture to at least Size, in clBtnFace, as resizing to it would.
    void CoverPicture(QSize Size);

    void LineTo(int X, int Y) override;
    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;
    void TextOut(int X, int Y, std::string_view Text) override;
    TColor GetPixel(int X, int Y) const override;

    // From now on keeps in Tiles, begun afresh on this picture, the pixels of every tile before
    // the first write to it; null stops. Tiles must outlive its use here; copies of this surface
    // keep nothing, and the picture must not grow meanwhile.
    void KeepChangedTiles(TChangedTiles* Tiles);
    // As KeepChangedTiles, but adding to what Tiles kept already on this picture and grid.
    void ContinueChangedTiles(TChangedTiles* Tiles) { Changes.Tiles = Tiles; }
    // Writes the tiles Tiles kept back into the picture, which first grows to the size they were
    // kept on if it is smaller.
    void PutBack(const TChangedTiles& Tiles);
    // Saves into Into, begun afresh, the picture's pixels now of every tile Which holds; the
    // picture is at least as large as it was when Which was kept. Tiles are read unless this
    // surface's grid is Which's and knows them to be of one colour.
    void SaveTiles(const TChangedTiles& Which, TChangedTiles& Into) const;
    // SaveTiles(Tiles, Into) and then PutBack(Tiles), in one pass over the picture.
    void ExchangeTiles(const TChangedTiles& Tiles, TChangedTiles& Into);
    // Which tiles of the picture, on the grid pre-images are kept on, are known to be of one
    // colour.
    const TFlatTiles& FlatTiles() const { return Flat; }

    // What this surface drew from its caches and left to QPainter since it was made, copied or
    // last reset.
    const TCacheCounts& Counts() const { return Cache; }
    void ResetCounts() { Cache = {}; }
    // For tests only: labels come from Glyphs, which must outlive the surface and its copies,
    // instead of from the window font's glyphs.
    void UseLabelGlyphsForTests(const TLabelGlyphs& Glyphs) { LabelGlyphs = &Glyphs; }

private:
    // A box of picture pixels, Right and Bottom excluded.
    struct TBox {
        long long Left = 0;
        long long Top = 0;
        long long Right = 0;
        long long Bottom = 0;

        // Whether pixel (X, Y) lies in the box.
        bool Holds(long long X, long long Y) const {
            return X >= Left && X < Right && Y >= Top && Y < Bottom;
        }
        // Whether the boxes share a pixel.
        bool Overlaps(const TBox& Other) const {
            return Left < Other.Right && Other.Left < Right && Top < Other.Bottom &&
                   Other.Top < Bottom;
        }
        // Whether every pixel of Other lies in the box.
        bool Contains(const TBox& Other) const {
            return Other.Left >= Left && Other.Right <= Right && Other.Top >= Top &&
                   Other.Bottom <= Bottom;
        }
    };

    // The visible client area in picture coordinates.
    QRect VisibleRect() const { return {Scroll, VisibleSize}; }
    // Canvas X and Y as picture pixels.
    long long PictureX(int X) const { return static_cast<long long>(X) + Scroll.x(); }
    long long PictureY(int Y) const { return static_cast<long long>(Y) + Scroll.y(); }
    // Whether picture pixel (X, Y) shows and may be drawn on.
    bool Drawable(long long X, long long Y) const;
    // Whether a control covers any pixel of Box.
    bool TouchesControl(const TBox& Box) const;
    void GrowToCover(QRect Rect);
    // Clip, Stride and Pixels after the picture, the client area or the scroll offset changed.
    void Refresh();
    // The picture's pixels for writing, detached from any copy of the picture first.
    QRgb* MutableBits();
    // Colours pixels [X0, X1) of picture row Y, Y inside Clip, leaving out what lies outside Clip
    // and, when NearControl, what lies under a control.
    void FillRow(QRgb* Bits, long long Y, long long X0, long long X1, QRgb Color,
                 bool NearControl) const;
    // Rectangle and Ellipse: Kind inscribed in X1..X2-1 by Y1..Y2-1, from its mask or by QPainter.
    void DrawShape(TShapeKind Kind, int X1, int Y1, int X2, int Y2);
    // Draws Kind, Width by Height pixels, at canvas (Left, Top) from its mask; false, with nothing
    // drawn, when no copy of its QPainter coverage can be had.
    bool CachedShape(TShapeKind Kind, int Left, int Top, long long Width, long long Height);
    // The label glyphs in use: the window font's unless a test gave others.
    const TLabelGlyphs& Glyphs() const;
    // Draws Text at canvas (X, Y) from the glyphs; false, with nothing drawn, when Text has
    // characters they do not hold or they are not Usable.
    bool CachedText(int X, int Y, std::string_view Text);
    // Before Box is written: saves its tiles within Clip into Changes, if it is set, and
    // forgets what was known of their colours.
    void Keep(const TBox& Box);
    // Calls Draw with a painter on the picture, in canvas coordinates, clipped to what may be
    // drawn on.
    template <class DrawFn> void Paint(DrawFn Draw);

    QImage Image;
    QSize VisibleSize;
    QPoint Scroll;
    std::vector<TBox> ControlBoxes; // the controls' rectangles, in picture pixels
    TBox Clip;                      // the visible client area within the picture
    int Stride = 0;                 // pixels per picture row
    // The picture's pixels since Image last detached or grew, so that reads need no call into
    // QImage; copies of the surface share them until one side writes, as QImage does.
    const QRgb* Pixels = nullptr;
    QFont Font = WindowFont();
    const TLabelGlyphs* LabelGlyphs = nullptr; // null: the window font's
    TCacheCounts Cache;
    // Which tiles, on the grid pre-images are kept on, are known to be of one colour.
    TFlatTiles Flat;
    // Where pre-images go; a copy of the surface starts with none and an assignment keeps its own.
    struct TKeeper {
        TChangedTiles* Tiles = nullptr;

        TKeeper() = default;
        TKeeper(const TKeeper&) {}
        TKeeper& operator=(const TKeeper&) { return *this; }
    } Changes;
};

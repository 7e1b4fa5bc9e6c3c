/*
 * Draws lines, shapes and labels into an RGB32 picture, of which the window shows the part at the
 * scroll offset. Shapes and labels are first tried from cached masks and glyphs; when these cannot
 * serve, Paint does the same work through QPainter. Canvas coordinates become picture coordinates
 * before clipping, and control boxes are left unpainted by these calls. Their writes are announced
 * to Keep beforehand, which records the old tiles and drops what Flat knew of their colour.
 * GrowToCover and Refresh must follow a change of size, scroll or image, since Clip, Stride and
 * Pixels are derived from those.
 */
#include "RasterCanvas.h"

#include "FourPixels.h"
#include "LabelGlyphs.h"
#include "ShapeMasks.h"

#include <QPainter>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace {

// Whether marks are drawn from the caches at all. Off only to try whether the tests notice a
// surface that leaves everything to QPainter: configure with
// -DGRIDPATH_TEST_WITHOUT_CANVAS_CACHES=ON.
#ifdef GRIDPATH_TEST_WITHOUT_CANVAS_CACHES
constexpr bool CachesOn = false;
#else
constexpr bool CachesOn = true;
#endif

// The window font's label glyphs, made once on first use by whichever thread draws a label first;
// made, they are only read, so that surfaces in several threads may draw labels at once.
const TLabelGlyphs& WindowGlyphs() {
    // A local static is initialised once even when several threads arrive together; the others
    // wait until the glyphs are built.
    static const TLabelGlyphs Glyphs(WindowFont());
    return Glyphs;
}

} // namespace

QFont WindowFont() {
    QFont Font;
    Font.setFamilies({QStringLiteral("新細明體"), QStringLiteral("AR PL UMing TW")});
    Font.setPixelSize(11);
    // The cached glyphs store a pixel as ink or not, with no shades between, so text must be set
    // without smoothing to match them.
    Font.setStyleStrategy(QFont::NoAntialias);
    return Font;
}

TRasterCanvas::TRasterCanvas(QSize ClientSize)
    : VisibleSize(ClientSize) {
    GrowToCover(VisibleRect());
}

// Changes is not assigned here, so each surface goes on recording into the tile store it was given
// itself.
TRasterCanvas& TRasterCanvas::operator=(const TRasterCanvas& Other) {
    if (this == &Other) {
        return *this;
    }
    TCanvas::operator=(Other);
    if (Image.size() == Other.Image.size() && Image.format() == Other.Image.format()) {
        // With equal size and format the bytes go into the memory already held, which saves an
        // allocation; bits() first detaches the image if it is shared.
        std::copy_n(Other.Image.constBits(), Other.Image.sizeInBytes(), Image.bits());
    } else {
        // QImage shares its pixels on assignment, so both surfaces read the same memory until one
        // of them asks for writable bits.
        Image = Other.Image;
    }
    VisibleSize = Other.VisibleSize;
    Scroll = Other.Scroll;
    ControlBoxes = Other.ControlBoxes;
    Font = Other.Font;
    LabelGlyphs = Other.LabelGlyphs;
    Cache = Other.Cache;
    Flat = Other.Flat;
    // Comes last because Clip depends on the new scroll, size and image, and Pixels may point at
    // memory just released.
    Refresh();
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

// Stores the box in picture pixels with its right and bottom excluded: x = 10 and width = 5 give
// 10 to 15. The sums are made in long long so that large rectangles do not overflow.
void TRasterCanvas::AddControlRect(QRect Rect) {
    ControlBoxes.push_back({Rect.x(), Rect.y(), static_cast<long long>(Rect.x()) + Rect.width(),
                            static_cast<long long>(Rect.y()) + Rect.height()});
}

void TRasterCanvas::ReplacePicture(const QImage& Picture) {
    // The rest of the code treats a pixel as one QRgb, which this format guarantees. The ratio of
    // 1 set next keeps QPainter's units equal to pixels.
    Image = Picture.convertToFormat(QImage::Format_RGB32);
    Image.setDevicePixelRatio(1);
    GrowToCover(VisibleRect());
    Flat.ForgetAll(); // nothing is known of the new pixels' colours
}

void TRasterCanvas::CoverPicture(QSize Size) {
    if (!Size.isEmpty()) {
        GrowToCover(QRect({0, 0}, Size));
    }
}

// The picture only ever grows here, each side on its own, and old content keeps its place at the
// top left. A picture of 100 by 80 asked to cover columns 50 to 149 and rows 0 to 59 becomes 150
// by 80.
void TRasterCanvas::GrowToCover(QRect Rect) {
    const QSize Needed = Image.size().expandedTo({Rect.right() + 1, Rect.bottom() + 1});
    if (Needed != Image.size()) {
        QImage Grown(Needed, QImage::Format_RGB32);
        // The whole new picture is filled first and the old rows are copied over it, one by one
        // because a wider picture has longer rows.
        Grown.fill(ShownColor(clBtnFace));
        for (int y = 0; y < Image.height(); ++y) {
            std::copy_n(Image.constScanLine(y), Image.bytesPerLine(), Grown.scanLine(y));
        }
        Image = std::move(Grown);
    }
    // Done even when the size stays the same, because a new scroll offset can move the grid.
    Flat.Regrid(Image.size(), Scroll, ShownColor(clBtnFace)); // canvas (0, 0) is a grid point
    Refresh();
}

// Clip is the part of the window that lies on the picture, right and bottom excluded. With a
// scroll of -10, a window 100 wide and a picture 90 wide, it runs from column 0 to 90. Stride
// counts pixels, not bytes, and constBits leaves a shared image shared.
void TRasterCanvas::Refresh() {
    Clip = {std::max(Scroll.x(), 0), std::max(Scroll.y(), 0),
            std::min(static_cast<long long>(Scroll.x()) + VisibleSize.width(),
                     static_cast<long long>(Image.width())),
            std::min(static_cast<long long>(Scroll.y()) + VisibleSize.height(),
                     static_cast<long long>(Image.height()))};
    Stride = static_cast<int>(Image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)));
    Pixels = reinterpret_cast<const QRgb*>(Image.constBits());
}

// The pointer is kept without ownership, so Tiles must outlive the recording; null ends it.
void TRasterCanvas::KeepChangedTiles(TChangedTiles* Tiles) {
    Changes.Tiles = Tiles;
    if (Tiles) {
        Tiles->Begin(Image.size(), Scroll); // canvas (0, 0) is a grid point
    }
}

void TRasterCanvas::PutBack(const TChangedTiles& Tiles) {
    // Must precede MutableBits: growing replaces Image and may change Stride, so a pointer taken
    // earlier would lead into the old pixels.
    CoverPicture(Tiles.PictureSize());
    Tiles.PutBack(MutableBits(), Stride, Flat);
    if (!(Tiles.TileGrid() == Flat.Grid())) {
        Flat.ForgetAll(); // kept on another grid: it could not say which tiles it made flat
    }
}

namespace {

// Knows no tile's colour, on Grid.
TFlatTiles NothingKnownOn(const TTileGrid& Grid) {
    TFlatTiles Nothing;
    // Regrid takes a grid point, not the grid's Origin; adding half a tile leads from one to the
    // other, so that tile numbers agree with Grid.
    Nothing.Regrid(Grid.Size, Grid.Origin + QPoint(TTileGrid::TileSide, TTileGrid::TileSide) / 2,
                   TFlatTiles::Unknown);
    return Nothing;
}

} // namespace

// Reads through Pixels and never asks for writable bits, so a picture shared with another surface
// stays shared.
void TRasterCanvas::SaveTiles(const TChangedTiles& Which, TChangedTiles& Into) const {
    if (Flat.Grid() == Which.TileGrid()) {
        Into.SaveTilesOf(Which, Pixels, Stride, Flat);
    } else {
        // Kept on another grid: this surface's knowledge of colours speaks of other tiles.
        Into.SaveTilesOf(Which, Pixels, Stride, NothingKnownOn(Which.TileGrid()));
    }
}

void TRasterCanvas::ExchangeTiles(const TChangedTiles& Tiles, TChangedTiles& Into) {
    CoverPicture(Tiles.PictureSize());
    QRgb* const Bits = MutableBits();
    if (Tiles.TileGrid() == Flat.Grid()) {
        Tiles.ExchangeInto(Into, Bits, Stride, Flat, Flat);
    } else {
        Tiles.ExchangeInto(Into, Bits, Stride, Flat, NothingKnownOn(Tiles.TileGrid()));
        Flat.ForgetAll();
    }
}

// Call this before the pixels change, since Save reads them as they stand. Save also precedes
// Forget so that it can still use a known colour; without Forget, a later Save could record a
// colour the tile no longer has. Boxes outside Clip have no effect.
void TRasterCanvas::Keep(const TBox& Box) {
    const long long Left = std::max(Box.Left, Clip.Left);
    const long long Top = std::max(Box.Top, Clip.Top);
    const long long Right = std::min(Box.Right, Clip.Right);
    const long long Bottom = std::min(Box.Bottom, Clip.Bottom);
    if (Left < Right && Top < Bottom) {
        if (Changes.Tiles) {
            Changes.Tiles->Save(Pixels, Stride, Left, Top, Right, Bottom, Flat);
        }
        Flat.Forget(Left, Top, Right, Bottom);
    }
}

// Walks through the controls for each pixel asked about, so callers first test a whole box with
// TouchesControl where they can.
inline bool TRasterCanvas::Drawable(long long X, long long Y) const {
    return Clip.Holds(X, Y) &&
           std::none_of(ControlBoxes.begin(), ControlBoxes.end(),
                        [&](const TBox& Control) { return Control.Holds(X, Y); });
}

bool TRasterCanvas::TouchesControl(const TBox& Box) const {
    return std::any_of(ControlBoxes.begin(), ControlBoxes.end(),
                       [&](const TBox& Control) { return Control.Overlaps(Box); });
}

// bits() detaches a shared image, which moves its pixels, so Pixels is pointed at the new place
// too. The result holds only until Image is replaced or detached again.
QRgb* TRasterCanvas::MutableBits() {
    QRgb* const Bits = reinterpret_cast<QRgb*>(Image.bits());
    Pixels = Bits;
    return Bits;
}

// Fills X0 to X1, X1 excluded, cut to Clip's columns. Y is not checked: the caller must pass a row
// within Clip.
void TRasterCanvas::FillRow(QRgb* Bits, long long Y, long long X0, long long X1, QRgb Color,
                            bool NearControl) const {
    X0 = std::max(X0, Clip.Left);
    X1 = std::min(X1, Clip.Right);
    QRgb* const Row = Bits + Y * Stride;
    if (!NearControl) {
        if (X0 < X1) {
            FillPixels(Row + X0, X1 - X0, Color);
        }
        return;
    }
    // The runs between the controls that cross this row, left to right.
    const auto Covers = [Y](const TBox& Control) { return Y >= Control.Top && Y < Control.Bottom; };
    long long X = X0;
    while (X < X1) {
        // Repeated until nothing moves, because leaving one control may land X in another that
        // comes earlier in the list. For a row from 0 to 20 with controls at 5 to 8 and 8 to 10, X
        // goes from 5 to 8 to 10, and the filled runs are 0 to 5 and 10 to 20.
        for (bool Moved = true; Moved;) {
            Moved = false;
            for (const TBox& Control : ControlBoxes) {
                if (Covers(Control) && X >= Control.Left && X < Control.Right) {
                    X = Control.Right;
                    Moved = true;
                }
            }
        }
        long long End = X1;
        for (const TBox& Control : ControlBoxes) {
            if (Covers(Control) && Control.Left > X && Control.Left < End) {
                End = Control.Left;
            }
        }
        // A control may reach past X1; X is then beyond End, nothing is filled, and setting X to
        // End stops the loop.
        if (X < End) {
            FillPixels(Row + X, End - X, Color);
        }
        X = End;
    }
}

template <class DrawFn> void TRasterCanvas::Paint(DrawFn Draw) {
    QRegion Clipped(VisibleRect());
    for (const TBox& Control : ControlBoxes) {
        // A QRect built from two points includes both, hence the 1 taken from the excluded right
        // and bottom.
        Clipped -= QRect(
            QPoint(static_cast<int>(Control.Left), static_cast<int>(Control.Top)),
            QPoint(static_cast<int>(Control.Right - 1), static_cast<int>(Control.Bottom - 1)));
    }
    Keep(Clip); // QPainter may write anywhere it is let
    QPainter Painter(&Image);
    Pixels = reinterpret_cast<const QRgb*>(Image.constBits()); // the painter detached the picture
    // Set before the translation, because the region is in picture pixels while Draw works in
    // canvas coordinates.
    Painter.setClipRegion(Clipped);
    Painter.translate(Scroll);
    Draw(Painter);
}

void TRasterCanvas::LineTo(int X, int Y) {
    // Bresenham from the pen position, leaving out the end point: QPainter's caps cannot do that.
    QRgb* const Bits = MutableBits();
    // A level or upright line wholly drawable (a wall stroked along the grid) is one box of
    // pixels: kept once and written straight, rather than checked and kept pixel by pixel.
    if ((PenPos.X == X) != (PenPos.Y == Y)) {
        // The end point is left out in either direction. From 2 to 6 this gives Left 2 and Right
        // 6, pixels 2 to 5; from 6 to 2 it gives 3 and 7, pixels 3 to 6. On the axis that does not
        // change, the box is one pixel thick.
        const long long Left = PictureX(std::min(PenPos.X, X == PenPos.X ? X : X + 1));
        const long long Right = PictureX(std::max(PenPos.X, X == PenPos.X ? X : X - 1)) + 1;
        const long long Top = PictureY(std::min(PenPos.Y, Y == PenPos.Y ? Y : Y + 1));
        const long long Bottom = PictureY(std::max(PenPos.Y, Y == PenPos.Y ? Y : Y - 1)) + 1;
        const TBox Line{Left, Top, Right, Bottom};
        if (Clip.Contains(Line) && !TouchesControl(Line)) {
            Keep(Line);
            for (long long PY = Top; PY < Bottom; ++PY) {
                std::fill(Bits + PY * Stride + Left, Bits + PY * Stride + Right, PenRgb);
            }
            PenPos = {X, Y};
            ++Cache.LinesAsBoxes;
            return;
        }
    }
    ++Cache.LinesStepped;
    int x = PenPos.X;
    int y = PenPos.Y;
    const int dX = std::abs(X - x);
    const int dY = -std::abs(Y - y);
    const int sX = x < X ? 1 : -1;
    const int sY = y < Y ? 1 : -1;
    int Error = dX + dY;
    while (x != X || y != Y) {
        const long long PX = PictureX(x);
        const long long PY = PictureY(y);
        if (Drawable(PX, PY)) {
            Keep({PX, PY, PX + 1, PY + 1});
            Bits[PY * Stride + PX] = PenRgb;
        }
        // Both tests use the value from before either step, so x and y can move together. From (0,
        // 0) to (3, 1), Error starts at 2 and the pixels are (0, 0), (1, 0) and (2, 1).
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

// Takes the corners in any order and excludes the right and bottom edges: X1 = 15 and X2 = 10 give
// Left 10 and Width 5, columns 10 to 14. The QRect for QPainter is then 4 wide, as its outline
// covers one pixel more.
void TRasterCanvas::DrawShape(TShapeKind Kind, int X1, int Y1, int X2, int Y2) {
    if (X1 == X2 || Y1 == Y2) {
        ++Cache.ShapesCached; // nothing to draw
        return;
    }
    const int Left = std::min(X1, X2);
    const int Top = std::min(Y1, Y2);
    const long long Width = std::abs(static_cast<long long>(X2) - X1);
    const long long Height = std::abs(static_cast<long long>(Y2) - Y1);
    if (CachedShape(Kind, Left, Top, Width, Height)) {
        ++Cache.ShapesCached;
        return;
    }
    ++Cache.ShapesFallback;
    // The QRect whose QPainter outline covers the shape's pixels.
    const QRect Outline(Left, Top, static_cast<int>(Width - 1), static_cast<int>(Height - 1));
    Paint([&](QPainter& Painter) { PaintShape(Painter, Kind, Outline, ShownColor(Brush.Color)); });
}

// False means that nothing was touched and QPainter must draw; true also covers a shape that lies
// wholly out of sight.
bool TRasterCanvas::CachedShape(TShapeKind Kind, int Left, int Top, long long Width,
                                long long Height) {
    if (!CachesOn || Width > MaxMaskSide || Height > MaxMaskSide) {
        return false;
    }
    const TShapeMask& Mask = ShapeMask(Kind, static_cast<int>(Width), static_cast<int>(Height));
    if (!Mask.Exact) {
        return false;
    }
    const long long X0 = PictureX(Left);
    const long long Y0 = PictureY(Top);
    const TBox Box{X0 + Mask.Left, Y0 + Mask.Top, X0 + Mask.Right, Y0 + Mask.Bottom};
    if (!Clip.Overlaps(Box)) {
        return true; // nothing of it shows
    }
    // Rounds Left down to a multiple of four, also below zero: 10 gives Shift 2 and QuadsLeft 8,
    // and -3 gives Shift 1 and QuadsLeft -4.
    const int Shift = static_cast<int>(Box.Left & 3);
    const long long QuadsLeft = Box.Left - Shift;
    const TBox Quads{QuadsLeft, Box.Top,
                     QuadsLeft + 4LL * Mask.Quads[static_cast<std::size_t>(Shift)], Box.Bottom};
    // Tested on the whole groups that BlendInto rewrites, not just on the shape. A control right
    // beside the shape therefore leads to the row-by-row path.
    const bool NearControl = TouchesControl(Quads);
    Keep(Box); // the quads beyond it are written back as they were
    const QRgb Fill = ShownColor(Brush.Color);
    QRgb* const Bits = MutableBits();
    if (!NearControl && Clip.Contains(Quads)) {
        // Wholly visible, the common case: blend four pixels to a step, no per-pixel checks.
        Mask.BlendInto(Bits + Box.Top * Stride + QuadsLeft, Stride, Shift, Fill);
        return true;
    }
    // QPainter clips outlines to the picture widened by one pixel; a rectangle whose left edge
    // lies beyond that loses its bottom-right corner pixel, and so must the copy.
    const bool LosesCorner = Kind == TShapeKind::Rectangle && X0 <= -2 && Height >= 2;
    for (const TShapeRow& Row : Mask.Rows) {
        const long long Y = Y0 + Row.Y;
        if (Y < Clip.Top || Y >= Clip.Bottom) {
            continue;
        }
        // Right may now be one less than the mask's, so the runs below are cut to it; otherwise
        // they could paint the lost corner.
        const long long Right = X0 + Row.Right - (LosesCorner && Row.Y == Height - 1);
        FillRow(Bits, Y, X0 + Row.Left, std::min(X0 + Row.FillLeft, Right), PenRgb, NearControl);
        FillRow(Bits, Y, X0 + Row.FillLeft, std::min(X0 + Row.FillRight, Right), Fill, NearControl);
        FillRow(Bits, Y, X0 + Row.FillRight, Right, PenRgb, NearControl);
    }
    return true;
}

void TRasterCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    DrawShape(TShapeKind::Rectangle, X1, Y1, X2, Y2);
}

void TRasterCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    DrawShape(TShapeKind::Ellipse, X1, Y1, X2, Y2);
}

const TLabelGlyphs& TRasterCanvas::Glyphs() const {
    return LabelGlyphs ? *LabelGlyphs : WindowGlyphs();
}

bool TRasterCanvas::CachedText(int X, int Y, std::string_view Text) {
    const TLabelGlyphs& Glyphs = this->Glyphs();
    if (!CachesOn || !Glyphs.Covers(Text)) {
        return false;
    }
    // Must come before Extent, which takes one from the length and so needs at least one
    // character.
    if (Text.empty()) {
        return true; // QPainter draws no cell for no text
    }
    const long long X0 = PictureX(X);
    const long long Y0 = PictureY(Y);
    // At an advance of 5.5 pixels three characters take 16.5, rounded to 17. WriteCell then
    // touches five groups, 20 pixels, which Written allows for.
    const int Width = Glyphs.CellWidth(Text.size());
    const auto [Left, Top, Right, Bottom] = Glyphs.Extent(Text);
    const TBox Box{X0 + Left, Y0 + Top, X0 + Right, Y0 + Bottom};
    if (!Clip.Overlaps(Box)) {
        return true;
    }
    // WriteCell rewrites whole groups of four pixels.
    const TBox Written{Box.Left, Box.Top, std::max(Box.Right, X0 + 4LL * ((Width + 3) / 4)),
                       Box.Bottom};
    const bool NearControl = TouchesControl(Written);
    Keep(Box); // what lies beyond it in Written is written back as it was
    const QRgb Cell = ShownColor(Brush.Color);
    const QRgb Ink = ShownColor(clWindowText);
    QRgb* const Bits = MutableBits();
    // WriteCell stands last because it writes: the room must be known first. When it refuses it
    // has written nothing, and the slower path below starts from unchanged pixels.
    if (!NearControl && Clip.Contains(Written) &&
        Glyphs.WriteCell(Text, Cell, Ink, Bits + (Y0 + Glyphs.CellTop()) * Stride + X0, Stride)) {
        return true;
    }
    // This Y and Bottom are picture rows and hide the outer names. They are cut to Clip here
    // because FillRow does not check rows; the cell is filled before the ink that lies on it.
    for (long long Y = std::max(Y0 + Glyphs.CellTop(), Clip.Top),
                   Bottom = std::min(Y0 + Glyphs.CellBottom(), Clip.Bottom);
         Y < Bottom; ++Y) {
        FillRow(Bits, Y, X0, X0 + Width, Cell, NearControl);
    }
    // Box holds all the ink, so one test of it replaces a check of each pixel.
    const bool Inside = !NearControl && Clip.Contains(Box);
    Glyphs.ForEachInk(Text, [&](int dX, int dY) {
        const long long PX = X0 + dX;
        const long long PY = Y0 + dY;
        if (Inside || Drawable(PX, PY)) {
            Bits[PY * Stride + PX] = Ink;
        }
    });
    return true;
}

void TRasterCanvas::TextOut(int X, int Y, std::string_view Text) {
    if (CachedText(X, Y, Text)) {
        ++Cache.LabelsCached;
        return;
    }
    ++Cache.LabelsFallback;
    // Adds one only when the glyphs failed their own checks, which tells such fallbacks from those
    // for text with other characters.
    Cache.GlyphsOff += !Glyphs().Usable();
    Paint([&](QPainter& Painter) {
        PaintLabel(Painter, Font, QPoint(X, Y),
                   QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())),
                   ShownColor(Brush.Color));
    });
}

// Gives clInvalid outside the visible part and under a control, where this surface does not draw.
TColor TRasterCanvas::GetPixel(int X, int Y) const {
    const long long PX = PictureX(X);
    const long long PY = PictureY(Y);
    if (!Drawable(PX, PY)) {
        return clInvalid;
    }
    return ColorOf(Pixels[PY * Stride + PX]);
}

// Rect is in picture pixels: no scroll is applied, and neither Clip nor the control boxes limit
// the painting.
void TRasterCanvas::PaintStaticText(QRect Rect, const QString& Text) {
    const QRect Written = Rect & Image.rect();
    if (!Written.isEmpty()) {
        // Uses left plus width, since QRect::right() is the last column inside while Forget
        // excludes its right edge.
        Flat.Forget(Written.left(), Written.top(), Written.left() + Written.width(),
                    Written.top() + Written.height());
    }
    QPainter Painter(&Image);
    Painter.setClipRect(Rect);
    Painter.fillRect(Rect, QColor(ShownColor(clBtnFace)));
    PaintLabel(Painter, Font, Rect.topLeft(), Text);
}

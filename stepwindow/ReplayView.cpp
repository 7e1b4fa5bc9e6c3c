/*
 * Shows a part of a picture at a zoom factor and reports the pointer in picture pixels. The
 * setters store what to show and ask for a repaint; SetPicture and SetZoom also fix the widget's
 * size from sizeHint. paintEvent then takes one of two paths: at full size or larger it lays down
 * picture, wash and shade directly, while a shrunk view draws the cached image from ShrunkPart,
 * which already holds them. Overlay, window outline and marked points follow on either path, in
 * that order.
 */
#include "ReplayView.h"

#include "OutsideShade.h"
#include "SystemColors.h"
#include "WallKeepingScale.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace {

// Shades the part of Area that lies outside Window, in Painter's coordinates.
void ShadeOutsideWindow(QPainter& Painter, QRect Area, QRect Window) {
    // The pieces of a region do not overlap, so the translucent tint is laid once on each pixel.
    for (const QRect& Piece : QRegion(Area).subtracted(QRegion(Window))) {
        ShadeOutside(Painter, Piece);
    }
}

} // namespace

TReplayView::TReplayView(QWidget* Parent)
    : QWidget(Parent) {
    // Qt then does not clear the widget before a paint, so paintEvent has to cover all of it, as
    // its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

QPoint TReplayView::PixelAt(QPointF At) const {
    // Floor, not truncation, keeps positions left of or above the view apart from its first pixel:
    // at Factor 2, x = -1 gives -1, not 0. With Part starting at 30, x = 5 gives 30 + 2 = 32.
    return Part.topLeft() + QPoint(static_cast<int>(std::floor(At.x() / Factor)),
                                   static_cast<int>(std::floor(At.y() / Factor)));
}

void TReplayView::mouseMoveEvent(QMouseEvent* Event) {
    if (Picture) {
        emit PointerMoved(PixelAt(Event->position()));
    }
    QWidget::mouseMoveEvent(Event);
}

void TReplayView::mousePressEvent(QMouseEvent* Event) {
    if (Picture) {
        emit Clicked(PixelAt(Event->position()));
    }
    QWidget::mousePressEvent(Event);
}

void TReplayView::leaveEvent(QEvent* Event) {
    emit PointerLeft();
    QWidget::leaveEvent(Event);
}

void TReplayView::SetPicture(const QImage* NewPicture, QRect NewPart, const QImage* NewWalls,
                             QRect NewWindow) {
    // Only the pointers are kept, so both images must stay alive until they are replaced here. A
    // null picture leaves the view blank.
    Picture = NewPicture;
    Part = NewPart;
    Walls = NewWalls;
    Window = NewWindow;
    Scaled = QImage();
    ScaledKey = {};
    setFixedSize(sizeHint());
    update();
}

void TReplayView::SetZoom(double NewFactor) {
    Factor = NewFactor;
    setFixedSize(sizeHint());
    update();
}

void TReplayView::SetWash(QColor Colour) {
    Wash = Colour;
    update();
}

void TReplayView::Layer(QImage& Image, QPoint Corner) const {
    if (Image.isNull()) {
        return;
    }
    QPainter Painter(&Image);
    if (Wash.alpha() > 0) {
        Painter.fillRect(Image.rect(), Wash);
    }
    if (bReachesOut()) {
        // Corner is the picture position of the image's first pixel; after this shift Window can
        // be used in picture coordinates.
        Painter.translate(-Corner);
        ShadeOutsideWindow(Painter, QRect(Corner, Image.size()), Window);
    }
}

const QImage& TReplayView::ShrunkPart() const {
    // An image's cacheKey changes when its pixels are altered, so drawing into the same picture
    // renews the scaling. The zoom enters through size().
    const TScaledKey Key{Picture->cacheKey(), Walls ? Walls->cacheKey() : 0, Part, Window, size(),
                         Wash.rgba()};
    if (Scaled.isNull() || !(Key == ScaledKey)) {
        // Only the picture's own pixels are copied: beyond it the part is one colour.
        const QRect Inside = Part & Picture->rect();
        QImage Shown = Picture->copy(Inside).convertToFormat(QImage::Format_RGB32);
        Layer(Shown, Inside.topLeft());
        // Beyond the picture is beyond the window too: layered as a pixel just outside it.
        QImage Around(1, 1, QImage::Format_RGB32);
        Around.fill(ShownColor(clBtnFace));
        Layer(Around, Window.topLeft() - QPoint(1, 1));
        // The third argument places the copied piece within the part: with Part starting at x =
        // -60 and the picture at 0, it is 60.
        Scaled = ScaledKeepingWalls(Shown, Walls ? Walls->copy(Inside) : QImage(),
                                    Inside.topLeft() - Part.topLeft(), Part.size(),
                                    Around.pixel(0, 0), size());
        ScaledKey = Key;
        ++ScalingCount;
    }
    return Scaled;
}

void TReplayView::SetMarks(std::vector<QPoint> Points) {
    Marked = std::move(Points);
    update();
}

void TReplayView::SetOverlay(std::function<void(QPainter&)> Draw) {
    Overlay = std::move(Draw);
    update();
}

QImage TReplayView::PartImage() const {
    if (!Picture) {
        return QImage();
    }
    const QRect Inside = Part & Picture->rect();
    if (Inside == Part) {
        return Picture->copy(Part);
    }
    QImage Whole(Part.size(), QImage::Format_RGB32);
    Whole.fill(ShownColor(clBtnFace));
    // The temporary painter ends with this statement, before Whole is returned.
    QPainter(&Whole).drawImage(Inside.topLeft() - Part.topLeft(), *Picture, Inside);
    return Whole;
}

QSize TReplayView::sizeHint() const {
    if (!Picture) {
        return {1, 1};
    }
    // Never under one pixel: 300 wide at 0.5 gives 150, but at 0.001 it rounds to 0 and becomes 1.
    return {std::max(1, static_cast<int>(std::lround(Part.width() * Factor))),
            std::max(1, static_cast<int>(std::lround(Part.height() * Factor)))};
}

void TReplayView::paintEvent(QPaintEvent* /*Event*/) {
    QPainter Painter(this);
    Painter.fillRect(rect(), palette().window());
    if (!Picture) {
        return;
    }
    const bool bShrunk = width() < Part.width() || height() < Part.height();
    const QRect Inside = Part & Picture->rect();
    if (bShrunk) {
        Painter.drawImage(QPoint(0, 0), ShrunkPart());
    } else if (Inside == Part) {
        Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        Painter.drawImage(QRectF(rect()), *Picture, QRectF(Part));
    }
    // From here on drawing is in picture coordinates. The shift applies to a point before the
    // scale: with Part starting at 30 and Factor 2, x = 45 lands at 30.
    Painter.scale(Factor, Factor);
    Painter.translate(-Part.topLeft());
    if (!bShrunk) {
        if (Inside != Part) {
            Painter.fillRect(Part, QColor(ShownColor(clBtnFace)));
            Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            Painter.drawImage(Inside.topLeft(), *Picture, Inside);
        }
        // Shrunk, the wash and the shade are under the walls kept black.
        if (Wash.alpha() > 0) {
            Painter.fillRect(Part, Wash);
        }
        if (bReachesOut()) {
            ShadeOutsideWindow(Painter, Part, Window);
        }
    }
    if (Overlay) {
        // Whatever pen, clip or transform the overlay sets must not reach the outline and marks
        // below.
        Painter.save();
        Overlay(Painter);
        Painter.restore();
    }
    if (bReachesOut()) {
        QPen Edge(WindowOutline, 2);
        // Cosmetic, so the edge stays 2 pixels wide on screen at any zoom.
        Edge.setCosmetic(true);
        Painter.setPen(Edge);
        Painter.setBrush(Qt::NoBrush);
        Painter.drawRect(QRectF(Window));
    }
    // Two colours, so that the outline shows on any picture.
    for (const QPoint& P : Marked) {
        const QRectF Square(P.x() - 14.5, P.y() - 14.5, 29, 29);
        // Dividing by Factor keeps the widths constant on screen: 3 pixels of white under 1.5 of
        // magenta leave 0.75 of white on each side.
        Painter.setPen(QPen(Qt::white, 3 / Factor));
        Painter.drawRect(Square);
        Painter.setPen(QPen(QColor(255, 0, 255), 1.5 / Factor));
        Painter.drawRect(Square);
    }
}

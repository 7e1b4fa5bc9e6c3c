#include "ReplayView.h"

#include "WallKeepingScale.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <cmath>

TReplayView::TReplayView(QWidget* Parent)
    : QWidget(Parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QPoint TReplayView::PixelAt(QPointF At) const {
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

void TReplayView::SetPicture(const QImage* NewPicture, QRect NewPart, const QImage* NewWalls) {
    Picture = NewPicture;
    Part = NewPart;
    Walls = NewWalls;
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

const QImage& TReplayView::ShrunkPart() const {
    const TScaledKey Key{Picture->cacheKey(), Walls ? Walls->cacheKey() : 0, Part, size(),
                         Wash.rgba()};
    if (Scaled.isNull() || !(Key == ScaledKey)) {
        QImage Shown = Picture->copy(Part).convertToFormat(QImage::Format_RGB32);
        if (Wash.alpha() > 0 && !Shown.isNull()) {
            QPainter(&Shown).fillRect(Shown.rect(), Wash);
        }
        Scaled = ScaledKeepingWalls(Shown, Walls ? Walls->copy(Part) : QImage(), size());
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
    return Picture ? Picture->copy(Part) : QImage();
}

QSize TReplayView::sizeHint() const {
    if (!Picture) {
        return {1, 1};
    }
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
    if (bShrunk) {
        Painter.drawImage(QPoint(0, 0), ShrunkPart());
    } else {
        Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        Painter.drawImage(QRectF(rect()), *Picture, QRectF(Part));
    }
    Painter.scale(Factor, Factor);
    Painter.translate(-Part.topLeft());
    if (!bShrunk && Wash.alpha() > 0) {
        Painter.fillRect(Part, Wash); // shrunk, the wash is under the walls kept black
    }
    if (Overlay) {
        Painter.save();
        Overlay(Painter);
        Painter.restore();
    }
    // Two colours, so that the outline shows on any picture.
    for (const QPoint& P : Marked) {
        const QRectF Square(P.x() - 14.5, P.y() - 14.5, 29, 29);
        Painter.setPen(QPen(Qt::white, 3 / Factor));
        Painter.drawRect(Square);
        Painter.setPen(QPen(QColor(255, 0, 255), 1.5 / Factor));
        Painter.drawRect(Square);
    }
}

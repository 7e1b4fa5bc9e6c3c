#include "ReplayView.h"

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

void TReplayView::leaveEvent(QEvent* Event) {
    emit PointerLeft();
    QWidget::leaveEvent(Event);
}

void TReplayView::SetPicture(const QImage* NewPicture, QRect NewPart) {
    Picture = NewPicture;
    Part = NewPart;
    setFixedSize(sizeHint());
    update();
}

void TReplayView::SetZoom(double NewFactor) {
    Factor = NewFactor;
    setFixedSize(sizeHint());
    update();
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
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Painter.drawImage(QRectF(rect()), *Picture, QRectF(Part));
    // Two colours, so that the outline shows on any picture.
    Painter.scale(Factor, Factor);
    Painter.translate(-Part.topLeft());
    if (Overlay) {
        Painter.save();
        Overlay(Painter);
        Painter.restore();
    }
    for (const QPoint& P : Marked) {
        const QRectF Square(P.x() - 14.5, P.y() - 14.5, 29, 29);
        Painter.setPen(QPen(Qt::white, 3 / Factor));
        Painter.drawRect(Square);
        Painter.setPen(QPen(QColor(255, 0, 255), 1.5 / Factor));
        Painter.drawRect(Square);
    }
}

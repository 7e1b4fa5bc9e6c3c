#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;

// Shows a part of a picture scaled by a zoom factor, nearest-neighbour so that pixels stay crisp,
// with outlines around marked points drawn over the view only.
class TReplayView final : public QWidget {
    Q_OBJECT

public:
    explicit TReplayView(QWidget* Parent = nullptr);

    // Shows Part of Picture, which must outlive its use here; a null image shows nothing.
    void SetPicture(const QImage* Picture, QRect Part);
    // Pixels of the view per picture pixel.
    void SetZoom(double Factor);
    double Zoom() const { return Factor; }
    // Outlines a grid point's square around each of Points, in picture coordinates.
    void SetMarks(std::vector<QPoint> Points);
    const std::vector<QPoint>& Marks() const { return Marked; }
    // Draw paints over the picture, in picture coordinates, before the marks; none by default.
    void SetOverlay(std::function<void(QPainter&)> Draw);
    // The part of the picture shown, in picture coordinates.
    QRect ShownPart() const { return Part; }
    // The part of the picture shown, at 1x, as the view paints it.
    QImage PartImage() const;

    QSize sizeHint() const override;
    // The picture pixel under view position At.
    QPoint PixelAt(QPointF At) const;

signals:
    // The pointer moved over the picture, to the picture pixel Pixel.
    void PointerMoved(QPoint Pixel);
    // The pointer left the picture.
    void PointerLeft();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    const QImage* Picture = nullptr;
    QRect Part;
    double Factor = 1.0;
    std::vector<QPoint> Marked;
    std::function<void(QPainter&)> Overlay;
};

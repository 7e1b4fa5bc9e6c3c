#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;

// Shows a part of a picture scaled by a zoom factor: larger than 1:1 each picture pixel a crisp
// square, smaller the walls kept black and the rest smoothed (ScaledKeepingWalls), with outlines
// around marked points drawn over the view only.
class TReplayView final : public QWidget {
    Q_OBJECT

public:
    explicit TReplayView(QWidget* Parent = nullptr);

    // Shows Part of Picture, which must outlive its use here; a null image shows nothing. Walls,
    // of Picture's size and outliving its use too, holds the walls kept black when the picture is
    // shown smaller; null keeps none.
    void SetPicture(const QImage* Picture, QRect Part, const QImage* Walls = nullptr);
    // Lays Colour over the picture, under the overlay; the walls stay black through it when the
    // picture is shown smaller. None by default.
    void SetWash(QColor Colour);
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

    // How many times the view has scaled its picture: once for each picture, step and size it
    // shows smaller than 1:1, not once for each repaint.
    long long Scalings() const { return ScalingCount; }

    QSize sizeHint() const override;
    // The picture pixel under view position At.
    QPoint PixelAt(QPointF At) const;

signals:
    // The pointer moved over the picture, to the picture pixel Pixel.
    void PointerMoved(QPoint Pixel);
    // The pointer left the picture.
    void PointerLeft();
    // A mouse button was pressed over the picture, at the picture pixel Pixel.
    void Clicked(QPoint Pixel);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    // The part shown, washed and scaled to the view's size, made again only when the picture,
    // its walls, the part, the wash or the size changed since.
    const QImage& ShrunkPart() const;

    const QImage* Picture = nullptr;
    const QImage* Walls = nullptr;
    QColor Wash = Qt::transparent;
    struct TScaledKey {
        qint64 Picture = 0;
        qint64 Walls = 0;
        QRect Part;
        QSize Size;
        QRgb Wash = 0;

        friend bool operator==(const TScaledKey&, const TScaledKey&) = default;
    };
    mutable TScaledKey ScaledKey;
    mutable QImage Scaled;
    mutable long long ScalingCount = 0;
    QRect Part;
    double Factor = 1.0;
    std::vector<QPoint> Marked;
    std::function<void(QPainter&)> Overlay;
};

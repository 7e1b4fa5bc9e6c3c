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
// around marked points drawn over the view only. The part may reach beyond the window the search
// ran in, and beyond the picture: that much is shaded and the window outlined.
class TReplayView final : public QWidget {
    Q_OBJECT

public:
    explicit TReplayView(QWidget* Parent = nullptr);

    // Shows Part of Picture, which must outlive its use here; a null image shows nothing. Walls,
    // of Picture's size and outliving its use too, holds the walls kept black when the picture is
    // shown smaller; null keeps none. Window is the window's part of the picture when "Search"
    // was pressed: where Part reaches beyond it, that is shaded and Window outlined; a null Window
    // shades nothing. Part beyond the picture shows the window's face colour.
    void SetPicture(const QImage* Picture, QRect Part, const QImage* Walls = nullptr,
                    QRect Window = {});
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
    // The window's part of the picture, as SetPicture was given it.
    QRect WindowPart() const { return Window; }
    // The part of the picture shown, at 1x, as the view paints it under its wash and shade: beyond
    // the picture in the window's face colour.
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
    // The part shown, washed, shaded and scaled to the view's size, made again only when the
    // picture, its walls, the part, the window, the wash or the size changed since.
    const QImage& ShrunkPart() const;
    // Whether Part reaches beyond Window, which is then shaded and outlined.
    bool bReachesOut() const { return !Window.isNull() && !Window.contains(Part); }
    // Lays the wash over Image, whose top-left pixel is picture pixel Corner, and the shade over
    // its pixels outside Window.
    void Layer(QImage& Image, QPoint Corner) const;

    const QImage* Picture = nullptr;
    const QImage* Walls = nullptr;
    QColor Wash = Qt::transparent;
    struct TScaledKey {
        qint64 Picture = 0;
        qint64 Walls = 0;
        QRect Part;
        QRect Window;
        QSize Size;
        QRgb Wash = 0;

        friend bool operator==(const TScaledKey&, const TScaledKey&) = default;
    };
    mutable TScaledKey ScaledKey;
    mutable QImage Scaled;
    mutable long long ScalingCount = 0;
    QRect Part;
    QRect Window;
    double Factor = 1.0;
    std::vector<QPoint> Marked;
    std::function<void(QPainter&)> Overlay;
};

#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

// A label whose face is painted on the form's own surface, where drawing may cover it. The widget
// keeps the caption, the buddy and the names a screen reader reads, and takes the presses on its
// rectangle, but paints nothing: every pixel of it on screen is the surface's, shown through.
class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* Parent);

    // The rectangle of a label sized to its caption: Designed's top-left corner, as wide and high
    // as Caption's cell and glyphs need in Font, and never smaller than Designed.
    static QRect AutoSizeRect(QRect Designed, const QString& Caption, const QFont& Font);

protected:
    void paintEvent(QPaintEvent* Event) override;
};

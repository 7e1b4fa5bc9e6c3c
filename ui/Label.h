#pragma once

#include <QLabel>

// A label whose face is painted on the form's own surface, where drawing may cover it. The widget
// keeps the caption, the buddy and the names a screen reader reads, and takes the presses on its
// rectangle, but paints nothing: every pixel of it on screen is the surface's, shown through.
class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* Parent);

protected:
    void paintEvent(QPaintEvent* Event) override;
};

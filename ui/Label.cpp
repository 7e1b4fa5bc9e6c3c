#include "Label.h"

TLabel::TLabel(QWidget* Parent)
    : QLabel(Parent) {
    // No background of its own either, not even one a style sheet asks for; and not opaque, so
    // that the parent paints what lies beneath.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void TLabel::paintEvent(QPaintEvent* /*Event*/) {}

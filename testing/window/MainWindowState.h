#pragma once

#include "Unit1.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

// Everything of the main window that a window of its own beside it (the replay) must leave as it
// is: the picture and what the drawing field paints of it, the search's fields and lists, the
// brush, the stroke state, the size, the focus and the mode's text. The controls' own look is left
// out: any other window that takes the activation turns them to their inactive colours.
struct TMainWindowState {
    QImage Picture;
    QImage Shown; // the drawing field as it paints itself, without the controls
    TPoint ptStart;
    TPoint ptEnd;
    std::vector<TPoint> OpenList;
    std::vector<std::array<int, 3>> ClosedList;
    TColor Brush = 0;
    std::int32_t iLineState = 0;
    TPoint ptLast;
    QSize Size;
    QWidget* Focus = nullptr;
    QString Mode;

    friend bool operator==(const TMainWindowState&, const TMainWindowState&) = default;
};

// Form's state as it stands.
inline TMainWindowState StateOf(TForm1& Form) {
    QImage Painted(Form.viewport()->size(), QImage::Format_RGB32);
    if (!Painted.isNull()) { // a window shrunk to nothing has no drawing field to paint
        Form.viewport()->render(&Painted, {}, {}, QWidget::DrawWindowBackground);
    }
    TMainWindowState State{Form.Picture().Picture(),
                           Painted,
                           Form.ptStart,
                           Form.ptEnd,
                           Form.OpenList,
                           {},
                           Form.Picture().Brush.Color,
                           Form.iLineState,
                           Form.ptLast,
                           Form.size(),
                           Form.focusWidget(),
                           Form.ComboBox1.currentText()};
    for (const TPathNode& Node : Form.ClosedList) {
        State.ClosedList.push_back({Node.X, Node.Y, Node.Parent});
    }
    return State;
}

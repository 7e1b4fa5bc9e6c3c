#pragma once

#include "FormDriver.h"
#include "Pictures.h"
#include "Unit1.h"

#include <QScrollBar>
#include <QTest>

// Scenes made in a shown window as a user makes them, for the tests that save and open them.
// Header-only, as FormDriver.h: it needs Qt Test.

// Resizes Form's client area to Client and scrolls it to Scroll.
inline void FitClientArea(TForm1& Form, QSize Client, QPoint Scroll = {}) {
    for (int Step = 0; Step < 3 && Form.viewport()->size() != Client; ++Step) {
        Form.resize(Form.size() + (Client - Form.viewport()->size()));
    }
    QTRY_COMPARE(Form.viewport()->size(), Client);
    Form.horizontalScrollBar()->setValue(Scroll.x());
    Form.verticalScrollBar()->setValue(Scroll.y());
    QCOMPARE(Form.Picture().ScrollOffset(), Scroll);
}

// Draws Picture with the pointer as a user does: the end, the strokes, then the start, each in
// its mode, which leaves the brush black.
inline void DrawWithPointer(TForm1& Form, const TBenchPicture& Picture) {
    TFormDriver Driver{Form};
    Driver.SetMode(FormLayout::EndPointer);
    Driver.Click({Picture.End.X, Picture.End.Y});
    Driver.SetMode(FormLayout::Line);
    for (const auto& Stroke : Picture.Strokes) {
        QList<QPoint> Points;
        for (const TPoint P : Stroke) {
            Points << QPoint(P.X, P.Y);
        }
        Driver.Stroke(Points);
    }
    Driver.SetMode(FormLayout::StartPointer);
    Driver.Click({Picture.Start.X, Picture.Start.Y});
}

// Leaves Form in Mode, an item's index, or for FormLayout::NoMode with text that names no mode.
inline void SetModeIndex(TForm1& Form, int Mode) {
    if (Mode >= 0) {
        Form.ComboBox1.setCurrentIndex(Mode);
    } else {
        Form.ComboBox1.setEditText(QStringLiteral("x"));
    }
}

// A scene as a user makes one to save: Picture drawn with the pointer at its client size,
// searched when bSearch, then scrolled to Scroll and left in Mode (SetModeIndex).
inline void DrawScene(TForm1& Form, const TBenchPicture& Picture, bool bSearch, QPoint Scroll,
                      int Mode) {
    FitClientArea(Form, Picture.ClientSize);
    DrawWithPointer(Form, Picture);
    if (bSearch) {
        Form.Button1.click();
    }
    FitClientArea(Form, Picture.ClientSize, Scroll);
    SetModeIndex(Form, Mode);
}

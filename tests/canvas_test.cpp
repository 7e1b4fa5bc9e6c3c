// Pixel rules of the raster surface.
#include "RasterCanvas.h"

#include <QFontMetrics>
#include <QTest>

namespace {

constexpr TColor Face = 0xF0F0F0; // clBtnFace as a pixel read shows it
// Differs from both the background and the black outline, so one read tells which part of a shape
// a pixel belongs to.
constexpr TColor Green = 0x00FF00;

} // namespace

class CanvasTest : public QObject {
    Q_OBJECT

private slots:
    void shownColor_data();
    void shownColor();
    void lineLeavesOutLastPixel_data();
    void lineLeavesOutLastPixel();
    void boxEdges_data();
    void boxEdges();
    void textCell();
    void readsOutsideClientAndUnderControls_data();
    void readsOutsideClientAndUnderControls();
    void drawingSkipsControlsAndOutside();
    void scrolledCoordinatesFollowVisibleArea();
    void resizingKeepsPicture();
};

void CanvasTest::shownColor_data() {
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QRgb>("shown");
    // The lowest byte is red: 0x123456 gives red 0x56, green 0x34 and blue 0x12, the reverse of
    // the order in a QRgb.
    QTest::newRow("plain colour is BBGGRR") << TColor{0x123456} << qRgb(0x56, 0x34, 0x12);
    QTest::newRow("red") << clRed << qRgb(255, 0, 0);
    QTest::newRow("yellow") << clYellow << qRgb(255, 255, 0);
    QTest::newRow("btnface is system colour 15") << clBtnFace << qRgb(240, 240, 240);
    QTest::newRow("window text is system colour 8") << clWindowText << qRgb(0, 0, 0);
    QTest::newRow("system colour 0") << static_cast<TColor>(0xFFFFFF00u) << qRgb(200, 200, 200);
    // 0x1E is 30, the last index expected to show a colour of its own; the next row, 0x1F or 31,
    // must already fall back to black.
    QTest::newRow("system colour 30") << static_cast<TColor>(0xFFFFFF1Eu) << qRgb(240, 240, 240);
    QTest::newRow("index 31 shows black") << static_cast<TColor>(0xFFFFFF1Fu) << qRgb(0, 0, 0);
    // As 32 bits this is 0xFFFFFFFF, which looks like a system colour code with low byte 0xFF, far
    // above index 30, so it shows black as well.
    QTest::newRow("black lowered by one shows black") << TColor{-1} << qRgb(0, 0, 0);
}

void CanvasTest::shownColor() {
    QFETCH(TColor, color);
    QFETCH(QRgb, shown);
    QCOMPARE(ShownColor(color), shown);
}

void CanvasTest::lineLeavesOutLastPixel_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("rightward") << QPoint(30, 30) << QPoint(90, 30);
    QTest::newRow("leftward") << QPoint(90, 30) << QPoint(30, 30);
    QTest::newRow("downward") << QPoint(30, 30) << QPoint(30, 90);
    QTest::newRow("upward") << QPoint(30, 90) << QPoint(30, 30);
    QTest::newRow("down-right diagonal") << QPoint(30, 30) << QPoint(90, 90);
    QTest::newRow("up-left diagonal") << QPoint(90, 90) << QPoint(30, 30);
    QTest::newRow("up-right diagonal") << QPoint(30, 90) << QPoint(90, 30);
}

// Every pixel from the start to just before the end, on axis and 45-degree lines.
void CanvasTest::lineLeavesOutLastPixel() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    // Lines run between 30 and 90, so the pixels just before the start and at the end are still
    // inside the client and read as background, not as clInvalid.
    TRasterCanvas Canvas({120, 120});
    Canvas.MoveTo(from.x(), from.y());
    Canvas.LineTo(to.x(), to.y());
    // The sign of each difference, as -1, 0 or 1: from (30, 90) to (90, 30) the step is (1, -1).
    const QPoint Step((to.x() > from.x()) - (to.x() < from.x()),
                      (to.y() > from.y()) - (to.y() < from.y()));
    // Steps must meet the end point exactly for the loop to finish, so the rows may hold only axis
    // and 45-degree lines.
    for (QPoint P = from; P != to; P += Step) {
        QCOMPARE(Canvas.GetPixel(P.x(), P.y()), clBlack);
    }
    QCOMPARE(Canvas.GetPixel(to.x(), to.y()), Face);
    QCOMPARE(Canvas.GetPixel(from.x() - Step.x(), from.y() - Step.y()), Face);
    // The pen moves to the end point although that pixel is not painted, which is what lets the
    // next segment begin there.
    QCOMPARE(Canvas.PenPos, (TPoint{to.x(), to.y()}));
    // A following segment paints the joint that the first one left out.
    Canvas.LineTo(from.x(), from.y());
    QCOMPARE(Canvas.GetPixel(to.x(), to.y()), clBlack);
}

void CanvasTest::boxEdges_data() {
    QTest::addColumn<bool>("ellipse");
    QTest::addColumn<QRect>("corners"); // (X1, Y1) as topLeft, (X2, Y2) as bottomRight
    // A QRect built from two points gives them back unchanged through left(), top(), right() and
    // bottom(), even when swapped, so it can carry the corners. It must not be normalized on the
    // way.
    QTest::newRow("square") << false << QRect(QPoint(50, 50), QPoint(70, 70));
    QTest::newRow("square, corners swapped") << false << QRect(QPoint(70, 70), QPoint(50, 50));
    QTest::newRow("disc") << true << QRect(QPoint(45, 45), QPoint(75, 75));
    QTest::newRow("disc, corners swapped") << true << QRect(QPoint(75, 45), QPoint(45, 75));
}

// Outline on X1..X2-1 and Y1..Y2-1, right and bottom edges left out, centre in the brush.
void CanvasTest::boxEdges() {
    QFETCH(bool, ellipse);
    QFETCH(QRect, corners);
    TRasterCanvas Canvas({120, 120});
    Canvas.Brush.Color = Green;
    const int X1 = corners.left(), Y1 = corners.top(), X2 = corners.right(), Y2 = corners.bottom();
    if (ellipse) {
        Canvas.Ellipse(X1, Y1, X2, Y2);
    } else {
        Canvas.Rectangle(X1, Y1, X2, Y2);
    }
    // For corners 50 and 70 this gives Left 50, Right 69 and Mid 60. Mid serves for x and y alike,
    // so each row must have the same range on both axes.
    const int Left = std::min(X1, X2), Right = std::max(X1, X2) - 1;
    const int Top = std::min(Y1, Y2), Bottom = std::max(Y1, Y2) - 1;
    const int Mid = (Left + Right + 1) / 2;
    QCOMPARE(Canvas.GetPixel(Mid, Mid), Green);
    QCOMPARE(Canvas.GetPixel(Left, Mid), clBlack);
    QCOMPARE(Canvas.GetPixel(Right, Mid), clBlack);
    QCOMPARE(Canvas.GetPixel(Mid, Top), clBlack);
    QCOMPARE(Canvas.GetPixel(Mid, Bottom), clBlack);
    QCOMPARE(Canvas.GetPixel(Right + 1, Mid), Face);
    QCOMPARE(Canvas.GetPixel(Mid, Bottom + 1), Face);
    QCOMPARE(Canvas.GetPixel(Left - 1, Mid), Face);
    QCOMPARE(Canvas.GetPixel(Mid, Top - 1), Face);
    // A rectangle's outline fills the corners of its box, while an ellipse leaves them as
    // background.
    QCOMPARE(Canvas.GetPixel(Left, Top), ellipse ? Face : clBlack);
    QCOMPARE(Canvas.GetPixel(Right, Bottom), ellipse ? Face : clBlack);
}

void CanvasTest::textCell() {
    TRasterCanvas Canvas({120, 120});
    Canvas.Brush.Color = Green;
    Canvas.TextOut(20, 30, "159");
    // The expected cell comes from the window font's own metrics, so the test follows the font
    // instead of fixed sizes.
    const QFontMetrics Metrics(WindowFont());
    const int Width = Metrics.horizontalAdvance(QStringLiteral("159"));
    const int Height = Metrics.height();
    // With a width of zero the loops below would check nothing and still pass.
    QVERIFY(Width > 0 && Height >= 11);
    QCOMPARE(Canvas.GetPixel(20, 30), Green);
    int Glyph = 0;
    for (int y = 30; y < 30 + Height; ++y) {
        for (int x = 20; x < 20 + Width; ++x) {
            const TColor Pixel = Canvas.GetPixel(x, y);
            // Rules out smoothed glyph edges, whose blended shades would be neither colour.
            QVERIFY2(Pixel == Green || Pixel == clBlack, "only cell and glyph colours in the cell");
            Glyph += Pixel == clBlack;
        }
        QCOMPARE(Canvas.GetPixel(20 + Width, y), Face);
        QCOMPARE(Canvas.GetPixel(19, y), Face);
    }
    // A cell filled with the brush but without any digits would pass the checks above; this one
    // needs black pixels.
    QVERIFY(Glyph > 10);
    for (int x = 20; x < 20 + Width; ++x) {
        QCOMPARE(Canvas.GetPixel(x, 29), Face);
        QCOMPARE(Canvas.GetPixel(x, 30 + Height), Face);
    }
}

void CanvasTest::readsOutsideClientAndUnderControls_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<TColor>("read");
    QTest::newRow("inside") << QPoint(0, 0) << Face;
    QTest::newRow("last pixel inside") << QPoint(99, 79) << Face;
    QTest::newRow("left of client") << QPoint(-1, 10) << clInvalid;
    QTest::newRow("above client") << QPoint(10, -30) << clInvalid;
    QTest::newRow("right of client") << QPoint(100, 10) << clInvalid;
    QTest::newRow("below client") << QPoint(10, 80) << clInvalid;
    QTest::newRow("far outside") << QPoint(-100000, 100000) << clInvalid;
    // The control starts at (60, 30) and is 15 by 20, so it covers x 60 to 74 and y 30 to 49.
    // Column 75 is the first free one.
    QTest::newRow("control's top-left") << QPoint(60, 30) << clInvalid;
    QTest::newRow("control's bottom-right") << QPoint(74, 49) << clInvalid;
    QTest::newRow("just right of control") << QPoint(75, 40) << Face;
}

void CanvasTest::readsOutsideClientAndUnderControls() {
    QFETCH(QPoint, at);
    QFETCH(TColor, read);
    TRasterCanvas Canvas({100, 80});
    // Nothing is drawn, so a readable pixel gives the background and clInvalid can come only from
    // the client's edges or the control.
    Canvas.AddControlRect(QRect(60, 30, 15, 20));
    QCOMPARE(Canvas.GetPixel(at.x(), at.y()), read);
}

void CanvasTest::drawingSkipsControlsAndOutside() {
    TRasterCanvas Canvas({100, 80});
    const QRect Control(60, 30, 15, 20);
    Canvas.AddControlRect(Control);
    // Fill and outline are both black, so whatever part of the rectangle spilled onto the control
    // would show.
    Canvas.Brush.Color = clBlack;
    Canvas.Rectangle(40, 20, 90, 70);
    Canvas.MoveTo(-50, 40);
    Canvas.LineTo(200, 40);
    for (int y = 0; y < Canvas.Picture().height(); ++y) {
        for (int x = 0; x < Canvas.Picture().width(); ++x) {
            // Looks at the picture itself, because GetPixel answers clInvalid under a control and
            // would hide a spill.
            if (Control.contains(x, y)) {
                QCOMPARE(Canvas.Picture().pixel(x, y), ShownColor(clBtnFace));
            }
        }
    }
    QCOMPARE(Canvas.GetPixel(0, 40), clBlack);
    QCOMPARE(Canvas.GetPixel(99, 40), clBlack);
    QCOMPARE(Canvas.Picture().size(), QSize(100, 80));
    // Growing the client area uncovers nothing that was drawn outside it.
    Canvas.SetClientSize({200, 80});
    // The line ran on to x = 199 while the client ended at 99, so this pixel would be black had
    // the hidden part been kept.
    QCOMPARE(Canvas.GetPixel(100, 40), Face);
    QCOMPARE(Canvas.GetPixel(100, 20), Face);
}

void CanvasTest::scrolledCoordinatesFollowVisibleArea() {
    TRasterCanvas Canvas({100, 80});
    Canvas.AddControlRect(QRect(60, 30, 15, 20));
    Canvas.Brush.Color = Green;
    Canvas.Rectangle(10, 10, 20, 20); // picture (10, 10)
    // From here on, a picture point is the client point plus (5, 8).
    Canvas.SetScrollOffset({5, 8});
    QCOMPARE(Canvas.GetPixel(10, 10), Green);     // picture (15, 18): inside
    QCOMPARE(Canvas.GetPixel(14, 11), clBlack);   // picture (19, 19): the outline's corner
    QCOMPARE(Canvas.GetPixel(5, 2), clBlack);     // picture (10, 10)
    // The control's first pixel, picture (60, 30), is now client (55, 22), and its last, (74, 49),
    // is (69, 41).
    QCOMPARE(Canvas.GetPixel(55, 22), clInvalid); // the control moved with the picture
    QCOMPARE(Canvas.GetPixel(69, 41), clInvalid);
    QCOMPARE(Canvas.GetPixel(70, 30), Face);
    // Picture column 4 exists but is scrolled out of sight, and such points cannot be read.
    QCOMPARE(Canvas.GetPixel(-1, 0), clInvalid);
    Canvas.Rectangle(0, 0, 4, 4);
    QCOMPARE(Canvas.Picture().pixel(5, 8), ShownColor(clBlack));
    // The picture has grown to hold the scrolled client area: 100 + 5 by 80 + 8.
    QCOMPARE(Canvas.Picture().size(), QSize(105, 88));
}

void CanvasTest::resizingKeepsPicture() {
    TRasterCanvas Canvas({100, 80});
    Canvas.Brush.Color = Green;
    Canvas.Ellipse(60, 40, 90, 70);
    // Shrinking only limits what can be read and drawn; the disc, at 60 to 89 by 40 to 69, stays
    // in the picture out of sight.
    Canvas.SetClientSize({50, 50});
    QCOMPARE(Canvas.GetPixel(75, 55), clInvalid);
    Canvas.Rectangle(40, 40, 80, 80); // only its visible corner lands
    Canvas.SetClientSize({300, 200});
    QCOMPARE(Canvas.GetPixel(75, 55), Green);
    // The disc's left outline. It lies inside the second rectangle's box, so it would have turned
    // green had the hidden part of that rectangle been painted.
    QCOMPARE(Canvas.GetPixel(60, 55), clBlack);
    QCOMPARE(Canvas.GetPixel(40, 45), clBlack);
    QCOMPARE(Canvas.GetPixel(79, 79), Face); // drawn while hidden: not there
    QCOMPARE(Canvas.GetPixel(299, 199), Face);
}

QTEST_MAIN(CanvasTest)
#include "canvas_test.moc"

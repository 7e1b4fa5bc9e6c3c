// The search reading back what it and earlier drawing left on a raster surface.
#include "FormLayout.h"
#include "Marks.h"
#include "PathSearch.h"
#include "RasterCanvas.h"
#include "Route.h"

#include <QTest>

namespace {

using FormLayout::ClientSize;
using FormLayout::ComboBox1Rect;

struct Fixture {
    TRasterCanvas Canvas{ClientSize};
    TPathSearch Search{Canvas};

    // A start marker at (X, Y), as the pointer places it.
    void PlaceStart(int X, int Y) {
        Search.ptStart = {X, Y};
        DrawMarker(Canvas, Search.ptStart, clBlack);
    }
    void PlaceEnd(int X, int Y) {
        Search.ptEnd = {X, Y};
        DrawMarker(Canvas, Search.ptEnd, clYellow);
    }
    // A stroke through the given grid points, its last point left out.
    void Stroke(std::initializer_list<QPoint> Points) {
        Canvas.MoveTo(Points.begin()->x(), Points.begin()->y());
        for (const QPoint& P : Points) {
            Canvas.LineTo(P.x(), P.y());
        }
    }
    bool OnRoute(TPoint P) const {
        const auto& Closed = Search.ClosedList;
        bool Found = false;
        WalkRoute(Closed,
                  [&](std::size_t i) { Found |= Closed[i].X == P.X && Closed[i].Y == P.Y; });
        return Found;
    }
};

} // namespace

class RasterSearchTest : public QObject {
    Q_OBJECT

private slots:
    void blackBrushDrawsFirst226PassesBlack();
    void secondRunFollowsFirstRunsRoute();
    void strokeBlocksGridPointsOnItExceptItsLast();
    void gridPointsUnderControlsAreFree();
};

// Starting right after a start marker, passes 0..225 draw in black and pass 226 in system
// colour 30.
void RasterSearchTest::blackBrushDrawsFirst226PassesBlack() {
    Fixture F;
    F.PlaceEnd(300, 240);
    // A closed box around the end keeps the run going until 160 points wait.
    F.Stroke({{240, 180}, {360, 180}, {360, 300}, {240, 300}, {240, 180}, {270, 180}});
    F.PlaceStart(60, 60);
    F.Search.Button1Click(nullptr);

    const auto& Closed = F.Search.ClosedList;
    QVERIFY(Closed.size() > 257);
    int Black = 0;
    int Coloured = 0;
    for (std::size_t i = 0; i < 257; ++i) {
        const TPoint P{Closed[i].X, Closed[i].Y};
        const TColor Centre = F.Canvas.GetPixel(P.X, P.Y);
        if (Centre == clInvalid || F.OnRoute(P)) {
            continue;
        }
        if (i < 226) {
            QCOMPARE(Centre, clBlack);
            ++Black;
        } else {
            const QRgb Shown = ShownColor(static_cast<TColor>(0xFFFFFF1Eu - (i - 226)));
            QCOMPARE(Centre, ColorOf(Shown));
            Coloured += Centre != clBlack;
        }
    }
    QVERIFY(Coloured > 0);
    QVERIFY(Black > 100);
}

// Every mark of the first run is black but the route, which the trace painted red: a second run
// can only walk that route.
void RasterSearchTest::secondRunFollowsFirstRunsRoute() {
    Fixture F;
    F.PlaceEnd(510, 270);
    F.PlaceStart(90, 90);
    F.Search.Button1Click(nullptr);
    const auto First = F.Search.ClosedList;
    std::vector<TPoint> Route;
    WalkRoute(First, [&](std::size_t i) { Route.insert(Route.begin(), {First[i].X, First[i].Y}); });
    QCOMPARE(Route.size(), std::size_t{14});
    QCOMPARE(F.Canvas.GetPixel(Route[0].X, Route[0].Y), clRed);

    F.Search.Button1Click(nullptr);
    const auto& Second = F.Search.ClosedList;
    QCOMPARE(Second.size(), Route.size() + 1);
    for (std::size_t i = 0; i < Route.size(); ++i) {
        QCOMPARE(Second[i + 1].X, Route[i].X);
        QCOMPARE(Second[i + 1].Y, Route[i].Y);
        QCOMPARE(Second[i + 1].Parent, static_cast<std::int32_t>(i));
    }
}

// A wall stroked upward from (300, 390) to (300, 0): its last point (300, 0) stays free, and the
// search gets round the wall's top through it.
void RasterSearchTest::strokeBlocksGridPointsOnItExceptItsLast() {
    Fixture F;
    F.Canvas.Brush.Color = clRed;
    F.Search.ptStart = {150, 90};
    F.Search.ptEnd = {450, 90};
    F.Stroke({{300, 390}, {300, 0}});
    F.Search.Button1Click(nullptr);

    QCOMPARE(F.Search.ClosedList.back().X, 450);
    QVERIFY(F.OnRoute({300, 0}));
    for (int y = 30; y <= 390; y += 30) {
        QCOMPARE(F.Search.iIndexOfPoint(F.Search.ClosedList, TPoint{300, y}), -1);
    }
}

// The combo box's grid points read invalid, so the search crosses them; its marks do not show.
void RasterSearchTest::gridPointsUnderControlsAreFree() {
    Fixture F;
    F.Canvas.AddControlRect(ComboBox1Rect);
    F.PlaceEnd(630, 300);
    F.PlaceStart(480, 300);
    F.Canvas.Brush.Color = clBlack;
    F.Search.Button1Click(nullptr); // black marks everywhere but under the combo box
    QCOMPARE(F.Search.ClosedList.back().X, 630);
    const QRgb Face = ShownColor(clBtnFace);
    for (int y = ComboBox1Rect.top(); y <= ComboBox1Rect.bottom(); ++y) {
        for (int x = ComboBox1Rect.left(); x <= ComboBox1Rect.right() && x < ClientSize.width();
             ++x) {
            QCOMPARE(F.Canvas.Picture().pixel(x, y), Face);
        }
    }
    QCOMPARE(F.Canvas.GetPixel(570, 300), clInvalid);
    // Run again: the black marks block, but the combo box's points are still free.
    F.Search.Button1Click(nullptr);
    QVERIFY(F.Search.iIndexOfPoint(F.Search.ClosedList, TPoint{570, 300}) >= 0);
}

QTEST_MAIN(RasterSearchTest)
#include "raster_search_test.moc"

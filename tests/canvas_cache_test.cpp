// The raster surface draws the search's marks from its caches, and counts what it leaves to
// QPainter: a cache that switches itself off fails here rather than only slowing the program.
#include "LabelGlyphs.h"
#include "PathSearch.h"
#include "Pictures.h"
#include "RasterCanvas.h"
#include "ReferenceCanvas.h"

#include <QFontInfo>
#include <QRegularExpression>
#include <QTest>
#include <array>
#include <string>
#include <thread>
#include <vector>

namespace {

// Passes every call on to a raster surface, counting the drawing calls by kind.
class TCountingCanvas final : public TCanvas {
public:
    explicit TCountingCanvas(TRasterCanvas& Target)
        : Target(Target) {}

    long long Shapes = 0; // Rectangle and Ellipse calls
    long long Labels = 0; // TextOut calls

    void AddControlRect(QRect Rect) { Target.AddControlRect(Rect); }

    void LineTo(int X, int Y) override {
        Pass().LineTo(X, Y);
        PenPos = Target.PenPos;
    }
    void Rectangle(int X1, int Y1, int X2, int Y2) override {
        ++Shapes;
        Pass().Rectangle(X1, Y1, X2, Y2);
    }
    void Ellipse(int X1, int Y1, int X2, int Y2) override {
        ++Shapes;
        Pass().Ellipse(X1, Y1, X2, Y2);
    }
    void TextOut(int X, int Y, std::string_view Text) override {
        ++Labels;
        Pass().TextOut(X, Y, Text);
    }
    TColor GetPixel(int X, int Y) const override { return Target.GetPixel(X, Y); }

private:
    // The target with this surface's brush and pen position.
    TRasterCanvas& Pass() {
        Target.Brush = Brush;
        Target.PenPos = PenPos;
        return Target;
    }

    TRasterCanvas& Target;
};

const QSize Client(200, 100);

} // namespace

class CanvasCacheTest : public QObject {
    Q_OBJECT

private slots:
    void searchDrawsEveryMarkFromCaches_data();
    void searchDrawsEveryMarkFromCaches();
    void shapeCalls_data();
    void shapeCalls();
    void labelCalls_data();
    void labelCalls();
    void lineCalls_data();
    void lineCalls();
    void windowFontGlyphsWriteWholeCells();
    void failedSelfCheckSwitchesGlyphsOff();
    void searchesInThreadsDrawFromCaches_data();
    void searchesInThreadsDrawFromCaches();
    void threadsMakeMasksAtOnce();
};

void CanvasCacheTest::searchDrawsEveryMarkFromCaches_data() {
    QTest::addColumn<int>("picture");
    for (std::size_t i = 0; i < BenchPictures().size(); ++i) {
        QTest::newRow(BenchPictures()[i].Name.c_str()) << static_cast<int>(i);
    }
}

// The picture's markers and a whole search over it, on the window's client area and controls.
void CanvasCacheTest::searchDrawsEveryMarkFromCaches() {
    QFETCH(int, picture);
    TRasterCanvas Canvas(FormLayout::ClientSize);
    TCountingCanvas Counting(Canvas);
    TPathSearch Search(Counting);
    DrawPicture(BenchPictures()[static_cast<std::size_t>(picture)], Counting, Search);
    Search.Button1Click(nullptr);

    QVERIFY(Counting.Shapes > 2); // more than the two markers
    QVERIFY(Counting.Labels > 0);
    const TCacheCounts& Counts = Canvas.Counts();
    QCOMPARE(Counts.ShapesFallback, 0);
    QCOMPARE(Counts.LabelsFallback, 0);
    QCOMPARE(Counts.ShapesCached, Counting.Shapes);
    QCOMPARE(Counts.LabelsCached, Counting.Labels);
}

void CanvasCacheTest::shapeCalls_data() {
    QTest::addColumn<bool>("ellipse");
    QTest::addColumn<QRect>("corners"); // left, top, right and bottom as the call's arguments
    QTest::addColumn<bool>("cached");
    QTest::newRow("the search's square is cached") << false << QRect(40, 40, 20, 20) << true;
    QTest::newRow("the search's disc is cached") << true << QRect(40, 40, 30, 30) << true;
    QTest::newRow("a shape partly outside is cached") << true << QRect(-10, -10, 30, 30) << true;
    QTest::newRow("a shape wholly outside is cached") << false << QRect(-90, 20, 20, 20) << true;
    QTest::newRow("an empty shape is cached") << false << QRect(40, 40, 0, 20) << true;
    QTest::newRow("a 300-pixel square falls back") << false << QRect(0, 0, 300, 300) << false;
    QTest::newRow("a 300-pixel-wide ellipse falls back") << true << QRect(0, 0, 300, 10) << false;
}

// Each call counts once, as cached or as fallback.
void CanvasCacheTest::shapeCalls() {
    QFETCH(bool, ellipse);
    QFETCH(QRect, corners);
    QFETCH(bool, cached);
    TRasterCanvas Canvas(Client);
    Canvas.Brush.Color = clYellow;
    const int X2 = corners.x() + corners.width();
    const int Y2 = corners.y() + corners.height();
    if (ellipse) {
        Canvas.Ellipse(corners.x(), corners.y(), X2, Y2);
    } else {
        Canvas.Rectangle(corners.x(), corners.y(), X2, Y2);
    }
    QCOMPARE(Canvas.Counts().ShapesCached, cached ? 1 : 0);
    QCOMPARE(Canvas.Counts().ShapesFallback, cached ? 0 : 1);
    QCOMPARE(Canvas.Counts().Cached() + Canvas.Counts().Fallback(), 1);
}

void CanvasCacheTest::labelCalls_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cached");
    QTest::newRow("digits are cached") << "1234567890" << true;
    QTest::newRow("a minus sign is cached") << "-15" << true;
    QTest::newRow("no text is cached") << "" << true;
    QTest::newRow("a letter falls back") << "1a" << false;
    QTest::newRow("a plus sign falls back") << "+1" << false;
    QTest::newRow("a space falls back") << "1 2" << false;
    QTest::newRow("a Chinese character falls back") << "路1" << false;
}

// A label the glyphs cannot hold is still drawn, by QPainter, and counted as such.
void CanvasCacheTest::labelCalls() {
    QFETCH(QString, text);
    QFETCH(bool, cached);
    TRasterCanvas Canvas(Client);
    const QImage Blank = Canvas.Picture();
    Canvas.Brush.Color = clYellow;
    Canvas.TextOut(10, 10, text.toStdString());
    QCOMPARE(Canvas.Counts().LabelsCached, cached ? 1 : 0);
    QCOMPARE(Canvas.Counts().LabelsFallback, cached ? 0 : 1);
    QCOMPARE(Canvas.Counts().GlyphsOff, 0);
    QCOMPARE(Canvas.Picture() != Blank, !text.isEmpty());
}

// Without whole cells labels are still copied, but pixel by pixel.
void CanvasCacheTest::lineCalls_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("box");
    QTest::newRow("a wall along a row is one box") << QPoint(30, 30) << QPoint(150, 30) << true;
    QTest::newRow("a wall drawn leftwards is one box") << QPoint(150, 60) << QPoint(30, 60) << true;
    QTest::newRow("a wall down a column is one box") << QPoint(90, 0) << QPoint(90, 90) << true;
    QTest::newRow("a wall drawn upwards is one box") << QPoint(60, 90) << QPoint(60, 10) << true;
    QTest::newRow("a slanted line is stepped") << QPoint(10, 10) << QPoint(150, 70) << false;
    QTest::newRow("a line of no length is stepped") << QPoint(60, 60) << QPoint(60, 60) << false;
    QTest::newRow("a line leaving the window is stepped")
        << QPoint(30, 50) << QPoint(260, 50) << false;
    QTest::newRow("a line over a control is stepped") << QPoint(0, 85) << QPoint(190, 85) << false;
}

// A level or upright line within the drawable part is written as one box, which must come out as
// the stepped line would: the reference surface steps every line.
void CanvasCacheTest::lineCalls() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, box);
    const QRect Control(100, 80, 40, 20);
    TRasterCanvas Canvas(Client);
    TReferenceCanvas Reference(Client);
    Canvas.AddControlRect(Control);
    Reference.AddControlRect(Control);
    for (TCanvas* Surface : {static_cast<TCanvas*>(&Canvas), static_cast<TCanvas*>(&Reference)}) {
        Surface->MoveTo(from.x(), from.y());
        Surface->LineTo(to.x(), to.y());
        QCOMPARE(Surface->PenPos, (TPoint{to.x(), to.y()}));
    }
    QCOMPARE(Canvas.Counts().LinesAsBoxes, box ? 1 : 0);
    QCOMPARE(Canvas.Counts().LinesStepped, box ? 0 : 1);
    QCOMPARE(Canvas.Picture().convertToFormat(QImage::Format_RGB32),
             Reference.Picture().convertToFormat(QImage::Format_RGB32));
}

void CanvasCacheTest::windowFontGlyphsWriteWholeCells() {
    const TLabelGlyphs Glyphs(WindowFont());
    QVERIFY2(Glyphs.Usable(), qPrintable(Glyphs.FailedStep()));
    QVERIFY(Glyphs.WritesCells());
}

// Glyphs that differ from QPainter's drawing are not used; the one warning names the font, and
// the labels come out as QPainter draws them.
void CanvasCacheTest::failedSelfCheckSwitchesGlyphsOff() {
    const QString Family = QRegularExpression::escape(QFontInfo(WindowFont()).family());
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression("without the glyph cache.*differ.*Font \"" + Family + "\" at 11 px"));
    QTest::failOnWarning(QRegularExpression("."));
    // One ink pixel of "0" left out, as a font that renders differently would give.
    const TLabelGlyphs Broken(WindowFont(), [](auto& Ink) {
        if (!Ink[0][0].empty()) {
            Ink[0][0].pop_back();
        }
    });
    QVERIFY(!Broken.Usable());
    QVERIFY(!Broken.Covers("0"));

    TRasterCanvas Canvas(Client);
    Canvas.UseLabelGlyphsForTests(Broken);
    TRasterCanvas Shipped(Client);
    for (TRasterCanvas* Surface : {&Canvas, &Shipped}) {
        Surface->Brush.Color = clYellow;
        Surface->TextOut(10, 10, "1990");
        Surface->TextOut(40, 40, "-7");
    }
    QCOMPARE(Canvas.Counts().LabelsFallback, 2);
    QCOMPARE(Canvas.Counts().GlyphsOff, 2);
    QCOMPARE(Canvas.Counts().LabelsCached, 0);
    QCOMPARE(Shipped.Counts().LabelsCached, 2);
    QCOMPARE(Canvas.Picture(), Shipped.Picture());
}

void CanvasCacheTest::searchesInThreadsDrawFromCaches_data() {
    searchDrawsEveryMarkFromCaches_data();
}

// Searches on surfaces of their own in several threads at once draw what one thread alone draws,
// every mark and label still from the caches.
void CanvasCacheTest::searchesInThreadsDrawFromCaches() {
    QFETCH(int, picture);
    const TBenchPicture& Picture = BenchPictures()[static_cast<std::size_t>(picture)];
    const auto Searched = [&Picture](TRasterCanvas& Canvas) {
        TPathSearch Search(Canvas);
        DrawPicture(Picture, Canvas, Search);
        Search.Button1Click(nullptr);
    };
    TRasterCanvas Alone(FormLayout::ClientSize);
    Searched(Alone);
    constexpr std::size_t Threads = 4;
    std::vector<TRasterCanvas> Canvases(Threads, TRasterCanvas(FormLayout::ClientSize));
    {
        std::vector<std::jthread> Running;
        for (TRasterCanvas& Canvas : Canvases) {
            Running.emplace_back([&Searched, &Canvas] { Searched(Canvas); });
        }
    }
    for (const TRasterCanvas& Canvas : Canvases) {
        QVERIFY(Canvas.Picture() == Alone.Picture());
        QCOMPARE(Canvas.Counts().ShapesFallback, 0);
        QCOMPARE(Canvas.Counts().LabelsFallback, 0);
        QCOMPARE(Canvas.Counts().ShapesCached, Alone.Counts().ShapesCached);
        QCOMPARE(Canvas.Counts().LabelsCached, Alone.Counts().LabelsCached);
    }
}

// Threads that ask for the same new shape sizes at once, each in another order, draw each shape
// as one thread alone draws it, from the masks.
void CanvasCacheTest::threadsMakeMasksAtOnce() {
    // Sizes the search never draws, so that the masks are made here, while the threads run.
    constexpr int Sizes = 48;
    constexpr int Cell = 100;
    const auto Draw = [](TRasterCanvas& Canvas, int First) {
        for (int i = 0; i < Sizes; ++i) {
            const int Size = 41 + (First + i) % Sizes;
            const int X = (Size - 41) % 8 * Cell;
            const int Y = (Size - 41) / 8 * Cell;
            Canvas.Brush.Color = clYellow;
            Canvas.Ellipse(X, Y, X + Size, Y + Size + 1);
            Canvas.Rectangle(X + 2, Y + 2, X + Size - 3, Y + Size - 1);
        }
    };
    const QSize Area(8 * Cell, Sizes / 8 * Cell);
    constexpr std::size_t Threads = 8;
    std::vector<TRasterCanvas> Canvases(Threads, TRasterCanvas(Area));
    {
        std::vector<std::jthread> Running;
        for (std::size_t t = 0; t < Threads; ++t) {
            Running.emplace_back([&Draw, &Canvases, t] {
                Draw(Canvases[t], static_cast<int>(t * Sizes / Threads));
            });
        }
    }
    TRasterCanvas Alone(Area);
    Draw(Alone, 0);
    QCOMPARE(Alone.Counts().ShapesCached, 2 * Sizes);
    for (const TRasterCanvas& Canvas : Canvases) {
        QVERIFY(Canvas.Picture() == Alone.Picture());
        QCOMPARE(Canvas.Counts().ShapesCached, 2 * Sizes);
        QCOMPARE(Canvas.Counts().ShapesFallback, 0);
    }
}

QTEST_MAIN(CanvasCacheTest)
#include "canvas_cache_test.moc"

// The raster surface draws and reads exactly as the QPainter reference does: the same calls on
// both leave the same picture, the same pixel reads and, for whole searches, the same lists.
#include "FormLayout.h"
#include "PathSearch.h"
#include "Pictures.h"
#include "RasterCanvas.h"
#include "ReferenceCanvas.h"

#include <QTest>
#include <random>
#include <string>
#include <vector>

namespace {

// One call on a surface, replayed alike on both.
struct TOp {
    enum class Kind { Brush, Move, Line, Rect, Ellipse, Text, Scroll, Client, Control };
    Kind What = Kind::Brush;
    // What the four numbers mean depends on the kind. Brush puts its colour in A; Move, Line,
    // Text, Scroll and Client use A and B as x, y or width, height; Rect and Ellipse hold two
    // opposite corners; Control holds x, y, width and height. Unused ones stay zero.
    int A = 0;
    int B = 0;
    int C = 0;
    int D = 0;
    std::string Text;
};

// A row's drawing, built call by call; marks are centred on (X, Y) like the search's.
struct TScript {
    std::vector<TOp> Ops;

    TScript& Brush(TColor Color) { return Add({TOp::Kind::Brush, Color, 0, 0, 0, {}}); }
    TScript& Rect(int X1, int Y1, int X2, int Y2) {
        return Add({TOp::Kind::Rect, X1, Y1, X2, Y2, {}});
    }
    TScript& Ellipse(int X1, int Y1, int X2, int Y2) {
        return Add({TOp::Kind::Ellipse, X1, Y1, X2, Y2, {}});
    }
    // The canvases leave out the right and bottom edges, so a square about (60, 60) paints 50 to
    // 69 both ways, 20 pixels, and a disc there paints 45 to 74, 30 pixels.
    TScript& Square(int X, int Y) { return Rect(X - 10, Y - 10, X + 10, Y + 10); }
    TScript& Disc(int X, int Y) { return Ellipse(X - 15, Y - 15, X + 15, Y + 15); }
    TScript& Text(int X, int Y, std::string Text) {
        return Add({TOp::Kind::Text, X, Y, 0, 0, std::move(Text)});
    }
    // Takes two calls, because LineTo starts from wherever the pen was left. The move must come
    // first, or the line would start at the end of the previous one.
    TScript& Line(int X1, int Y1, int X2, int Y2) {
        Add({TOp::Kind::Move, X1, Y1, 0, 0, {}});
        return Add({TOp::Kind::Line, X2, Y2, 0, 0, {}});
    }
    TScript& Scroll(int X, int Y) { return Add({TOp::Kind::Scroll, X, Y, 0, 0, {}}); }
    TScript& Client(int Width, int Height) {
        return Add({TOp::Kind::Client, Width, Height, 0, 0, {}});
    }
    TScript& Control(QRect R) {
        return Add({TOp::Kind::Control, R.x(), R.y(), R.width(), R.height(), {}});
    }
    TScript& WindowControls() {
        return Control(FormLayout::ComboBox1Rect).Control(FormLayout::Button1Rect);
    }

private:
    // Returns the script itself so that calls can be chained. The order of the chain is the order
    // of replay, which matters for brushes, scrolling and controls.
    TScript& Add(TOp Op) {
        Ops.push_back(std::move(Op));
        return *this;
    }
};

// A template, so one body drives both surfaces and neither can get a call the other misses. Both
// classes must offer these members under the same names. A new Kind needs a case here, since there
// is no default and a kind without one would be skipped on both sides unnoticed.
template <class Surface> void Replay(const TScript& Script, Surface& Canvas) {
    for (const TOp& Op : Script.Ops) {
        switch (Op.What) {
        case TOp::Kind::Brush:
            Canvas.Brush.Color = Op.A;
            break;
        case TOp::Kind::Move:
            Canvas.MoveTo(Op.A, Op.B);
            break;
        case TOp::Kind::Line:
            Canvas.LineTo(Op.A, Op.B);
            break;
        case TOp::Kind::Rect:
            Canvas.Rectangle(Op.A, Op.B, Op.C, Op.D);
            break;
        case TOp::Kind::Ellipse:
            Canvas.Ellipse(Op.A, Op.B, Op.C, Op.D);
            break;
        case TOp::Kind::Text:
            Canvas.TextOut(Op.A, Op.B, Op.Text);
            break;
        case TOp::Kind::Scroll:
            Canvas.SetScrollOffset({Op.A, Op.B});
            break;
        case TOp::Kind::Client:
            Canvas.SetClientSize({Op.A, Op.B});
            break;
        case TOp::Kind::Control:
            Canvas.AddControlRect({Op.A, Op.B, Op.C, Op.D});
            break;
        }
    }
}

// Brushes the search meets: plain shades, system colour codes of both spellings, and codes whose
// index names no system colour.
std::vector<TColor> ManyBrushes() {
    // Ten fixed colours and two spellings of 40 indices make 90 entries. The overlapping marks
    // below index the first 60 directly, so the list must not shrink under that.
    std::vector<TColor> Colors{clBlack,  clYellow, clRed,    clBtnFace, clWindowText,
                               0xFFFFFF, 0x00FF00, 0x123456, INT32_MIN, INT32_MAX};
    // Runs past index 30, the highest that canvas_test expects to show a colour of its own; 31
    // shows black there. Indices 31 to 39 therefore try the codes without a system colour in both
    // spellings.
    for (std::uint32_t Index = 0; Index < 40; ++Index) {
        Colors.push_back(static_cast<TColor>(0x80000000u | Index));
        Colors.push_back(static_cast<TColor>(0xFFFFFF00u | Index));
    }
    return Colors;
}

// About a third are plain 24-bit colours, a third system codes with index 0 to 39, and the rest
// use all 32 bits, so odd high bytes turn up too.
TColor RandomBrush(std::mt19937& Random) {
    switch (Random() % 3) {
    case 0:
        return static_cast<TColor>(Random() & 0xFFFFFF);
    case 1:
        return static_cast<TColor>(0xFFFFFF00u | (Random() % 40));
    default:
        return static_cast<TColor>(Random());
    }
}

// Count marks of the search's two sizes and of other sizes, anywhere from beyond the client's
// edges to its middle, in random brushes, under the window's controls too.
TScript RandomMarks(std::uint32_t Seed, int Count) {
    // The seed fixes the sequence of the generator, but the standard leaves the distributions'
    // algorithm open, so a seed may give other marks with another standard library. The comparison
    // does not suffer, as one finished script is replayed on both surfaces.
    std::mt19937 Random(Seed);
    std::uniform_int_distribution<int> X(-60, FormLayout::ClientSize.width() + 60);
    std::uniform_int_distribution<int> Y(-60, FormLayout::ClientSize.height() + 60);
    // Offsets from the first corner. Negative ones put the second corner left of or above the
    // first, and zero gives a mark with no width or height.
    std::uniform_int_distribution<int> Size(-45, 45);
    TScript Script;
    Script.WindowControls();
    for (int i = 0; i < Count; ++i) {
        Script.Brush(RandomBrush(Random));
        const int Cx = X(Random);
        const int Cy = Y(Random);
        switch (Random() % 5) {
        case 0:
            Script.Square(Cx, Cy);
            break;
        case 1:
            Script.Disc(Cx, Cy);
            break;
        case 2:
            Script.Rect(Cx, Cy, Cx + Size(Random), Cy + Size(Random));
            break;
        case 3:
            Script.Ellipse(Cx, Cy, Cx + Size(Random), Cy + Size(Random));
            break;
        default:
            Script.Text(Cx, Cy, std::to_string(static_cast<int>(Random() % 2000)));
            break;
        }
    }
    return Script;
}

// Squares and discs of the search's sizes, with labels, all along the four client edges.
TScript MarksAlongEdges() {
    const int W = FormLayout::ClientSize.width();
    const int H = FormLayout::ClientSize.height();
    TScript Script;
    int Shade = 0x203040;
    // The range carries a disc right across an edge. At the left edge, offset -31 covers x from
    // -46 to -17, wholly outside, and offset 31 covers 16 to 45, wholly inside; at the right edge
    // it goes the other way round.
    for (int Off = -31; Off <= 31; ++Off) {
        for (const QPoint P : {QPoint(Off, 200), QPoint(W + Off, 200), QPoint(300, Off),
                               QPoint(300, H + Off), QPoint(Off, Off), QPoint(W + Off, H + Off)}) {
            // The shade moves on at each point, so neighbouring marks differ in brush and a pixel
            // taken from the wrong one shows up as a difference.
            Script.Brush(Shade += 0x010203).Disc(P.x(), P.y() + 40).Square(P.x() + 35, P.y());
            // Adding 100 keeps the labels between 69 and 131, so no minus sign appears here; those
            // have a row of their own.
            Script.Text(P.x(), P.y() - 40, std::to_string(Off + 100));
        }
    }
    return Script;
}

// The same marks wherever they cross the combo box, the button, a control of one pixel, or
// controls that overlap or touch.
TScript MarksOverControls() {
    TScript Script;
    // Of the three controls added next, the first covers x 300 to 339 and y 150 to 189, and the
    // second, from (320, 170), shares a 20 by 20 corner with it. The third starts at x 360, right
    // after the second's last column 359.
    Script.WindowControls().Control({100, 100, 1, 1}).Control({200, 90, 3, 40});
    // Overlapping and touching controls.
    Script.Control({300, 150, 40, 40}).Control({320, 170, 40, 40}).Control({360, 150, 5, 80});
    // Steps of 7 and 9 are smaller than the marks, so each control is cut at many different
    // offsets and the marks also cover one another.
    for (int y = 80; y <= 380; y += 7) {
        for (int x = 80; x <= FormLayout::ClientSize.width(); x += 9) {
            // As y stays below 977, x * 977 + y is a different number for each pair of x and y,
            // which gives each group of marks its own brush value.
            Script.Brush(static_cast<TColor>(x * 977 + y)).Square(x, y).Disc(x + 4, y + 3);
            Script.Text(x, y, std::to_string(x + y));
        }
    }
    return Script;
}

// Returns an empty string for equal pictures, otherwise a message with the number of differing
// pixels and the first one, counted row by row from the top.
std::string Difference(const QImage& Raster, const QImage& Reference) {
    // Must come before the loops, which use the raster picture's bounds to read both images.
    if (Raster.size() != Reference.size()) {
        return "picture sizes differ";
    }
    int Count = 0;
    std::string First;
    for (int y = 0; y < Raster.height(); ++y) {
        for (int x = 0; x < Raster.width(); ++x) {
            // QImage::pixel gives a QRgb whatever format the image stores, so the two pictures are
            // compared by colour and may differ in format.
            if (Raster.pixel(x, y) != Reference.pixel(x, y)) {
                if (Count++ == 0) {
                    First = QStringLiteral("first at (%1, %2): %3 instead of %4")
                                .arg(x)
                                .arg(y)
                                .arg(Raster.pixel(x, y), 8, 16)
                                .arg(Reference.pixel(x, y), 8, 16)
                                .toStdString();
                }
            }
        }
    }
    return Count == 0 ? std::string() : std::to_string(Count) + " pixels differ, " + First;
}

// Every read over the client area and a margin around it, as the two surfaces answer it.
std::string ReadDifference(const TRasterCanvas& Raster, const TReferenceCanvas& Reference) {
    // Reads take client coordinates, so this also covers scrolling. The margin of three pixels
    // checks that both surfaces give the same answer for points outside the client.
    const QSize Size = Reference.ClientSize();
    for (int y = -3; y < Size.height() + 3; ++y) {
        for (int x = -3; x < Size.width() + 3; ++x) {
            if (Raster.GetPixel(x, y) != Reference.GetPixel(x, y)) {
                return "reads differ first at (" + std::to_string(x) + ", " + std::to_string(y) +
                       ")";
            }
        }
    }
    return {};
}

} // namespace

// Lets QTest carry a TScript in a data column and QFETCH take it out again. The macro has to stand
// at global scope, outside the unnamed namespace, and before the first use as a column type.
Q_DECLARE_METATYPE(TScript)

class CanvasMatchesReferenceTest : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs each test slot with the slot of the same name ending in _data, which fills the
    // rows; the test then runs once for each row. Renaming one of a pair without the other breaks
    // that link.
    void drawingMatches_data();
    void drawingMatches();
    void searchMatches_data();
    void searchMatches();
};

void CanvasMatchesReferenceTest::drawingMatches_data() {
    QTest::addColumn<TScript>("script");
    const std::vector<TColor> Brushes = ManyBrushes();

    TScript Squares;
    TScript Discs;
    for (std::size_t i = 0; i < Brushes.size(); ++i) {
        const int X = 30 + 30 * static_cast<int>(i % 20);
        const int Y = 30 + 30 * static_cast<int>(i / 20);
        Squares.Brush(Brushes[i]).Square(X, Y);
        Discs.Brush(Brushes[i]).Disc(X, Y);
    }
    QTest::newRow("squares in plain and system brush colours") << Squares;
    QTest::newRow("discs in plain and system brush colours") << Discs;

    TScript Overlapping;
    // Each step moves only 7 right and 3 down, far less than a mark's size, so a disc, a square
    // and a label are always partly painted over by the next group.
    for (int i = 0; i < 60; ++i) {
        Overlapping.Brush(Brushes[static_cast<std::size_t>(i)]).Disc(100 + 7 * i, 100 + 3 * i);
        Overlapping.Square(110 + 7 * i, 95 + 3 * i)
            .Text(100 + 7 * i, 100 + 3 * i, std::to_string(i));
    }
    QTest::newRow("later marks cover earlier ones") << Overlapping;

    TScript Rects;
    TScript Ellipses;
    for (int h = 0; h <= 34; ++h) {
        for (int w = 0; w <= 34; ++w) {
            // Column w starts w + 3 pixels before the next, so widths stand side by side with a
            // gap of three: w = 2 starts at 12 and w = 3 at 17. Only 33 and 34 pass 600 and wrap
            // round to the left. Lines are 11 pixels apart, so taller shapes run into those below.
            const int X = 5 + w * (w + 5) / 2 % 600;
            const int Y = 5 + h * 11 % 400;
            // Sizes start at zero, so empty shapes are tried as well. The factor is at most 34 + 3
            // * 34 = 136, which fits in one byte, so the brush stays a pure grey.
            Rects.Brush(0x010101 * (w + 3 * h)).Rect(X, Y, X + w, Y + h);
            Ellipses.Brush(0x020301 * (w + 2 * h)).Ellipse(X, Y, X + w, Y + h);
        }
    }
    QTest::newRow("rectangles of every size up to 34 by 34") << Rects;
    QTest::newRow("ellipses of every size up to 34 by 34") << Ellipses;
    // Corners are swapped in x alone, in y alone and in both, for each of the two shapes.
    QTest::newRow("rectangles and ellipses with corners in every order")
        << TScript()
               .Brush(clYellow)
               .Rect(70, 70, 50, 50)
               .Rect(150, 50, 120, 90)
               .Rect(200, 90, 230, 50)
               .Ellipse(75, 145, 45, 115)
               .Ellipse(150, 145, 120, 115)
               .Ellipse(200, 145, 230, 115)
               .Ellipse(300, 100, 270, 140);
    // The ellipse 10000 pixels wide and 40 high shows only a short stretch far from both its ends,
    // and the tall rectangle only a middle piece, so clipping must not shift the outline.
    QTest::newRow("large marks beyond the client on every side")
        << TScript()
               .WindowControls()
               .Brush(0x336699)
               .Rect(-500, -400, 1200, 900)
               .Brush(0x996633)
               .Ellipse(-300, -200, 1000, 700)
               .Ellipse(-5000, 200, 5000, 240)
               .Rect(300, -3000, 330, 3000);

    QTest::newRow("marks cut by the client's edges") << MarksAlongEdges();
    TScript Thin;
    Thin.Scroll(20, 33).WindowControls().Control({60, 100, 5, 200});
    // With two or three pixel rows, the upper and lower outlines nearly meet and little or no room
    // is left for the brush. Negative values swap the corners, and w = 0 gives an ellipse without
    // width.
    for (int h : {-3, -2, 2, 3}) {
        for (int w = -20; w <= 20; ++w) {
            for (const QPoint P : {QPoint(0, 66), QPoint(2, 150), QPoint(41, 200), QPoint(61, 250),
                                   QPoint(660, 300), QPoint(540, 440)}) {
                Thin.Brush(static_cast<TColor>(w * 7919 + h))
                    .Ellipse(P.x(), P.y(), P.x() + w, P.y() + h);
            }
        }
    }
    QTest::newRow("thin ellipses at the client's edges and by controls") << Thin;
    TScript PastLeft;
    // Picture x is client x plus 37. A rectangle from x = -80 thus begins at picture x -43, beyond
    // the picture, while one from -20 begins at 17, inside the picture but left of the visible
    // area.
    PastLeft.Scroll(37, 22);
    // Lines are 15 pixels apart and the rectangles 12 high, so one line never paints over another.
    for (int x = -80, y = 5; x <= 5; x += 3, y += 15) {
        // Widest first, so that each one's bottom-right corner stays in sight.
        for (const int w : {130, 90, 41, 20}) {
            PastLeft.Brush(static_cast<TColor>(x * 131 + w)).Rect(x, y, x + w, y + 12);
        }
    }
    QTest::newRow("rectangles reaching past the picture's left edge, scrolled") << PastLeft;
    QTest::newRow("marks cut by controls") << MarksOverControls();
    const int W = FormLayout::ClientSize.width();
    const int H = FormLayout::ClientSize.height();
    // These marks miss the client narrowly: the square at x = -11 ends at column -2, and the one
    // at W + 11 starts at W + 1. The labels at W and H start on the very first column and row
    // outside. The last two are far off on both axes.
    QTest::newRow("marks wholly outside draw nothing") << TScript()
                                                              .Square(-11, 200)
                                                              .Disc(-16, 200)
                                                              .Text(-100, 200, "12")
                                                              .Square(W + 11, 200)
                                                              .Disc(W + 16, 200)
                                                              .Text(W, 200, "3")
                                                              .Square(300, H + 11)
                                                              .Disc(300, -16)
                                                              .Text(300, H, "45")
                                                              .Text(300, -30, "67")
                                                              .Square(-100000, 100000)
                                                              .Disc(100000, -100000);

    // The scroll goes in front of the finished script, so it is in force before the controls are
    // added and before the first mark is drawn.
    TScript Scrolled = MarksOverControls();
    Scrolled.Ops.insert(Scrolled.Ops.begin(), {TOp::Kind::Scroll, 47, 13, 0, 0, {}});
    QTest::newRow("marks in a scrolled client area") << Scrolled;
    // Repeating the marks at (60, 60) after scrolling by (30, 45) puts them at picture (90, 105),
    // beside the earlier ones. The client then shrinks so that the next disc is cut on the right
    // and at the bottom, and grows again to take marks further out.
    QTest::newRow("marks after scrolling and resizing") << TScript()
                                                               .WindowControls()
                                                               .Brush(clRed)
                                                               .Disc(60, 60)
                                                               .Text(60, 60, "17")
                                                               .Scroll(30, 45)
                                                               .Disc(60, 60)
                                                               .Square(60, 60)
                                                               .Text(60, 60, "170")
                                                               .Client(100, 80)
                                                               .Disc(90, 75)
                                                               .Text(90, 70, "1234")
                                                               .Client(900, 600)
                                                               .Scroll(10, 0)
                                                               .Disc(675, 400)
                                                               .Text(650, 420, "98");

    TScript Labels;
    for (int n = 0; n < 2000; ++n) {
        Labels.Brush(Brushes[static_cast<std::size_t>(n) % Brushes.size()]);
        Labels.Text(n % 30 * 22, n / 30 * 6 % 430, std::to_string(n));
    }
    QTest::newRow("labels of 0 to 1999 in many brushes") << Labels;
    // Besides true negative numbers, down to the smallest 32-bit one, these put the minus sign
    // alone, doubled and between digits, as no converted integer would.
    QTest::newRow("labels with minus signs") << TScript()
                                                    .Brush(clYellow)
                                                    .Text(10, 10, "-1")
                                                    .Text(10, 30, "-")
                                                    .Text(10, 50, "--5")
                                                    .Text(10, 70, "-2147483648")
                                                    .Text(10, 90, "1-2-3");
    // Letters before and after a digit, spaces round a number, a decimal point, bytes above 0x7F
    // and an empty string: each differs in its own way from the plain numbers used elsewhere.
    QTest::newRow("text beyond digits")
        << TScript()
               .Brush(0x40C0E0)
               .Text(10, 10, "Search")
               .Text(10, 30, "Start Pointer")
               .Text(10, 50, "a1")
               .Text(10, 70, "1a")
               .Text(10, 90, " 12 ")
               .Text(10, 110, "\xE7\x95\xB6\xE6\xA8\xA1\xE5\xBC\x8F\xE7\x82\xBA Line")
               .Text(10, 130, "7.5")
               .Text(10, 150, "");
    // The first four run along the axes, the others at slopes that are not 45 degrees, where the
    // choice of pixels depends on rounding. Several end outside the client, and clipping must not
    // change the slope of what is left.
    QTest::newRow("lines in every direction") << TScript()
                                                     .WindowControls()
                                                     .Line(300, 200, 660, 200)
                                                     .Line(300, 200, -20, 200)
                                                     .Line(300, 200, 300, 460)
                                                     .Line(300, 200, 300, -5)
                                                     .Line(300, 200, 700, 400)
                                                     .Line(300, 200, 10, 430)
                                                     .Line(300, 200, 17, 3)
                                                     .Line(300, 200, 599, 1);
    for (std::uint32_t Seed = 1; Seed <= 6; ++Seed) {
        QTest::newRow(("random marks, seed " + std::to_string(Seed)).c_str())
            << RandomMarks(Seed, 400);
    }
}

void CanvasMatchesReferenceTest::drawingMatches() {
    QFETCH(TScript, script);
    TRasterCanvas Raster(FormLayout::ClientSize);
    TReferenceCanvas Reference(FormLayout::ClientSize);
    Replay(script, Raster);
    Replay(script, Reference);
    const std::string Pixels = Difference(Raster.Picture(), Reference.Picture());
    QVERIFY2(Pixels.empty(), Pixels.c_str());
    // Equal pictures do not settle this: a read also depends on the client's edges, the scroll
    // offset and the controls, none of which need show in the picture.
    const std::string Reads = ReadDifference(Raster, Reference);
    QVERIFY2(Reads.empty(), Reads.c_str());
}

void CanvasMatchesReferenceTest::searchMatches_data() {
    QTest::addColumn<int>("picture");
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<int>("runs");
    const auto& Pictures = BenchPictures();
    for (int i = 0; i < static_cast<int>(Pictures.size()); ++i) {
        const std::string Name = Pictures[static_cast<std::size_t>(i)].Name;
        // The row carries an index into BenchPictures(), which the test looks up again, so the
        // order of that list must be the same in both calls.
        QTest::newRow((Name + ", one run").c_str()) << i << QPoint() << 1;
        QTest::newRow((Name + ", later runs read earlier marks").c_str()) << i << QPoint() << 3;
        QTest::newRow((Name + ", scrolled window").c_str()) << i << QPoint(37, 22) << 1;
    }
}

void CanvasMatchesReferenceTest::searchMatches() {
    QFETCH(int, picture);
    QFETCH(QPoint, scroll);
    QFETCH(int, runs);
    // Refers into the list, so BenchPictures() must return one that outlives this statement.
    const TBenchPicture& Picture = BenchPictures()[static_cast<std::size_t>(picture)];
    TRasterCanvas Raster(FormLayout::ClientSize);
    TReferenceCanvas Reference(FormLayout::ClientSize);
    // Both surfaces are scrolled before the picture is drawn, so that drawing and search share one
    // offset.
    Raster.SetScrollOffset(scroll);
    Reference.SetScrollOffset(scroll);
    TPathSearch OnRaster(Raster);
    TPathSearch OnReference(Reference);
    DrawPicture(Picture, Raster, OnRaster);
    DrawPicture(Picture, Reference, OnReference);

    // Nothing is cleared between runs, so a later run starts from the marks, brush and lists the
    // earlier one left. Comparing inside the loop catches the first run in which the surfaces
    // part.
    for (int Run = 0; Run < runs; ++Run) {
        OnRaster.Button1Click(nullptr);
        OnReference.Button1Click(nullptr);
        QCOMPARE(OnRaster.OpenList, OnReference.OpenList);
        // The sizes must agree before the loop, which uses one list's size to index both.
        QCOMPARE(OnRaster.ClosedList.size(), OnReference.ClosedList.size());
        for (std::size_t i = 0; i < OnRaster.ClosedList.size(); ++i) {
            QVERIFY2(OnRaster.ClosedList[i] == OnReference.ClosedList[i],
                     ("closed record " + std::to_string(i) + " differs").c_str());
        }
        QCOMPARE(Raster.Brush.Color, Reference.Brush.Color);
        const std::string Pixels = Difference(Raster.Picture(), Reference.Picture());
        QVERIFY2(Pixels.empty(), Pixels.c_str());
    }
    // Guards against a match without meaning: two searches that both stopped at once would have
    // equal lists and pictures.
    QVERIFY(OnRaster.ClosedList.size() > 1);
    const std::string Reads = ReadDifference(Raster, Reference);
    QVERIFY2(Reads.empty(), Reads.c_str());
}

// The test class with its Q_OBJECT is defined in this source file, so the moc file has to be
// included after it or the link fails.
QTEST_MAIN(CanvasMatchesReferenceTest)
#include "canvas_matches_reference_test.moc"

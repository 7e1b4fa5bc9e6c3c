#include "ClickRecorder.h"
#include "CompareWindow.h"
#include "FormLayout.h"
#include "PathSearch.h"
#include "Pictures.h"
#include "RasterCanvas.h"
#include "ReplayView.h"
#include "ReplayWindow.h"
#include "SharedReplay.h"
#include "WallKeepingScale.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QTest>
#include <memory>

// Pictures shown smaller than 1:1 keep the walls of the step-0 picture black and average the
// rest; larger, each pixel is a square of its colour; and the views scale once, not per repaint.
class WallScalingTest final : public QObject {
    Q_OBJECT

private slots:
    void aWallStaysBlackWhereverItIs_data();
    void aWallStaysBlackWhereverItIs();
    void blackAddedAfterStepZeroIsAveraged_data();
    void blackAddedAfterStepZeroIsAveraged();
    void largerGivesSquares_data();
    void largerGivesSquares();
    void oneToOneIsThePictureItself();
    void aPictureWithinALargerSourceScalesAsTheWholeSource_data();
    void aPictureWithinALargerSourceScalesAsTheWholeSource();
    void onlyPureBlackIsAWall_data();
    void onlyPureBlackIsAWall();
    void theViewScalesOncePerPictureAndSize_data();
    void theViewScalesOncePerPictureAndSize();
    void bothWindowsKeepTheMazeWallsAtFit_data();
    void bothWindowsKeepTheMazeWallsAtFit();
};

namespace {

// Whether shown pixel Index of Count covers any of source pixel Source of Sources, as the
// scaling's exact source areas are laid: [Index * Sources / Count, (Index + 1) * Sources / Count).
bool Covers(int Index, int Count, int Source, int Sources) {
    return static_cast<long long>(Index) *
           Sources<static_cast<long long>(Source + 1) * Count&& static_cast<long long>(Index + 1) *
                   Sources> static_cast<long long>(Source) *
           Count;
}

// A white picture of Size with a one-pixel black line: column At if bVertical, row At otherwise.
QImage WithLine(QSize Size, bool bVertical, int At) {
    QImage Picture(Size, QImage::Format_RGB32);
    Picture.fill(Qt::white);
    QPainter Painter(&Picture);
    Painter.setPen(Qt::black);
    if (bVertical) {
        Painter.drawLine(At, 0, At, Size.height() - 1);
    } else {
        Painter.drawLine(0, At, Size.width() - 1, At);
    }
    return Picture;
}

// A picture whose every pixel has a colour of its own.
QImage Speckled(QSize Size) {
    QImage Picture(Size, QImage::Format_RGB32);
    for (int y = 0; y < Size.height(); ++y) {
        for (int x = 0; x < Size.width(); ++x) {
            Picture.setPixel(x, y, qRgb(40 * x % 256, 70 * y % 256, (x * 13 + y * 7) % 256));
        }
    }
    return Picture;
}

// Sets Window's zoom box to Choice.
void ChooseZoom(QWidget& Window, const QString& Choice) {
    for (auto* Box : Window.findChildren<QComboBox*>()) {
        if (Box->accessibleName() == QStringLiteral("Zoom")) {
            Box->setCurrentIndex(Box->findText(Choice));
        }
    }
}

} // namespace

void WallScalingTest::aWallStaysBlackWhereverItIs_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("at");
    QTest::addColumn<QSize>("target");
    QTest::newRow("first column at 0.22") << QSize(100, 50) << true << 0 << QSize(22, 11);
    QTest::newRow("a middle column at a third") << QSize(90, 30) << true << 46 << QSize(30, 10);
    QTest::newRow("the last column at 0.7") << QSize(100, 40) << true << 99 << QSize(70, 28);
    QTest::newRow("a column on a shown pixel's edge at a half")
        << QSize(40, 20) << true << 11 << QSize(20, 10);
    QTest::newRow("a row at 0.37") << QSize(100, 100) << false << 53 << QSize(37, 37);
    QTest::newRow("the last row at 0.9") << QSize(50, 50) << false << 49 << QSize(45, 45);
    QTest::newRow("a row of a 3840 x 2160 picture at 0.22")
        << QSize(3840, 2160) << false << 1234 << QSize(845, 475);
}

// Every shown pixel whose area holds the wall is black; every other one stays white.
void WallScalingTest::aWallStaysBlackWhereverItIs() {
    QFETCH(QSize, size);
    QFETCH(bool, vertical);
    QFETCH(int, at);
    QFETCH(QSize, target);
    const QImage Picture = WithLine(size, vertical, at);
    const QImage Shown = ScaledKeepingWalls(Picture, Picture, target);
    QCOMPARE(Shown.size(), target);
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const bool bWall = vertical ? Covers(x, target.width(), at, size.width())
                                        : Covers(y, target.height(), at, size.height());
            const QRgb Pixel = Shown.pixel(x, y) & 0xffffff;
            if (bWall) {
                QVERIFY2(Pixel == 0,
                         qPrintable(QStringLiteral("(%1, %2) is not black").arg(x).arg(y)));
            } else {
                QVERIFY2(Pixel == 0xffffff,
                         qPrintable(QStringLiteral("(%1, %2) is not white").arg(x).arg(y)));
            }
        }
    }
}

void WallScalingTest::blackAddedAfterStepZeroIsAveraged_data() {
    QTest::addColumn<QSize>("target");
    QTest::addColumn<int>("grey");
    // A 4 x 4 picture, white but for its black column 1; the walls hold none of it.
    QTest::newRow("at a half, half the area black") << QSize(2, 2) << 128;
    QTest::newRow("at three quarters, a quarter of the area black") << QSize(3, 3) << 191;
}

// Black the step-0 picture did not hold is not a wall: the shown pixel over it is its average.
void WallScalingTest::blackAddedAfterStepZeroIsAveraged() {
    QFETCH(QSize, target);
    QFETCH(int, grey);
    const QImage Picture = WithLine({4, 4}, true, 1);
    QImage Walls({4, 4}, QImage::Format_RGB32);
    Walls.fill(Qt::white);
    const QImage Shown = ScaledKeepingWalls(Picture, Walls, target);
    for (int y = 0; y < target.height(); ++y) {
        QCOMPARE(QColor(Shown.pixel(0, y)), QColor(grey, grey, grey));
    }
}

void WallScalingTest::largerGivesSquares_data() {
    QTest::addColumn<int>("factor");
    QTest::newRow("2x gives 2 x 2 squares") << 2;
    QTest::newRow("4x gives 4 x 4 squares") << 4;
}

// Larger than 1:1 each source pixel is a square of its own colour, walls or not.
void WallScalingTest::largerGivesSquares() {
    QFETCH(int, factor);
    const QImage Picture = Speckled({7, 5});
    const QImage Shown = ScaledKeepingWalls(Picture, Picture, Picture.size() * factor);
    QCOMPARE(Shown.size(), Picture.size() * factor);
    for (int y = 0; y < Shown.height(); ++y) {
        for (int x = 0; x < Shown.width(); ++x) {
            QCOMPARE(Shown.pixel(x, y), Picture.pixel(x / factor, y / factor));
        }
    }
}

void WallScalingTest::oneToOneIsThePictureItself() {
    const QImage Picture = Speckled({9, 6});
    QCOMPARE(ScaledKeepingWalls(Picture, WithLine({9, 6}, true, 3), Picture.size()), Picture);
}

void WallScalingTest::aPictureWithinALargerSourceScalesAsTheWholeSource_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QSize>("whole");
    QTest::addColumn<QSize>("target");
    // A 40 x 30 picture with a wall in column 17.
    QTest::newRow("in the middle at 0.3") << QPoint(25, 12) << QSize(100, 60) << QSize(30, 18);
    QTest::newRow("at the top-left corner at a half")
        << QPoint(0, 0) << QSize(80, 50) << QSize(40, 25);
    QTest::newRow("at the bottom-right corner at 0.22")
        << QPoint(60, 70) << QSize(100, 100) << QSize(22, 22);
    QTest::newRow("far within a source 300 times its size at 0.03")
        << QPoint(300, 200) << QSize(800, 450) << QSize(24, 13);
    QTest::newRow("at 1:1") << QPoint(5, 3) << QSize(50, 40) << QSize(50, 40);
    QTest::newRow("at 2x") << QPoint(5, 3) << QSize(50, 40) << QSize(100, 80);
}

// A picture placed within a larger source of one colour scales exactly as that whole source, put
// together, does: its walls black, its mixed areas averaged with the colour around it.
void WallScalingTest::aPictureWithinALargerSourceScalesAsTheWholeSource() {
    QFETCH(QPoint, at);
    QFETCH(QSize, whole);
    QFETCH(QSize, target);
    QImage Picture = Speckled({40, 30});
    QPainter(&Picture).fillRect(17, 0, 1, 30, Qt::black);
    const QRgb Around = qRgb(180, 180, 200);
    QImage Source(whole, QImage::Format_RGB32);
    Source.fill(Around);
    QPainter(&Source).drawImage(at, Picture);
    QImage SourceWalls(whole, QImage::Format_RGB32);
    SourceWalls.fill(Qt::white);
    QPainter(&SourceWalls).drawImage(at, Picture);
    const QImage Shown = ScaledKeepingWalls(Picture, Picture, at, whole, Around, target);
    QCOMPARE(Shown, ScaledKeepingWalls(Source, SourceWalls, target));
}

void WallScalingTest::onlyPureBlackIsAWall_data() {
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<bool>("wall");
    QTest::newRow("pure black is a wall") << qRgb(0, 0, 0) << true;
    QTest::newRow("nearly black is not") << qRgb(0, 0, 1) << false;
    QTest::newRow("white is not") << qRgb(255, 255, 255) << false;
}

// The walls kept of a picture are its pure black pixels, and they shrink as the picture's own.
void WallScalingTest::onlyPureBlackIsAWall() {
    QFETCH(QRgb, colour);
    QFETCH(bool, wall);
    QImage Picture({6, 4}, QImage::Format_RGB32);
    Picture.fill(Qt::white);
    Picture.setPixel(4, 2, colour);
    const QImage Walls = WallsOf(Picture);
    QCOMPARE(Walls.pixel(4, 2) == qRgb(0, 0, 0), wall);
    QCOMPARE(Walls.pixel(3, 2), qRgb(255, 255, 255));
    const QImage Shown = ScaledKeepingWalls(Picture, Walls, {3, 2});
    QCOMPARE(Shown.pixel(2, 1) == qRgb(0, 0, 0), wall);
}

void WallScalingTest::theViewScalesOncePerPictureAndSize_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("scalings");
    QTest::newRow("a repaint does not scale again") << 0 << 0;
    QTest::newRow("a picture drawn on is scaled again") << 1 << 1;
    QTest::newRow("another zoom is scaled again") << 2 << 1;
    QTest::newRow("2x is not scaled") << 3 << 0;
    QTest::newRow("a part reaching beyond the picture is scaled once") << 4 << 1;
}

// The view scales when what it shows changed, and repaints reuse it.
void WallScalingTest::theViewScalesOncePerPictureAndSize() {
    QFETCH(int, change);
    QFETCH(int, scalings);
    QImage Picture = WithLine({400, 300}, true, 101);
    const QImage Walls = Picture;
    TReplayView View;
    View.SetPicture(&Picture, Picture.rect(), &Walls);
    View.SetZoom(0.3);
    const QImage First = View.grab().toImage();
    QCOMPARE(View.Scalings(), 1);
    switch (change) {
    case 1:
        QPainter(&Picture).fillRect(0, 0, 50, 50, Qt::red);
        break;
    case 2:
        View.SetZoom(0.25);
        break;
    case 3:
        View.SetZoom(2);
        break;
    case 4:
        View.SetPicture(&Picture, Picture.rect().adjusted(-60, -45, 60, 45), &Walls,
                        Picture.rect());
        break;
    default:
        break;
    }
    const QImage Second = View.grab().toImage();
    View.grab();
    QCOMPARE(View.Scalings(), 1 + scalings);
    if (change == 1) {
        QCOMPARE(QColor(Second.pixel(3, 3)), QColor(Qt::red)); // the new picture is shown
    }
    if (change == 0) {
        QCOMPARE(Second, First);
    }
}

void WallScalingTest::bothWindowsKeepTheMazeWallsAtFit_data() {
    QTest::addColumn<int>("panel"); // -1 for the replay window
    QTest::addColumn<bool>("last");
    QTest::newRow("the replay at step 0") << -1 << false;
    QTest::newRow("the replay at its last step") << -1 << true;
    QTest::newRow("this program's search's panel at its last step") << 0 << true;
    QTest::newRow("the breadth-first panel at step 0") << 1 << false;
    QTest::newRow("the A* panel at its last step") << 3 << true;
}

// A 3840 x 2160 maze's one-pixel walls are black at "fit" in every shown row and column they
// cross, and repaints do not scale it again.
void WallScalingTest::bothWindowsKeepTheMazeWallsAtFit() {
    QFETCH(int, panel);
    QFETCH(bool, last);
    const TBenchPicture Maze = SerpentineMaze({3840, 2160});
    TRasterCanvas Canvas(FormLayout::ClientSize);
    TPathSearch Search(Canvas);
    DrawPicture(Maze, Canvas, Search);
    TClickRecorder Recorder;
    Recorder.Click(Canvas, Search);
    TSharedReplay Replays(Recorder);
    std::unique_ptr<TStepWindow> Window;
    const TReplayView* View = nullptr;
    if (panel < 0) {
        auto Replay = std::make_unique<TReplayWindow>(Replays);
        View = &Replay->View();
        Window = std::move(Replay);
    } else {
        auto Compare = std::make_unique<TCompareWindow>(Replays);
        View = Compare->Panel(static_cast<std::size_t>(panel)).View;
        Window = std::move(Compare);
    }
    Window->Open();
    QVERIFY(Replays.Replay());
    ChooseZoom(*Window, QStringLiteral("fit"));
    QTRY_VERIFY(View->Zoom() < 0.5);
    Replays.Seek(last ? Replays.Replay()->LastStep() : 0);
    const TSearchReplay& Replay = *Replays.Replay();
    const QRect Part = View->ShownPart();
    const QImage Shown = const_cast<TReplayView*>(View)->grab().toImage();
    const long long Scalings = View->Scalings();
    const_cast<TReplayView*>(View)->grab();
    QCOMPARE(View->Scalings(), Scalings);
    const auto Black = [&Shown](int X, int Y) { return (Shown.pixel(X, Y) & 0xffffff) == 0; };

    // The first wall inside the frame, from the frame's left side toward its gap at the right.
    const std::vector<TPoint>& Wall = Maze.Strokes[1];
    const QPoint From = Replay.PictureOf(Wall[0]) - Part.topLeft();
    const QPoint To = Replay.PictureOf(Wall[1]) - Part.topLeft();
    int Rows = 0;
    for (int y = 0; y < Shown.height(); ++y) {
        if (!Covers(y, Shown.height(), From.y(), Part.height())) {
            continue;
        }
        ++Rows;
        // Away from the frame, the gap and the markers' discs.
        for (int x = 0; x < Shown.width(); ++x) {
            const bool bInside = static_cast<long long>(x) * Part.width() >=
                                     static_cast<long long>(From.x() + 60) * Shown.width() &&
                                 static_cast<long long>(x + 1) * Part.width() <=
                                     static_cast<long long>(To.x() - 60) * Shown.width();
            if (bInside) {
                QVERIFY2(
                    Black(x, y),
                    qPrintable(QStringLiteral("(%1, %2) of the wall is not black").arg(x).arg(y)));
            }
        }
    }
    QVERIFY(Rows >= 1);
    // The frame's right side, down the whole maze.
    const std::vector<TPoint>& Frame = Maze.Strokes[0];
    const QPoint Top = Replay.PictureOf(Frame[1]) - Part.topLeft();
    const QPoint Bottom = Replay.PictureOf(Frame[2]) - Part.topLeft();
    int Columns = 0;
    for (int x = 0; x < Shown.width(); ++x) {
        if (!Covers(x, Shown.width(), Top.x(), Part.width())) {
            continue;
        }
        ++Columns;
        for (int y = 0; y < Shown.height(); ++y) {
            const bool bInside = static_cast<long long>(y) * Part.height() >=
                                     static_cast<long long>(Top.y() + 60) * Shown.height() &&
                                 static_cast<long long>(y + 1) * Part.height() <=
                                     static_cast<long long>(Bottom.y() - 60) * Shown.height();
            if (bInside) {
                QVERIFY2(
                    Black(x, y),
                    qPrintable(QStringLiteral("(%1, %2) of the frame is not black").arg(x).arg(y)));
            }
        }
    }
    QVERIFY(Columns >= 1);
}

QTEST_MAIN(WallScalingTest)
#include "wall_scaling_test.moc"

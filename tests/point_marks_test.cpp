// The marks the step windows draw over their views for what a search did: in the comparison's
// panels the start's and the end's stay readable and told apart at every zoom, and in the replay
// the points the search listed outside the window are marked there, and nothing inside changes.
#include "CompareWindow.h"
#include "PointMarks.h"
#include "ReplayView.h"
#include "ReplayWindow.h"
#include "ShownForm.h"
#include "StepWindows.h"
#include "Unit1.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The view's pixels as shown, one image pixel to a view pixel.
QImage Grabbed(const TReplayView& View) {
    QImage Shown = const_cast<TReplayView&>(View).grab().toImage();
    Shown.setDevicePixelRatio(1);
    return Shown.scaled(View.size()).convertToFormat(QImage::Format_RGB32);
}

// The view pixel at picture point InPicture, a pixel's corner, where lines through it are centred.
QPoint InView(const TReplayView& View, QPoint InPicture) {
    const QPointF At = QPointF(InPicture - View.ShownPart().topLeft()) * View.Zoom();
    return {static_cast<int>(std::floor(At.x())), static_cast<int>(std::floor(At.y()))};
}

// The pixels of Colour within Reach of Centre: how far they spread and how much of their
// bounding box they fill.
struct TBlot {
    int Across = 0; // the bounding box's smaller side
    double Filled = 0;
};

TBlot BlotOf(const QImage& Shown, QPoint Centre, QColor Colour, int Reach) {
    QRect Box;
    int Count = 0;
    for (int y = Centre.y() - Reach; y <= Centre.y() + Reach; ++y) {
        for (int x = Centre.x() - Reach; x <= Centre.x() + Reach; ++x) {
            if (Shown.valid(x, y) && QColor(Shown.pixel(x, y)) == Colour) {
                Box |= QRect(x, y, 1, 1);
                ++Count;
            }
        }
    }
    if (Count == 0) {
        return {};
    }
    return {std::min(Box.width(), Box.height()),
            static_cast<double>(Count) / (Box.width() * Box.height())};
}

// What a row of the replay's outside marks looks at.
enum class TOutside { RouteLine, TakenSquares, WaitingRings, InsideAtMiddle, InsideAtLast };

} // namespace

Q_DECLARE_METATYPE(TOutside)

class PointMarksTest final : public QObject {
    Q_OBJECT

private slots:
    void startAndEndStayReadable_data();
    void startAndEndStayReadable();
    void theReplayMarksWhatLayOutside_data();
    void theReplayMarksWhatLayOutside();
};

void PointMarksTest::startAndEndStayReadable_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("zoom");
    QTest::newRow("this program's search's panel at fit") << 0 << QStringLiteral("fit");
    QTest::newRow("the breadth-first panel at fit") << 1 << QStringLiteral("fit");
    QTest::newRow("the Dijkstra panel at fit") << 2 << QStringLiteral("fit");
    QTest::newRow("the A* panel at fit") << 3 << QStringLiteral("fit");
    QTest::newRow("this program's search's panel at 1x") << 0 << QStringLiteral("1x");
    QTest::newRow("this program's search's panel at 2x") << 0 << QStringLiteral("2x");
}

// On the scene whose end lies outside the window, in a view of a thousand pixels, the start's disc
// and the end's diamond are as wide on screen as their own size at zoom 1 and above, no narrower
// than its floor below, and still a disc and a diamond.
void PointMarksTest::startAndEndStayReadable() {
    QFETCH(int, panel);
    QFETCH(QString, zoom);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    QVERIFY(SearchWithEndOutside(*Form));
    TCompareWindow* Compare = PressCtrl(*Form, Qt::Key_K, &TForm1::Compare);
    QVERIFY(Compare);
    ChooseStepZoom(*Compare, zoom);
    const TReplayView& View = *Compare->Panel(static_cast<std::size_t>(panel)).View;
    if (zoom == QStringLiteral("fit")) {
        // Small enough for the marks' floor.
        QTRY_VERIFY(View.Zoom() < MarkFloor);
    }
    Compare->ShowStep(Compare->Comparison()->LastStep());
    QApplication::processEvents();
    const TSearchReplay& Replay = Compare->Comparison()->Greedy();
    const QImage Shown = Grabbed(View);

    const int Own = static_cast<int>(2 * StartMarkRadius) - 2; // within its black outline
    const int Reach = static_cast<int>(EndMarkRadius) + 4;
    const TBlot Start =
        BlotOf(Shown, InView(View, Replay.PictureOf(Replay.ptStart())), TMarkColours::Start, Reach);
    const TBlot End =
        BlotOf(Shown, InView(View, Replay.PictureOf(Replay.ptEnd())), TMarkColours::End, Reach);
    const QString Says = QStringLiteral("start %1 across, %2 filled; end %3 across, %4 filled")
                             .arg(Start.Across)
                             .arg(Start.Filled)
                             .arg(End.Across)
                             .arg(End.Filled);
    // A pixel off for the outline's rounding.
    const int Least = static_cast<int>(Own * MarkFloor) - 1;
    QVERIFY2(Start.Across >= Least && End.Across >= Least, qPrintable(Says));
    // Never larger than their own size, however far zoomed in.
    QVERIFY2(Start.Across <= Own + 2 && End.Across <= 2 * EndMarkRadius, qPrintable(Says));
    // A disc fills about pi/4 of its box, a diamond half of it.
    QVERIFY2(Start.Filled > 0.68 && End.Filled < 0.62, qPrintable(Says));
}

void PointMarksTest::theReplayMarksWhatLayOutside_data() {
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<TOutside>("what");
    for (const char* Zoom : {"1x", "fit"}) {
        const QString Z = QString::fromLatin1(Zoom);
        QTest::addRow("%s: the route's line at the last step", Zoom) << Z << TOutside::RouteLine;
        QTest::addRow("%s: squares on the points taken", Zoom) << Z << TOutside::TakenSquares;
        QTest::addRow("%s: rings round the points waiting", Zoom) << Z << TOutside::WaitingRings;
        QTest::addRow("%s: the window unchanged at a middle step", Zoom)
            << Z << TOutside::InsideAtMiddle;
        QTest::addRow("%s: the window unchanged at the last step", Zoom)
            << Z << TOutside::InsideAtLast;
    }
}

// The end-outside scene: beyond the window, where the picture has none of the search's drawing,
// the replay marks every route point's centre on a red line at the last step, the points taken
// with squares and the points waiting with rings at a middle step; inside the window its view is
// what it shows without those marks.
void PointMarksTest::theReplayMarksWhatLayOutside() {
    QFETCH(QString, zoom);
    QFETCH(TOutside, what);
    const auto Form = ShownForm(TShownUntil::Active);
    QVERIFY(Form);
    QVERIFY(SearchWithEndOutside(*Form));
    TReplayWindow* Window = PressCtrl(*Form, Qt::Key_R, &TForm1::Replay);
    QVERIFY(Window);
    ChooseStepZoom(*Window, zoom);
    QApplication::processEvents();
    const TSearchReplay& Replay = *Window->Replay();
    QVERIFY(Replay.bListedOutside());
    const QRect Outside = Replay.WindowPart();
    const auto bOutside = [&](TPoint P) { return !Outside.contains(Replay.PictureOf(P)); };

    // A middle step: half way from the first point taken outside to the last pass.
    Window->ShowStep(Replay.Passes());
    const std::vector<TPathNode> Closed = Replay.ClosedList();
    const auto First = std::find_if(Closed.begin(), Closed.end(), [&](const TPathNode& N) {
        return bOutside({N.X, N.Y});
    });
    QVERIFY(First != Closed.end());
    const long long Middle = (First - Closed.begin() + 1 + Replay.Passes()) / 2;
    const bool bLast = what == TOutside::RouteLine || what == TOutside::InsideAtLast;
    Window->ShowStep(bLast ? Replay.LastStep() : Middle);
    QApplication::processEvents();
    const TReplayView& View = Window->View();
    const QImage Shown = Grabbed(View);
    const auto Pixel = [&](TPoint P) {
        return QColor(Shown.pixel(InView(View, Replay.PictureOf(P))));
    };

    int Looked = 0;
    switch (what) {
    case TOutside::RouteLine: {
        const std::vector<TRouteDisc>& Route = Replay.Route();
        for (std::size_t i = 0; i < Route.size(); ++i) {
            if (!bOutside(Route[i].Point)) {
                continue;
            }
            ++Looked;
            QVERIFY2(Pixel(Route[i].Point) == TMarkColours::Route,
                     qPrintable(QStringLiteral("disc %1").arg(i)));
            if (i + 1 < Route.size() && bOutside(Route[i + 1].Point)) {
                const TPoint Half{(Route[i].Point.X + Route[i + 1].Point.X) / 2,
                                  (Route[i].Point.Y + Route[i + 1].Point.Y) / 2};
                QVERIFY2(Pixel(Half) == TMarkColours::Route,
                         qPrintable(QStringLiteral("after disc %1").arg(i)));
            }
        }
        break;
    }
    case TOutside::TakenSquares:
        for (const TPathNode& N : Replay.ClosedList()) {
            if (bOutside({N.X, N.Y})) {
                ++Looked;
                QVERIFY2(Pixel({N.X, N.Y}) == TMarkColours::Taken,
                         qPrintable(QStringLiteral("(%1, %2)").arg(N.X).arg(N.Y)));
            }
        }
        break;
    case TOutside::WaitingRings:
        for (const TPoint P : Replay.OpenList()) {
            if (bOutside(P)) {
                ++Looked;
                const TBlot Ring =
                    BlotOf(Shown, InView(View, Replay.PictureOf(P)), TMarkColours::Waiting, 12);
                const QString At = QStringLiteral("(%1, %2)").arg(P.X).arg(P.Y);
                // A ring: round its point, hollow at its centre.
                QVERIFY2(Ring.Across >= 4 && Ring.Filled < 0.6, qPrintable(At));
                QVERIFY2(Pixel(P) != TMarkColours::Waiting, qPrintable(At));
            }
        }
        break;
    case TOutside::InsideAtMiddle:
    case TOutside::InsideAtLast: {
        auto& Bare = const_cast<TReplayView&>(View);
        Bare.SetOverlay({});
        const QImage Unmarked = Grabbed(View);
        // Clear of the window's outline, drawn over both.
        const QRect Inside(InView(View, Outside.topLeft()) + QPoint(2, 2),
                           InView(View, Outside.bottomRight()) - QPoint(2, 2));
        for (int y = Inside.top(); y <= Inside.bottom(); ++y) {
            for (int x = Inside.left(); x <= Inside.right(); ++x) {
                ++Looked;
                QVERIFY2(Shown.pixel(x, y) == Unmarked.pixel(x, y),
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
        // And the marks were there, outside.
        QVERIFY(Shown != Unmarked);
        break;
    }
    }
    QVERIFY(Looked > 0);
}

QTEST_MAIN(PointMarksTest)
#include "point_marks_test.moc"

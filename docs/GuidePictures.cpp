// Draws the pictures of docs/guide.md. Each scene drives the real window on the offscreen platform
// the way a user's clicks do (mode box, presses and drags in the client area, "Search"), grabs
// what the window shows and sets it, pixel for pixel, in a white frame; letters in the frame's
// margins and a legend below explain it, so nothing is ever drawn over the window's own pixels.
//
//     guide_pictures <folder>     writes every guide-*.png into <folder>, and prints what it
//                                 measured, one "name value" line each, for the guide's text
#define QTEST_QPA_MOUSE_HANDLING
#include "CompareFigures.h"
#include "CompareWindow.h"
#include "FormDriver.h"
#include "FrontierSlot.h"
#include "GridSteps.h"
#include "Practice.h"
#include "ReplayWindow.h"
#include "Route.h"
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// The window, driven as a user drives it.

class TWindow {
public:
    TWindow() {
        Form->show();
        if (!QTest::qWaitForWindowExposed(Form.get())) {
            qFatal("the window was never shown");
        }
        Park();
    }

    const TForm1& Form1() const { return *Form; }

    // A click on "Search".
    void Search() {
        Driver.Search();
        Park();
    }
    // What the client area shows within Rect, at its real pixel size, the pointer away.
    QImage Grab(QRect Rect) {
        Park();
        QImage Shown = Form->viewport()->grab(Rect).toImage().convertToFormat(QImage::Format_RGB32);
        if (Shown.size() != Rect.size()) {
            qFatal("the window is not shown at one device pixel per pixel");
        }
        return Shown;
    }

    // Ctrl+R: the replay window on the last search, at a size with room for the whole picture.
    TReplayWindow& Replay() {
        QTest::keyClick(Form.get(), Qt::Key_R, Qt::ControlModifier);
        TReplayWindow& Window = *Form->Replay();
        Window.resize(1200, 760);
        if (!QTest::qWaitForWindowExposed(&Window)) {
            qFatal("the replay window was never shown");
        }
        return Window;
    }

    // Ctrl+K: the comparison window on the last search, at a size that shows its four panels.
    TCompareWindow& Compare() {
        QTest::keyClick(Form.get(), Qt::Key_K, Qt::ControlModifier);
        TCompareWindow& Window = *Form->Compare();
        Window.resize(1400, 940);
        if (!QTest::qWaitForWindowExposed(&Window)) {
            qFatal("the comparison window was never shown");
        }
        QApplication::processEvents();
        return Window;
    }

private:
    // The pointer leaves the window, so that no control is drawn as hovered.
    void Park() { Driver.Move({-50, -50}); }

    std::unique_ptr<TForm1> Form = std::make_unique<TForm1>();

public:
    // Places the discs and draws the walls as a user's clicks and drags do.
    TFormDriver Driver{*Form};
};

// The ClosedList index of the record at P.
int Taken(const TForm1& Form, QPoint P) {
    return TPathSearch::iIndexOfPoint(Form.ClosedList, TPoint{P.x(), P.y()});
}

// The points the trace draws red.
QList<QPoint> Route(const TForm1& Form) {
    QList<QPoint> Points;
    WalkRoute(Form.ClosedList, [&](std::size_t i) {
        const TPathNode& R = Form.ClosedList[i];
        Points.push_back({R.X, R.Y});
    });
    return Points;
}

// The first point taken in pass Pass or later whose square shows whole within Crop: off the route
// and clear of the label and the controls.
QPoint SquareOfPass(const TForm1& Form, int Pass, QRect Crop) {
    const QList<QPoint> Red = Route(Form);
    for (std::size_t i = static_cast<std::size_t>(Pass - 1); i < Form.ClosedList.size(); ++i) {
        const QPoint P(Form.ClosedList[i].X, Form.ClosedList[i].Y);
        const QRect Square(P - QPoint(16, 16), QSize(33, 33));
        const bool bClear = !Square.intersects(FormLayout::Label1Rect) &&
                            !Square.intersects(FormLayout::ComboBox1Rect) &&
                            !Square.intersects(FormLayout::Button1Rect);
        if (Crop.contains(Square) && !Red.contains(P) && bClear) {
            return P;
        }
    }
    qFatal("no square shows for pass %d or later", Pass);
}

QString At(QPoint P) {
    return QStringLiteral("(%1, %2)").arg(P.x()).arg(P.y());
}

// What the scenes measured, in the order measured, for the guide's text to quote.
using TNumbers = QList<QPair<QString, QString>>;

// ---------------------------------------------------------------------------------------------
// The search run again on a copy of the window's picture, to see what the window does not keep:
// which pass found each point and the brush each square was drawn with.

// What the search tells its observer and the window does not keep: each pass's brush and the
// pass that placed each point in OpenList.
class TPassNotes final : public TPassObserver {
public:
    std::vector<TColor> Brushes;                // one per pass, in order
    std::vector<std::pair<QPoint, int>> Placed; // each point placed and its pass (0 first)

    void PassBegun(TColor Brush) override { Brushes.push_back(Brush); }
    void NeighbourTested(const TNeighbourTest& Test) override {
        if (Test.PlacedAt >= 0) {
            Placed.push_back({{Test.Point.X, Test.Point.Y}, static_cast<int>(Brushes.size()) - 1});
        }
    }
    void RouteDisc(TPoint /*P*/, int /*Label*/) override {}
};

// One search, run on a copy of the window's picture as it is before "Search".
struct TReplay {
    TRasterCanvas Before;
    TRasterCanvas Surface{Before};
    TPassNotes Notes;
    TPathSearch Search{Surface};

    explicit TReplay(const TForm1& Form)
        : Before(Form.Picture()) {
        Search.Observer = &Notes;
        Search.ptStart = Form.ptStart;
        Search.ptEnd = Form.ptEnd;
        Search.Button1Click(nullptr);
    }

    // Stops the program unless Form's search, run since, took the same points with the same links.
    void CheckSameAs(const TForm1& Form) const {
        if (Search.ClosedList != Form.ClosedList) {
            qFatal("the search run again on a copy of the picture went another way");
        }
    }

    // The colour pass Pass (1 first) drew its marks in, as the window shows it.
    QRgb PassColour(int Pass) const {
        return ShownColor(Notes.Brushes[static_cast<std::size_t>(Pass - 1)]);
    }

    // From the end back to the start along "who found whom": each point to the point taken in the
    // pass that first found it.
    QList<QPoint> FoundByRoute() const {
        std::map<std::pair<int, int>, QPoint> Finder;
        for (const auto& [At, Pass] : Notes.Placed) {
            if (!Finder.count({At.x(), At.y()})) {
                // Each pass takes one point, the ClosedList record of its number.
                const TPathNode& Taker = Search.ClosedList[static_cast<std::size_t>(Pass)];
                Finder[{At.x(), At.y()}] = QPoint(Taker.X, Taker.Y);
            }
        }
        const QPoint Start(Search.ptStart.X, Search.ptStart.Y);
        QList<QPoint> Points{{Search.ptEnd.X, Search.ptEnd.Y}};
        while (Points.back() != Start) {
            const auto Found = Finder.find({Points.back().x(), Points.back().y()});
            if (Found == Finder.end()) {
                qFatal("a point on the way back was never found");
            }
            Points.push_back(Found->second);
        }
        return Points;
    }

    // A shortest route from the end back to the start over the same grid points, blocked by the
    // same rule (a black pixel at the point stepped to), by breadth-first search. Any route of at
    // most Bound steps stays within Bound grid steps of the start, so a box of that reach is
    // enough; Bound is a route's length known to exist.
    QList<QPoint> ShortestRoute(int Bound) const {
        const QPoint Start(Search.ptStart.X, Search.ptStart.Y);
        const QPoint End(Search.ptEnd.X, Search.ptEnd.Y);
        const int Side = 2 * Bound + 1;
        auto Cell = [&](QPoint P) {
            // Grid steps from the box's top-left corner; every point here is a grid point.
            const int Column = (P.x() - Start.x()) / 30 + Bound;
            const int Row = (P.y() - Start.y()) / 30 + Bound;
            return Column >= 0 && Row >= 0 && Column < Side && Row < Side ? Row * Side + Column
                                                                          : -1;
        };
        std::vector<QPoint> From(static_cast<std::size_t>(Side * Side), QPoint(-1, -1));
        std::vector<bool> Seen(static_cast<std::size_t>(Side * Side), false);
        std::vector<QPoint> Queue{Start};
        Seen[static_cast<std::size_t>(Cell(Start))] = true;
        for (std::size_t i = 0; i < Queue.size() && !Seen[static_cast<std::size_t>(Cell(End))];
             ++i) {
            for (const TStep& Step : Steps) {
                const QPoint N = Queue[i] + 30 * QPoint(Step.dX, Step.dY);
                const int C = Cell(N);
                if (C < 0 || Seen[static_cast<std::size_t>(C)] ||
                    Before.GetPixel(N.x(), N.y()) == clBlack) {
                    continue;
                }
                Seen[static_cast<std::size_t>(C)] = true;
                From[static_cast<std::size_t>(C)] = Queue[i];
                Queue.push_back(N);
            }
        }
        if (!Seen[static_cast<std::size_t>(Cell(End))]) {
            qFatal("no route of %d steps or fewer", Bound);
        }
        QList<QPoint> Points{End};
        while (Points.back() != Start) {
            Points.push_back(From[static_cast<std::size_t>(Cell(Points.back()))]);
        }
        return Points;
    }
};

// ---------------------------------------------------------------------------------------------
// The frame around the window's pixels.

// A crop of the window, with the points its margins point at.
struct TPanel {
    QImage Pixels;
    QPoint Origin; // client position of the crop's top-left pixel
    struct TMark {
        QString Letter;
        QPoint At; // client position
    };
    QList<TMark> Marks;
    QString Caption;
    // Client coordinates in the margins; off for a picture of another window, where they mean
    // nothing.
    bool bCoordinates = true;
};

// A crop of Window around client Rect.
TPanel Panel(TWindow& Window, QRect Rect, QString Caption = {}) {
    return {Window.Grab(Rect), Rect.topLeft(), {}, std::move(Caption)};
}

// The grid point's disc as the window shows it, copied out for the legend.
QImage Swatch(const TPanel& From, QPoint At) {
    const QRect Rect(At - From.Origin - QPoint(16, 16), QSize(33, 33));
    if (!From.Pixels.rect().contains(Rect)) {
        qFatal("a swatch at (%d, %d) would reach past its crop", At.x(), At.y());
    }
    return From.Pixels.copy(Rect);
}

// The fill of the square at P, as the window shows it.
QString FillOf(const TPanel& From, QPoint P) {
    const QColor C = From.Pixels.pixelColor(P - From.Origin - QPoint(5, 5));
    return QStringLiteral("red %1, green %2, blue %3").arg(C.red()).arg(C.green()).arg(C.blue());
}

// One line of the legend: a letter (or none), copies of window pixels, and the words.
struct TEntry {
    QString Letter;
    QList<QImage> Swatches;
    QString Text;
};

constexpr int Pad = 12;          // the frame's outer padding
constexpr int SideMargin = 40;   // left of each panel: the row letters
constexpr int TopMargin = 24;    // above each panel: the column letters
constexpr int CaptionLine = 20;  // above the column letters, when a panel has a caption
constexpr int BottomMargin = 20; // below each panel: the x coordinates
constexpr int RightMargin = 32;  // right of each panel: the y coordinates
constexpr int TickPitch = 90;    // the coordinates marked in the margins: every third grid line
constexpr int MaxWidth = 860;    // the legend wraps within this, or the panels' width if wider
const QColor MarkColour(20, 70, 180);
const QColor FrameColour(128, 128, 128);
const QColor TickColour(110, 110, 110);

// The annotations' font.
QFont TextFont(bool Bold = false) {
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setPixelSize(13);
    Font.setBold(Bold);
    Font.setHintingPreference(QFont::PreferFullHinting);
    return Font;
}

// Letters that point at a column or a row, joined where several share one.
QMap<int, QString> Letters(const TPanel& Panel, bool Columns) {
    QMap<int, QString> Joined;
    for (const TPanel::TMark& Mark : Panel.Marks) {
        const int Key = Columns ? Mark.At.x() - Panel.Origin.x() : Mark.At.y() - Panel.Origin.y();
        QString& Text = Joined[Key];
        Text += (Text.isEmpty() ? QString() : QStringLiteral(",")) + Mark.Letter;
    }
    return Joined;
}

// The multiples of TickPitch from First to First + Length - 1.
QList<int> Ticks(int First, int Length) {
    QList<int> Values;
    for (int V = (First + TickPitch - 1) / TickPitch * TickPitch; V < First + Length;
         V += TickPitch) {
        Values.push_back(V);
    }
    return Values;
}

// The client x coordinates under the panel at TopLeft and its y coordinates to its right, with
// a short tick at each, so that any point can be found by its coordinates.
void DrawTicks(QPainter& Painter, QPoint TopLeft, const TPanel& P) {
    QFont Font = TextFont();
    Font.setPixelSize(11);
    Painter.setFont(Font);
    Painter.setPen(TickColour);
    const int Bottom = TopLeft.y() + P.Pixels.height();
    const int Right = TopLeft.x() + P.Pixels.width();
    for (const int x : Ticks(P.Origin.x(), P.Pixels.width())) {
        const int X = TopLeft.x() + x - P.Origin.x();
        Painter.drawLine(X, Bottom + 1, X, Bottom + 4);
        Painter.drawText(QRect(X - 20, Bottom + 5, 40, BottomMargin - 5),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(x));
    }
    for (const int y : Ticks(P.Origin.y(), P.Pixels.height())) {
        const int Y = TopLeft.y() + y - P.Origin.y();
        Painter.drawLine(Right + 1, Y, Right + 4, Y);
        Painter.drawText(QRect(Right + 6, Y - 8, RightMargin - 6, 16),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(y));
    }
}

// Pixels at TopLeft, in a one-pixel frame drawn round them.
void DrawFramed(QPainter& Painter, QPoint TopLeft, const QImage& Pixels) {
    Painter.setPen(FrameColour);
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(QRect(TopLeft - QPoint(1, 1), Pixels.size() + QSize(1, 1)));
    Painter.drawImage(TopLeft, Pixels);
}

// The panels side by side, each with its letters, and the legend below them.
QImage Compose(const QList<TPanel>& Panels, const QList<TEntry>& Legend) {
    bool Captions = false;
    int PanelsWidth = Pad;
    int PanelsHeight = 0;
    for (const TPanel& P : Panels) {
        Captions = Captions || !P.Caption.isEmpty();
        PanelsWidth += SideMargin + P.Pixels.width() + RightMargin;
        PanelsHeight = std::max(PanelsHeight, P.Pixels.height() + BottomMargin);
    }
    PanelsWidth += Pad;
    const int Width = std::max(PanelsWidth, MaxWidth);
    const int PanelTop = Pad + (Captions ? CaptionLine : 0) + TopMargin;

    // The legend's rows, measured first so that the image can be sized.
    const QFontMetrics Metrics(TextFont());
    const int LetterWidth = 40;
    struct TRow {
        int SwatchesWidth = 0;
        QRect TextBox;
        int Height = 0;
    };
    QList<TRow> Rows;
    int LegendHeight = 0;
    for (const TEntry& E : Legend) {
        TRow Row;
        int SwatchHeight = 0;
        for (const QImage& S : E.Swatches) {
            Row.SwatchesWidth += S.width() + 8;
            SwatchHeight = std::max(SwatchHeight, S.height());
        }
        const int TextLeft = Pad + LetterWidth + Row.SwatchesWidth;
        Row.TextBox = Metrics.boundingRect(QRect(TextLeft, 0, Width - Pad - TextLeft, 10000),
                                           Qt::TextWordWrap, E.Text);
        Row.Height = std::max(SwatchHeight + 2, Row.TextBox.height()) + 10;
        LegendHeight += Row.Height;
        Rows.push_back(Row);
    }

    const int Height = PanelTop + PanelsHeight + (Legend.isEmpty() ? 0 : 14) + LegendHeight + Pad;
    QImage Out(Width, Height, QImage::Format_RGB32);
    Out.fill(Qt::white);
    QPainter Painter(&Out);
    Painter.setRenderHint(QPainter::Antialiasing, false);

    int Left = Pad;
    for (const TPanel& P : Panels) {
        const QPoint TopLeft(Left + SideMargin, PanelTop);
        if (!P.Caption.isEmpty()) {
            Painter.setPen(Qt::black);
            Painter.setFont(TextFont(true));
            Painter.drawText(QRect(TopLeft.x(), Pad, P.Pixels.width(), CaptionLine),
                             Qt::AlignLeft | Qt::AlignTop, P.Caption);
        }
        DrawFramed(Painter, TopLeft, P.Pixels);
        if (P.bCoordinates) {
            DrawTicks(Painter, TopLeft, P);
        }
        Painter.setFont(TextFont(true));
        for (const auto& [x, Text] : Letters(P, true).asKeyValueRange()) {
            const int X = TopLeft.x() + x;
            Painter.setPen(MarkColour);
            Painter.drawText(QRect(X - 40, PanelTop - TopMargin, 80, TopMargin - 8),
                             Qt::AlignHCenter | Qt::AlignBottom, Text);
            Painter.setPen(Qt::NoPen);
            Painter.setBrush(MarkColour);
            const int Tip = PanelTop - 2;
            Painter.drawPolygon(QPolygon{{X - 4, Tip - 6}, {X + 4, Tip - 6}, {X, Tip - 1}});
        }
        for (const auto& [y, Text] : Letters(P, false).asKeyValueRange()) {
            const int Y = PanelTop + y;
            Painter.setPen(MarkColour);
            Painter.drawText(QRect(Left, Y - 10, SideMargin - 9, 20),
                             Qt::AlignRight | Qt::AlignVCenter, Text);
            Painter.setPen(Qt::NoPen);
            Painter.setBrush(MarkColour);
            const int Tip = TopLeft.x() - 2;
            Painter.drawPolygon(QPolygon{{Tip - 6, Y - 4}, {Tip - 6, Y + 4}, {Tip - 1, Y}});
        }
        Left += SideMargin + P.Pixels.width() + RightMargin;
    }

    int Top = PanelTop + PanelsHeight + 14;
    for (qsizetype i = 0; i < Legend.size(); ++i) {
        const TEntry& E = Legend[i];
        const TRow& Row = Rows[i];
        Painter.setPen(MarkColour);
        Painter.setFont(TextFont(true));
        Painter.drawText(QRect(Pad, Top, LetterWidth - 6, 20), Qt::AlignLeft | Qt::AlignTop,
                         E.Letter);
        int X = Pad + LetterWidth;
        for (const QImage& S : E.Swatches) {
            DrawFramed(Painter, QPoint(X + 1, Top + 1), S);
            X += S.width() + 8;
        }
        Painter.setPen(Qt::black);
        Painter.setFont(TextFont());
        Painter.drawText(Row.TextBox.translated(0, Top), Qt::TextWordWrap, E.Text);
        Top += Row.Height;
    }
    return Out;
}

// ---------------------------------------------------------------------------------------------
// The scenes, one per picture.

QImage OpenField() {
    TWindow W;
    const QPoint Start(120, 240), End(360, 120);
    W.Driver.PlaceStart(Start);
    W.Driver.PlaceEnd(End);
    const QRect Crop(60, 60, 330, 240);
    TPanel Before = Panel(W, Crop, QStringLiteral("Before \"Search\""));
    W.Search();
    TPanel After = Panel(W, Crop, QStringLiteral("After \"Search\""));
    const TForm1& F = W.Form1();

    const QPoint Found(90, 270), NextToStart(150, 210), OnRoute(210, 150);
    const TPathNode& R = F.ClosedList[static_cast<std::size_t>(Taken(F, OnRoute))];
    const TPathNode& Next = F.ClosedList[static_cast<std::size_t>(R.Parent)];
    Before.Marks = {{"A", Start}, {"B", End}};
    After.Marks = {{"A", Start}, {"B", End}, {"C", Found}, {"D", NextToStart}, {"E", OnRoute}};
    const QList<TEntry> Legend{
        {"A",
         {Swatch(Before, Start), Swatch(After, Start)},
         QStringLiteral(
             "The start: a black disc, placed in \"Start Pointer\" mode. The search takes "
             "it first, so after the search it holds the first square.")},
        {"B",
         {Swatch(Before, End), Swatch(After, End)},
         QStringLiteral("The end: a yellow disc, placed in \"End Pointer\" mode. The search stops "
                        "when it takes the end, and the last red disc of the route covers it.")},
        {"C",
         {Swatch(After, Found)},
         QStringLiteral(
             "A found point: a disc numbered 1, 2, 3, ... in the order the search found "
             "the points. Every point the search takes gets a small square (the start's is "
             "in A); on the route the red discs cover them.")},
        {"D",
         {Swatch(After, NextToStart)},
         QStringLiteral(
             "The route, in red, from the end back toward the start. Each red disc names "
             "the next disc toward the start by its place in the order the points were "
             "taken, counting the start as 0: this disc, next to the start, says %1.")
             .arg(F.ClosedList[static_cast<std::size_t>(Taken(F, NextToStart))].Parent)},
        {"E",
         {Swatch(After, OnRoute)},
         QStringLiteral("This one says %1: the next disc toward the start, at %2, was taken with "
                        "index %1 (start 0, then 1, 2, ...). The route has %3 red discs; the start "
                        "itself is never drawn red.")
             .arg(R.Parent)
             .arg(At({Next.X, Next.Y}))
             .arg(Route(F).size())},
    };
    return Compose({Before, After}, Legend);
}

// Start, then end: the brush is yellow and fades one step a pass.
QImage PassOrder() {
    TWindow W;
    const QPoint Start(90, 210), End(540, 210);
    W.Driver.PlaceStart(Start);
    W.Driver.PlaceEnd(End);
    W.Driver.DrawWall({{210, 360}, {450, 360}, {450, 60}, {210, 60}, {240, 60}});
    W.Search();
    const QRect Crop({0, 0}, FormLayout::ClientSize);
    TPanel P = Panel(W, Crop);
    const TForm1& F = W.Form1();
    QList<TEntry> Legend;
    const QStringList Letters{"A", "B", "C", "D"};
    const QList<int> Passes{1, 25, 50, 75};
    for (qsizetype i = 0; i < Passes.size(); ++i) {
        const QPoint Square = SquareOfPass(F, Passes[i], Crop);
        const int Pass = Taken(F, Square) + 1;
        P.Marks.push_back({Letters[i], Square});
        Legend.push_back({Letters[i],
                          {Swatch(P, Square)},
                          QStringLiteral("The square of pass %1, at %2: %3.")
                              .arg(Pass)
                              .arg(At(Square))
                              .arg(FillOf(P, Square))});
    }
    Legend.push_back({{},
                      {},
                      QStringLiteral("%1 passes in all. The end was placed last, so the brush "
                                     "started yellow; each pass takes one from the red part of "
                                     "the colour, so later squares and discs are greener.")
                          .arg(F.ClosedList.size())});
    return Compose({P}, Legend);
}

// End, then start: the brush starts black, and a second search finds the first one's marks black.
QImage BlackMarks() {
    TWindow W;
    const QPoint Start(120, 240), End(360, 120), SecondEnd(330, 300);
    W.Driver.PlaceEnd(End);
    W.Driver.PlaceStart(Start);
    W.Search();
    // The second search reaches farther right than the first.
    const QRect Crop(60, 60, 390, 270);
    TPanel First =
        Panel(W, Crop.adjusted(0, 0, -60, 0), QStringLiteral("Start placed last, then \"Search\""));
    const int FirstPasses = static_cast<int>(W.Form1().ClosedList.size());
    W.Driver.PlaceEnd(SecondEnd);
    W.Search();
    TPanel Second = Panel(W, Crop, QStringLiteral("End moved, \"Search\" again"));
    const TForm1& F = W.Form1();
    First.Marks = {{"A", Start}, {"B", End}};
    Second.Marks = {{"A", Start}, {"C", SecondEnd}};
    const QList<TEntry> Legend{
        {"A",
         {Swatch(First, Start), Swatch(Second, Start)},
         QStringLiteral(
             "The start was placed after the end, so the brush was black when \"Search\" "
             "began: all %1 passes drew black. Below black the colour is read as the number "
             "of one of the desktop's own colours, and a number that names none shows black.")
             .arg(FirstPasses)},
        {"B",
         {Swatch(First, End)},
         QStringLiteral("The first search reached the end and drew its route in red, as always.")},
        {"C",
         {Swatch(Second, SecondEnd)},
         QStringLiteral("The second search, to a new end. Black is a wall to the search, so every "
                        "black mark of the first search blocks it: from the start it could only "
                        "walk along the red discs, and it found a way out at their far end. Its "
                        "route has %1 red discs.")
             .arg(Route(F).size())},
    };
    return Compose({First, Second}, Legend);
}

// A straight wall, drawn down and back one step so that its last point is black too.
QImage StraightWall() {
    TWindow W;
    const QPoint Start(90, 210), End(450, 210);
    W.Driver.PlaceStart(Start);
    W.Driver.PlaceEnd(End);
    W.Driver.DrawWall({{270, 90}, {270, 330}, {270, 300}});
    W.Search();
    TPanel P = Panel(W, QRect(30, 30, 450, 390));
    const TForm1& F = W.Form1();
    P.Marks = {{"A", {270, 90}}, {"B", {270, 330}}};
    return Compose({P}, {{"A-B",
                          {},
                          QStringLiteral("A wall from A to B. Its grid points are black, so the "
                                         "search cannot take them: it spreads along the wall and "
                                         "goes round an end. The route has %1 red discs.")
                              .arg(Route(F).size())}});
}

// A diagonal wall: its grid points are black, but a diagonal step passes between two of them.
QImage DiagonalWall() {
    TWindow W;
    const QPoint Start(120, 270), End(420, 90);
    W.Driver.PlaceStart(Start);
    W.Driver.PlaceEnd(End);
    W.Driver.DrawWall({{180, 60}, {420, 300}, {390, 270}});
    W.Search();
    TPanel P = Panel(W, QRect(60, 30, 390, 300));
    const TForm1& F = W.Form1();
    // Where the route steps across the wall.
    QPoint From, To;
    const QList<QPoint> Red = Route(F);
    for (qsizetype i = 0; i + 1 < Red.size(); ++i) {
        const int Before = Red[i + 1].x() - Red[i + 1].y();
        const int After = Red[i].x() - Red[i].y();
        if (Before < 120 && After > 120) {
            From = Red[i + 1];
            To = Red[i];
        }
    }
    P.Marks = {{"A", From}, {"B", To}};
    return Compose(
        {P},
        {{"A",
          {Swatch(P, From)},
          QStringLiteral("The route at %1, before the wall.").arg(At(From))},
         {"B",
          {Swatch(P, To)},
          QStringLiteral("One diagonal step later, at %1, it is through. The search only looks "
                         "at the pixel of the point it steps to; the wall's grid points at "
                         "%2 and %3 are black, but the step passes between them.")
              .arg(At(To))
              .arg(At({To.x() - 30, To.y()}))
              .arg(At({To.x(), To.y() + 30}))}});
}

// A box round the end drawn in two strokes that both end at one corner: that corner stays open.
QImage OpenCorner() {
    TWindow W;
    const QPoint Start(90, 210), End(330, 180), Corner(240, 270);
    W.Driver.PlaceStart(Start);
    W.Driver.PlaceEnd(End);
    W.Driver.DrawWall({{240, 90}, {420, 90}, {420, 270}, Corner});
    W.Driver.DrawWall({{240, 90}, Corner});
    W.Search();
    TPanel P = Panel(W, QRect(30, 60, 420, 270));
    P.Marks = {{"A", Corner}, {"B", End}};
    return Compose(
        {P}, {{"A",
               {Swatch(P, Corner)},
               QStringLiteral("Both strokes ended here: a stroke leaves its last point undrawn, so "
                              "the corner at %1 is not black and the search gets in through it. "
                              "To close a stroke's end, drag back one step before letting go.")
                   .arg(At(Corner))},
              {"B", {Swatch(P, End)}, QStringLiteral("The end, inside the box, reached.")}});
}

// The end boxed in: the search runs until TPathSearch::GiveUpWaiting points wait, mostly outside
// the window.
QImage GivesUp(TNumbers& Numbers) {
    TWindow W;
    const QPoint Start(90, 210), End(510, 120);
    W.Driver.PlaceStart(Start);
    W.Driver.PlaceEnd(End);
    W.Driver.DrawWall({{450, 60}, {570, 60}, {570, 180}, {450, 180}, {450, 60}});
    const TReplay Replay(W.Form1());
    W.Search();
    const TForm1& F = W.Form1();
    Replay.CheckSameAs(F);
    TPanel P = Panel(W, QRect({0, 0}, FormLayout::ClientSize));
    const TPathNode& Last = F.ClosedList.back();
    // Where the route comes into the window.
    QPoint Entry;
    for (const QPoint& R : Route(F)) {
        if (QRect({0, 0}, FormLayout::ClientSize).contains(R)) {
            Entry = R;
            break;
        }
    }
    Numbers.push_back({"gives-up.taken", QString::number(F.ClosedList.size())});
    Numbers.push_back({"gives-up.waiting", QString::number(F.OpenList.size())});
    // The brush began yellow: the first pass whose marks are pure green, and the one after it.
    int Green = 1;
    while (Replay.PassColour(Green) != qRgb(0, 255, 0)) {
        ++Green;
    }
    const QRgb After = Replay.PassColour(Green + 1);
    Numbers.push_back({"colours.green-pass", QString::number(Green)});
    Numbers.push_back({"colours.after-green-pass", QString::number(Green + 1)});
    Numbers.push_back({"colours.after-green", QStringLiteral("red %1, green %2, blue %3")
                                                  .arg(qRed(After))
                                                  .arg(qGreen(After))
                                                  .arg(qBlue(After))});
    P.Marks = {{"A", Start}, {"B", End}, {"C", Entry}};
    return Compose(
        {P},
        {{"A", {Swatch(P, Start)}, QStringLiteral("The start.")},
         {"B",
          {Swatch(P, End)},
          QStringLiteral("The end, boxed in by a closed wall: no route can reach it.")},
         {"C",
          {Swatch(P, Entry)},
          QStringLiteral("The search took %1 points, then stopped with %2 waiting (it stops once "
                         "%4 or more wait). Outside the window nothing is black, so it went on "
                         "there, unseen. Its route is drawn back from the last point it took, at "
                         "%3 outside the window, and comes in here.")
              .arg(F.ClosedList.size())
              .arg(F.OpenList.size())
              .arg(At({Last.X, Last.Y}))
              .arg(TPathSearch::GiveUpWaiting)}});
}

// The same box with the start placed last: a black brush, lowered, passes through the desktop's
// own colours.
QImage SystemColours(TNumbers& Numbers) {
    TWindow W;
    const QPoint Start(90, 210), End(510, 120);
    W.Driver.PlaceEnd(End);
    W.Driver.DrawWall({{450, 60}, {570, 60}, {570, 180}, {450, 180}, {450, 60}});
    W.Driver.PlaceStart(Start);
    const TReplay Replay(W.Form1());
    W.Search();
    const TForm1& F = W.Form1();
    Replay.CheckSameAs(F);
    const QRect Crop({0, 0}, FormLayout::ClientSize);
    TPanel P = Panel(W, Crop);

    // The passes' colours: black from the first pass, then a few steps of colour, then a long
    // stretch of black again.
    const int Passes = static_cast<int>(F.ClosedList.size());
    int FirstColour = 1;
    while (FirstColour <= Passes && Replay.PassColour(FirstColour) == qRgb(0, 0, 0)) {
        ++FirstColour;
    }
    const int FirstBlackRun = FirstColour - 1;
    int LastColour = FirstColour;
    for (int Pass = FirstColour; Pass <= std::min(Passes, FirstColour + FirstBlackRun - 1);
         ++Pass) {
        if (Replay.PassColour(Pass) != qRgb(0, 0, 0)) {
            LastColour = Pass;
        }
    }
    // The colour steps that show black all the same, by the system colour's number (the brush's
    // lowest byte), smallest first.
    QStringList BlackSteps;
    for (int Pass = LastColour; Pass >= FirstColour; --Pass) {
        if (Replay.PassColour(Pass) == qRgb(0, 0, 0)) {
            const TColor Brush = Replay.Notes.Brushes[static_cast<std::size_t>(Pass - 1)];
            BlackSteps.push_back(QString::number(Brush & 0xFF));
        }
    }
    if (FirstColour > Passes || LastColour + FirstBlackRun > Passes || BlackSteps.size() < 2) {
        qFatal("the search ended before its colours came round to black again");
    }
    // Of the first black passes, those whose brush is below zero; and the black stretch after
    // the colours.
    int BelowZero = 0;
    for (int Pass = 1; Pass <= FirstBlackRun; ++Pass) {
        BelowZero += Replay.Notes.Brushes[static_cast<std::size_t>(Pass - 1)] < 0;
    }
    int SecondBlackRun = 0;
    while (LastColour + SecondBlackRun + 1 <= Passes &&
           Replay.PassColour(LastColour + SecondBlackRun + 1) == qRgb(0, 0, 0)) {
        ++SecondBlackRun;
    }
    Numbers.push_back({"colours.black-passes", QString::number(FirstBlackRun)});
    Numbers.push_back({"colours.black-below-zero", QString::number(BelowZero)});
    Numbers.push_back({"colours.colour-steps", QString::number(LastColour - FirstColour + 1)});
    const QString LastBlackStep = BlackSteps.takeLast();
    Numbers.push_back({"colours.black-steps", BlackSteps.join(QStringLiteral(", ")) +
                                                  QStringLiteral(" and ") + LastBlackStep});
    Numbers.push_back({"colours.black-again", QString::number(SecondBlackRun)});

    QList<TEntry> Legend;
    const QStringList Letters{"A", "B", "C"};
    const QList<int> Shown{200, FirstColour, LastColour + 1};
    for (qsizetype i = 0; i < Shown.size(); ++i) {
        const QPoint Square = SquareOfPass(F, Shown[i], Crop);
        P.Marks.push_back({Letters[i], Square});
        Legend.push_back({Letters[i],
                          {Swatch(P, Square)},
                          QStringLiteral("Pass %1, at %2: %3.")
                              .arg(Taken(F, Square) + 1)
                              .arg(At(Square))
                              .arg(FillOf(P, Square))});
    }
    Legend.push_back({{},
                      {},
                      QStringLiteral("A black brush lowered by one each pass: the marks of passes "
                                     "1 to %1 are black, the next %2 passes show the desktop's "
                                     "own colours %3 down to 0, then black again.")
                          .arg(FirstBlackRun)
                          .arg(LastColour - FirstColour + 1)
                          .arg(LastColour - FirstColour)});
    return Compose({P}, Legend);
}

// How the three routes are drawn on the copy: colour and offset from the grid point, so that
// where they share a step all three still show.
struct TRouteStyle {
    QColor Colour;
    QPoint Offset;
};
const TRouteStyle DrawnStyle{QColor(200, 0, 0), {-4, -4}};
const TRouteStyle FoundByStyle{QColor(20, 70, 180), {0, 0}};
const TRouteStyle ShortestStyle{QColor(0, 140, 60), {4, 4}};

// Route, a list of grid points, as a line on Pixels, whose top-left pixel is client Origin.
void DrawRoute(QImage& Pixels, QPoint Origin, const QList<QPoint>& Route, TRouteStyle Style) {
    QPainter Painter(&Pixels);
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(QPen(Style.Colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygon Line;
    for (const QPoint& P : Route) {
        Line.push_back(P - Origin + Style.Offset);
    }
    Painter.drawPolyline(Line);
    Painter.setBrush(Style.Colour);
    Painter.drawEllipse(Line.front(), 3, 3);
}

// A sample of a route's line, for the legend.
QImage RouteSample(TRouteStyle Style) {
    QImage Sample(33, 33, QImage::Format_RGB32);
    Sample.fill(Qt::white);
    DrawRoute(Sample, {}, {{4, 16}, {28, 16}}, {Style.Colour, {}});
    return Sample;
}

// A cup in the way: the route drawn walks into it and back out, and neither it nor the route of
// "who found whom" is the shortest.
const QPoint CupStart(90, 210), CupEnd(480, 210);

// The start, the end and the cup between them that opens toward the start.
void DrawCup(TWindow& W) {
    W.Driver.PlaceStart(CupStart);
    W.Driver.PlaceEnd(CupEnd);
    W.Driver.DrawWall({{210, 330}, {330, 330}, {330, 90}, {210, 90}, {240, 90}});
}

QImage NotShortest(TNumbers& Numbers) {
    TWindow W;
    const QPoint Start = CupStart, End = CupEnd;
    DrawCup(W);
    const TReplay Replay(W.Form1());
    W.Search();
    const TForm1& F = W.Form1();
    Replay.CheckSameAs(F);
    const QRect Crop(30, 0, 470, 408);
    TPanel P = Panel(W, Crop, QStringLiteral("The window"));
    P.Marks = {{"A", Start}, {"B", End}};

    QList<QPoint> Drawn = Route(F);
    Drawn.push_back(Start);
    const QList<QPoint> FoundBy = Replay.FoundByRoute();
    const QList<QPoint> Shortest = Replay.ShortestRoute(static_cast<int>(Drawn.size()) - 1);
    const auto Steps = [](const QList<QPoint>& Route) { return Route.size() - 1; };
    Numbers.push_back({"not-shortest.drawn", QString::number(Steps(Drawn))});
    Numbers.push_back({"not-shortest.found-by", QString::number(Steps(FoundBy))});
    Numbers.push_back({"not-shortest.shortest", QString::number(Steps(Shortest))});
    Numbers.push_back(
        {"not-shortest.linking-cost", QString::number(Steps(Drawn) - Steps(FoundBy))});
    Numbers.push_back(
        {"not-shortest.greedy-cost", QString::number(Steps(FoundBy) - Steps(Shortest))});

    // The copy is paler than the window, so that the routes stand out and it is not taken for it.
    TPanel Copy = P;
    Copy.Caption = QStringLiteral("A paler copy, with three routes drawn on it");
    for (int y = 0; y < Copy.Pixels.height(); ++y) {
        auto* Row = reinterpret_cast<QRgb*>(Copy.Pixels.scanLine(y));
        for (int x = 0; x < Copy.Pixels.width(); ++x) {
            const QRgb C = Row[x];
            Row[x] =
                qRgb((qRed(C) + 2 * 255) / 3, (qGreen(C) + 2 * 255) / 3, (qBlue(C) + 2 * 255) / 3);
        }
    }
    DrawRoute(Copy.Pixels, Copy.Origin, Shortest, ShortestStyle);
    DrawRoute(Copy.Pixels, Copy.Origin, FoundBy, FoundByStyle);
    DrawRoute(Copy.Pixels, Copy.Origin, Drawn, DrawnStyle);
    return Compose(
        {P, Copy},
        {{"A-B",
          {},
          QStringLiteral(
              "From the start A to the end B. Each line on the copy runs from its dot at "
              "the end back to the start.")},
         {{},
          {RouteSample(DrawnStyle)},
          QStringLiteral("The route the program draws, %1 steps (one per red disc): from each "
                         "point to its first taken neighbour in the order right, down, up, left, "
                         "then the diagonals.")
              .arg(Steps(Drawn))},
         {{},
          {RouteSample(FoundByStyle)},
          QStringLiteral("Who found whom, %1 steps: from each point to the point whose pass "
                         "found it.")
              .arg(Steps(FoundBy))},
         {{},
          {RouteSample(ShortestStyle)},
          QStringLiteral("A shortest route over the same grid points with the same walls, %1 "
                         "steps, found by a breadth-first search that draws nothing in the "
                         "window.")
              .arg(Steps(Shortest))}});
}

// The comparison window on the cup, every search at its end.
QImage CompareOnCup(TNumbers& Numbers) {
    TWindow W;
    DrawCup(W);
    W.Search();
    TCompareWindow& Window = W.Compare();
    QTest::keyClick(&Window, Qt::Key_End);
    QApplication::processEvents();
    const TComparison& C = *Window.Comparison();
    const auto Passes = [&C](TCountingKind Kind) {
        return QString::number(C.Counting(Kind).Passes());
    };
    Numbers.push_back({"compare.breadth-first-passes", Passes(TCountingKind::BreadthFirst)});
    Numbers.push_back({"compare.dijkstra-passes", Passes(TCountingKind::Dijkstra)});
    Numbers.push_back({"compare.astar-passes", Passes(TCountingKind::AStar)});
    Numbers.push_back({"compare.greedy-passes", QString::number(C.GreedyClosed().size())});
    Numbers.push_back({"compare.shortest-length", LengthText(*C.Shortest())});
    Numbers.push_back({"compare.greedy-length", LengthText(RouteLength(C.GreedyRoute()))});
    Numbers.push_back({"compare.breadth-first-length",
                       LengthText(C.Counting(TCountingKind::BreadthFirst).RouteLength())});
    TPanel P{Window.grab().toImage().convertToFormat(QImage::Format_RGB32), {}, {}, {}, false};
    return Compose(
        {P},
        {{{},
          {},
          QStringLiteral("\"Compare searches\" on the cup, every search at its end: this "
                         "program's search took %1 points, breadth-first %2, Dijkstra's algorithm "
                         "%3 and A* %4. Squares are points taken, rings points waiting, the red "
                         "line each route.")
              .arg(C.GreedyClosed().size())
              .arg(C.Counting(TCountingKind::BreadthFirst).Passes())
              .arg(C.Counting(TCountingKind::Dijkstra).Passes())
              .arg(C.Counting(TCountingKind::AStar).Passes())}});
}

} // namespace

// The replay window on a search round a wall, at the step Step picks, with the legend Caption
// writes.
QImage ReplayPicture(const std::function<long long(const TSearchReplay&)>& Step,
                     const std::function<QString(const TSearchReplay&)>& Caption) {
    TWindow W;
    W.Driver.PlaceStart({90, 210});
    W.Driver.PlaceEnd({450, 210});
    W.Driver.DrawWall({{270, 90}, {270, 330}});
    W.Search();
    TReplayWindow& Replay = W.Replay();
    Replay.ShowStep(Step(*Replay.Replay()));
    QApplication::processEvents();
    TPanel P{Replay.grab().toImage().convertToFormat(QImage::Format_RGB32), {}, {}, {}, false};
    return Compose({P}, {{{}, {}, Caption(*Replay.Replay())}});
}

// The replay window as the guide and the README show it, at one pass.
QImage ReplayAtPass(TNumbers& Numbers) {
    return ReplayPicture(
        [](const TSearchReplay&) { return 9LL; },
        [&Numbers](const TSearchReplay& Replay) {
            const auto Brush = static_cast<std::uint32_t>(Replay.Pass().Brush);
            Numbers.push_back(
                {QStringLiteral("replay.brush"),
                 QStringLiteral("$%1").arg(Brush, 8, 16, QLatin1Char('0')).toUpper()});
            Numbers.push_back({QStringLiteral("replay.brush-red"), QString::number(Brush & 0xFF)});
            Numbers.push_back(
                {QStringLiteral("replay.last-step"), QString::number(Replay.LastStep())});
            Numbers.push_back({QStringLiteral("replay.passes"), QString::number(Replay.Passes())});
            return QStringLiteral("Step 9 of %2, pass 9 of %1: the picture as the search "
                                  "left it after "
                                  "nine passes, the point the pass took outlined; beside it "
                                  "what the pass did and both lists as they then stood. The "
                                  "buttons and the slider below step through the search; "
                                  "Home, Left, Space, Right and End do the same.")
                .arg(Replay.Passes())
                .arg(Replay.LastStep());
        });
}

// The replay window at its last step: the route's discs in order.
QImage ReplayRoute() {
    return ReplayPicture([](const TSearchReplay& Replay) { return Replay.LastStep(); },
                         [](const TSearchReplay& Replay) {
                             return QStringLiteral(
                                        "The last step adds the route: the same picture as the "
                                        "main window's, and the route's %1 discs listed in the "
                                        "order they were drawn, each with its label.")
                                 .arg(Replay.Route().size());
                         });
}

// The replay window practising on a small scene, a wall between the start and the end: the passes
// before the first where a waiting point lies farther from the end answered right, then that pass
// asked and answered with the farthest waiting point, and the reason it is wrong.
QImage PractiseWrong(TNumbers& Numbers) {
    TWindow W;
    W.Driver.PlaceStart({90, 150});
    W.Driver.PlaceEnd({270, 150});
    W.Driver.DrawWall({{180, 60}, {180, 270}});
    W.Search();
    TReplayWindow& Replay = W.Replay();
    Replay.PractiseFromStart();
    const TSearchReplay& Search = *Replay.Replay();
    const auto Key = [&Search](TPoint P) { return DistanceKey(P, Search.ptEnd()); };
    for (;;) {
        QTest::keyClick(&Replay, Qt::Key_Right);
        const TPoint Right = *ComingTaken(Search);
        const TPoint Farthest = Search.OpenList().front();
        if (Search.Step() >= 2 && Key(Farthest) > Key(Right)) {
            Replay.AnswerWith(Farthest);
            Numbers.push_back(
                {QStringLiteral("practise.pass"), QString::number(Search.Step() + 1)});
            Numbers.push_back({QStringLiteral("practise.nearer"), QString::number(Key(Right))});
            Numbers.push_back({QStringLiteral("practise.farther"), QString::number(Key(Farthest))});
            break;
        }
        Replay.AnswerWith(Right);
        if (Replay.Practice()->Asking() == TQuestion::Link) {
            Replay.AnswerWith(LinkOf(Search, Right)->Point);
        }
    }
    QApplication::processEvents();
    TPanel P{Replay.grab().toImage().convertToFormat(QImage::Format_RGB32), {}, {}, {}, false};
    return Compose(
        {P}, {{{},
               {},
               QStringLiteral("Practising with Predict on: pass %1 is asked before it is shown, "
                              "the waiting points listed in the order they were found. The "
                              "answer, a waiting point farther from the end, is wrong, and the "
                              "explanation says why; the picture shows nothing of the pass yet.")
                   .arg(Search.Step() + 1)}});
}

int main(int argc, char** argv) {
    // The pictures are the offscreen platform's, at one device pixel per pixel, wherever this runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QApplication App(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: guide_pictures <folder>\n");
        return 2;
    }
    const QDir Folder(QString::fromLocal8Bit(argv[1]));
    TNumbers Numbers;
    const QList<QPair<QString, std::function<QImage()>>> Pictures{
        {QStringLiteral("guide-open-field.png"), OpenField},
        {QStringLiteral("guide-pass-order.png"), PassOrder},
        {QStringLiteral("guide-black-marks.png"), BlackMarks},
        {QStringLiteral("guide-system-colours.png"), [&] { return SystemColours(Numbers); }},
        {QStringLiteral("guide-wall-straight.png"), StraightWall},
        {QStringLiteral("guide-wall-diagonal.png"), DiagonalWall},
        {QStringLiteral("guide-wall-open-corner.png"), OpenCorner},
        {QStringLiteral("guide-gives-up.png"), [&] { return GivesUp(Numbers); }},
        {QStringLiteral("guide-not-shortest.png"), [&] { return NotShortest(Numbers); }},
        {QStringLiteral("guide-compare.png"), [&] { return CompareOnCup(Numbers); }},
        {QStringLiteral("guide-replay-pass.png"), [&] { return ReplayAtPass(Numbers); }},
        {QStringLiteral("guide-replay-route.png"), ReplayRoute},
        {QStringLiteral("guide-practise.png"), [&] { return PractiseWrong(Numbers); }},
    };
    for (const auto& [Name, Draw] : Pictures) {
        if (!Draw().save(Folder.filePath(Name))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(Folder.filePath(Name)));
            return 1;
        }
    }
    for (const auto& [Name, Value] : Numbers) {
        std::printf("%s %s\n", qPrintable(Name), qPrintable(Value));
    }
    return 0;
}

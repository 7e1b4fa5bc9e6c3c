// Draws the pictures of docs/guide.md. Each scene drives the real window on the offscreen platform
// the way a user's clicks do (mode box, presses and drags in the client area, "Search"), grabs
// what the window shows and sets it, pixel for pixel, in a white frame; letters in the frame's
// margins and a legend below explain it, so nothing is ever drawn over the window's own pixels.
//
//     guide_pictures <folder>     writes every guide-*.png into <folder>
#define QTEST_QPA_MOUSE_HANDLING
#include "ReplayWindow.h"
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <cstdio>
#include <memory>

namespace {

// ---------------------------------------------------------------------------------------------
// The window, driven as a user drives it.

enum Mode { StartPointer, EndPointer, Line };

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

    // Picks a mode in the combo box.
    void Choose(Mode M) { Form->ComboBox1.setCurrentIndex(M); }
    // A left click at P in the client area.
    void Click(QPoint P) {
        QTest::mouseClick(Form->viewport(), Qt::LeftButton, {}, P);
        Park();
    }
    // One left-button drag through Points, in "Line" mode.
    void Stroke(const QList<QPoint>& Points) {
        Choose(Line);
        QWidget* Client = Form->viewport();
        QTest::mouseMove(Client, Points.front());
        QTest::mousePress(Client, Qt::LeftButton, {}, Points.front());
        for (const QPoint& P : Points.mid(1)) {
            QTest::mouseMove(Client, P);
        }
        QTest::mouseRelease(Client, Qt::LeftButton, {}, Points.back());
        Park();
    }
    // Places the start disc at P.
    void Start(QPoint P) {
        Choose(StartPointer);
        Click(P);
    }
    // Places the end disc at P.
    void End(QPoint P) {
        Choose(EndPointer);
        Click(P);
    }
    // A click on "Search".
    void Search() {
        QTest::mouseClick(&Form->Button1, Qt::LeftButton);
        Park();
    }
    // What the client area shows within Rect, at its real pixel size.
    QImage Grab(QRect Rect) const {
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

private:
    // The pointer leaves the window, so that no control is drawn as hovered.
    void Park() { QTest::mouseMove(Form->viewport(), {-50, -50}); }

    std::unique_ptr<TForm1> Form = std::make_unique<TForm1>();
};

// The ClosedList index of the record at P.
int Taken(const TForm1& Form, QPoint P) {
    return TPathSearch::iIndexOfPoint(Form.ClosedList, TPoint{P.x(), P.y()});
}

// The points the trace draws red.
QList<QPoint> Route(const TForm1& Form) {
    QList<QPoint> Points;
    for (int i = static_cast<int>(Form.ClosedList.size()) - 1; i > 0;
         i = Form.ClosedList[static_cast<std::size_t>(i)].Parent) {
        const TPathNode& R = Form.ClosedList[static_cast<std::size_t>(i)];
        Points.push_back({R.X, R.Y});
    }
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
};

// A crop of Window around client Rect.
TPanel Panel(const TWindow& Window, QRect Rect, QString Caption = {}) {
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

constexpr int Pad = 12;         // the frame's outer padding
constexpr int SideMargin = 40;  // left of each panel: the row letters
constexpr int TopMargin = 24;   // above each panel: the column letters
constexpr int CaptionLine = 20; // above the column letters, when a panel has a caption
constexpr int MaxWidth = 860;   // the legend wraps within this, or the panels' width if wider
const QColor MarkColour(20, 70, 180);
const QColor FrameColour(128, 128, 128);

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
        PanelsWidth += SideMargin + P.Pixels.width();
        PanelsHeight = std::max(PanelsHeight, P.Pixels.height());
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
        Left += SideMargin + P.Pixels.width();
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
    W.Start(Start);
    W.End(End);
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
    W.Start(Start);
    W.End(End);
    W.Stroke({{210, 360}, {450, 360}, {450, 60}, {210, 60}, {240, 60}});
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
    W.End(End);
    W.Start(Start);
    W.Search();
    // The second search reaches farther right than the first.
    const QRect Crop(60, 60, 390, 270);
    TPanel First =
        Panel(W, Crop.adjusted(0, 0, -60, 0), QStringLiteral("Start placed last, then \"Search\""));
    const int FirstPasses = static_cast<int>(W.Form1().ClosedList.size());
    W.End(SecondEnd);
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
             "began: all %1 passes drew black. Lowering a black brush gives system "
             "colour codes, and these show black for the first 226 passes.")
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
    W.Start(Start);
    W.End(End);
    W.Stroke({{270, 90}, {270, 330}, {270, 300}});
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
    W.Start(Start);
    W.End(End);
    W.Stroke({{180, 60}, {420, 300}, {390, 270}});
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
    W.Start(Start);
    W.End(End);
    W.Stroke({{240, 90}, {420, 90}, {420, 270}, Corner});
    W.Stroke({{240, 90}, Corner});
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

// The end boxed in: the search runs until 160 points wait, mostly outside the window.
QImage GivesUp() {
    TWindow W;
    const QPoint Start(90, 210), End(510, 120);
    W.Start(Start);
    W.End(End);
    W.Stroke({{450, 60}, {570, 60}, {570, 180}, {450, 180}, {450, 60}});
    W.Search();
    TPanel P = Panel(W, QRect({0, 0}, FormLayout::ClientSize));
    const TForm1& F = W.Form1();
    const TPathNode& Last = F.ClosedList.back();
    // Where the route comes into the window.
    QPoint Entry;
    for (const QPoint& R : Route(F)) {
        if (QRect({0, 0}, FormLayout::ClientSize).contains(R)) {
            Entry = R;
            break;
        }
    }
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
                         "160 or more wait). Outside the window nothing is black, so it went on "
                         "there, unseen. Its route is drawn back from the last point it took, at "
                         "%3 outside the window, and comes in here.")
              .arg(F.ClosedList.size())
              .arg(F.OpenList.size())
              .arg(At({Last.X, Last.Y}))}});
}

// The same box with the start placed last: a black brush, lowered, passes through system colours.
QImage SystemColours() {
    TWindow W;
    const QPoint Start(90, 210), End(510, 120);
    W.End(End);
    W.Stroke({{450, 60}, {570, 60}, {570, 180}, {450, 180}, {450, 60}});
    W.Start(Start);
    W.Search();
    const QRect Crop({0, 0}, FormLayout::ClientSize);
    TPanel P = Panel(W, Crop);
    const TForm1& F = W.Form1();
    QList<TEntry> Legend;
    const QStringList Letters{"A", "B", "C"};
    const QList<int> Passes{200, 227, 258};
    for (qsizetype i = 0; i < Passes.size(); ++i) {
        const QPoint Square = SquareOfPass(F, Passes[i], Crop);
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
                                     "1 to 226 are black, the next 31 passes show the system "
                                     "colours 30 down to 0, then black again.")});
    return Compose({P}, Legend);
}

// A cup in the way: the nearest-first order walks into it and back out.
QImage NotShortest() {
    TWindow W;
    const QPoint Start(90, 210), End(480, 210);
    W.Start(Start);
    W.End(End);
    W.Stroke({{210, 330}, {330, 330}, {330, 90}, {210, 90}, {240, 90}});
    W.Search();
    TPanel P = Panel(W, QRect(30, 0, 470, 408));
    const TForm1& F = W.Form1();
    P.Marks = {{"A", Start}, {"B", End}};
    return Compose({P}, {{"A-B",
                          {},
                          QStringLiteral("From A to B the route found takes %1 steps (one per red "
                                         "disc): it goes into the cup, fills it and comes back "
                                         "out round its rim.")
                              .arg(Route(F).size())}});
}

} // namespace

// The replay window as the guide and the README show it: a search round a wall, at one pass.
QImage ReplayAtPass() {
    TWindow W;
    W.Start({90, 210});
    W.End({450, 210});
    W.Stroke({{270, 90}, {270, 330}});
    W.Search();
    TReplayWindow& Replay = W.Replay();
    Replay.ShowStep(9);
    QApplication::processEvents();
    TPanel P{Replay.grab().toImage().convertToFormat(QImage::Format_RGB32), {}, {}, {}};
    const QList<TEntry> Legend{
        {{},
         {},
         QStringLiteral("Pass 9 of %1: the picture as the search left it after nine passes, the "
                        "point the pass took outlined; beside it what the pass did and both "
                        "lists as they then stood. The buttons and the slider below step through "
                        "the search; Home, Left, Space, Right and End do the same.")
             .arg(Replay.Replay()->Passes())},
    };
    return Compose({P}, Legend);
}

// The replay window at its last step: the route's discs in order.
QImage ReplayRoute() {
    TWindow W;
    W.Start({90, 210});
    W.End({450, 210});
    W.Stroke({{270, 90}, {270, 330}});
    W.Search();
    TReplayWindow& Replay = W.Replay();
    Replay.ShowStep(Replay.Replay()->LastStep());
    QApplication::processEvents();
    TPanel P{Replay.grab().toImage().convertToFormat(QImage::Format_RGB32), {}, {}, {}};
    const QList<TEntry> Legend{
        {{},
         {},
         QStringLiteral("The last step adds the route: the same picture as the main window's, "
                        "and the route's %1 discs listed in the order they were drawn, each with "
                        "its label.")
             .arg(Replay.Replay()->Route().size())},
    };
    return Compose({P}, Legend);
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
    const QList<QPair<QString, QImage (*)()>> Pictures{
        {QStringLiteral("guide-open-field.png"), OpenField},
        {QStringLiteral("guide-pass-order.png"), PassOrder},
        {QStringLiteral("guide-black-marks.png"), BlackMarks},
        {QStringLiteral("guide-system-colours.png"), SystemColours},
        {QStringLiteral("guide-wall-straight.png"), StraightWall},
        {QStringLiteral("guide-wall-diagonal.png"), DiagonalWall},
        {QStringLiteral("guide-wall-open-corner.png"), OpenCorner},
        {QStringLiteral("guide-gives-up.png"), GivesUp},
        {QStringLiteral("guide-not-shortest.png"), NotShortest},
        {QStringLiteral("guide-replay-pass.png"), ReplayAtPass},
        {QStringLiteral("guide-replay-route.png"), ReplayRoute},
    };
    for (const auto& [Name, Draw] : Pictures) {
        if (!Draw().save(Folder.filePath(Name))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(Folder.filePath(Name)));
            return 1;
        }
    }
    return 0;
}

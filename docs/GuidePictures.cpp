// Draws the pictures of docs/guide.md. Each scene drives the real window on the offscreen platform
// the way a user's clicks do (mode box, presses and drags in the client area, "Search"), grabs
// what the window shows and sets it, pixel for pixel, in a white frame; letters in the frame's
// margins and a legend below explain it, so nothing is ever drawn over the window's own pixels.
//
//     guide_pictures <folder>     writes every guide-*.png into <folder>
#define QTEST_QPA_MOUSE_HANDLING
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
    void Start(QPoint P) {
        Choose(StartPointer);
        Click(P);
    }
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

private:
    // The pointer leaves the window, so that no control is drawn as hovered.
    void Park() { QTest::mouseMove(Form->viewport(), {-50, -50}); }

    std::unique_ptr<TForm1> Form = std::make_unique<TForm1>();
};

// The ClosedList index of the record at P.
int Taken(const TForm1& Form, QPoint P) {
    return TPathSearch::iIndexOfPoint(Form.ClosedList, TPoint{P.x(), P.y()});
}

// The discs of the route as the trace draws them, from the last point taken back to the one next
// to the start.
int RouteLength(const TForm1& Form) {
    int Discs = 0;
    for (int i = static_cast<int>(Form.ClosedList.size()) - 1; i > 0;
         i = Form.ClosedList[static_cast<std::size_t>(i)].Parent) {
        ++Discs;
    }
    return Discs;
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
    return From.Pixels.copy(QRect(At - From.Origin - QPoint(16, 16), QSize(33, 33)));
}

// One line of the legend: a letter (or none), copies of window pixels, and the words.
struct TEntry {
    QString Letter;
    QList<QImage> Swatches;
    QString Text;
};

constexpr int Pad = 12;         // the frame's outer padding
constexpr int SideMargin = 26;  // left of each panel: the row letters
constexpr int TopMargin = 24;   // above each panel: the column letters
constexpr int CaptionLine = 20; // above the column letters, when a panel has a caption
constexpr int MaxWidth = 860;   // the legend wraps within this, or the panels' width if wider
const QColor MarkColour(20, 70, 180);
const QColor FrameColour(128, 128, 128);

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
    const int LetterWidth = 28;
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

    const QPoint Found(90, 270), NextToStart(150, 210), Route(210, 150);
    const int FoundNumber = 6;
    const TPathNode& R = F.ClosedList[static_cast<std::size_t>(Taken(F, Route))];
    const TPathNode& Next = F.ClosedList[static_cast<std::size_t>(R.Parent)];
    Before.Marks = {{"A", Start}, {"B", End}};
    After.Marks = {{"A", Start}, {"B", End}, {"C", Found}, {"D", NextToStart}, {"E", Route}};
    const QList<TEntry> Legend{
        {"A",
         {Swatch(Before, Start), Swatch(After, Start)},
         QStringLiteral("The start: a black disc, placed in \"Start Pointer\" mode. The search takes "
                        "it first, so after the search it holds the first square.")},
        {"B",
         {Swatch(Before, End), Swatch(After, End)},
         QStringLiteral("The end: a yellow disc, placed in \"End Pointer\" mode. The search stops "
                        "when it takes the end, and the last red disc of the route covers it.")},
        {"C",
         {Swatch(After, Found)},
         QStringLiteral("A found point: a disc numbered 1, 2, 3, ... in the order the search found "
                        "the points; this one was the %1th. Every point the search takes gets a "
                        "small square (the start's is in A); on the route the red discs cover them.")
             .arg(FoundNumber)},
        {"D",
         {Swatch(After, NextToStart)},
         QStringLiteral("The route, in red, from the end back toward the start. Each red disc names "
                        "the next disc toward the start by its place in the order the points were "
                        "taken, counting the start as 0: this disc, next to the start, says %1.")
             .arg(F.ClosedList[static_cast<std::size_t>(Taken(F, NextToStart))].Parent)},
        {"E",
         {Swatch(After, Route)},
         QStringLiteral("This one says %1: the next disc toward the start, at %2, was point number "
                        "%1 taken. The route has %3 red discs; the start itself is never drawn red.")
             .arg(R.Parent)
             .arg(At({Next.X, Next.Y}))
             .arg(RouteLength(F))},
    };
    return Compose({Before, After}, Legend);
}

} // namespace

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
    };
    for (const auto& [Name, Draw] : Pictures) {
        if (!Draw().save(Folder.filePath(Name))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(Folder.filePath(Name)));
            return 1;
        }
    }
    return 0;
}

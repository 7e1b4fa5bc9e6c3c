#include "WorksheetPages.h"

#include "GridSteps.h"
#include "StepText.h"
#include "SystemColors.h"
#include "WorksheetWords.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The page's blank edge, 15 mm, in points.
constexpr double PageMargin = 15.0 * 72.0 / 25.4;
// The texts above the picture on page one, in points; fixed, so that the picture sits where
// SceneRect says on both copies.
constexpr double HeaderHeight = 140.0;
// Room for the coordinates beside the picture: the X labels above and below, the Y labels left
// and right, each with its tick.
constexpr double XLabelRoom = 16.0;
constexpr double YLabelRoom = 30.0;
constexpr double TickLength = 3.0;
// Text sizes in points.
constexpr double TitleSize = 15.0;
constexpr double TextSize = 9.0;
constexpr double LabelSize = 7.0;
// The table: each column's share of the width, and a students' row, room for three written lines.
constexpr std::array<double, 4> ColumnShares{0.08, 0.2, 0.22, 0.5};
constexpr double BlankRowHeight = 54.0;
constexpr double CellPadding = 4.0;
// The resolution the picture's pixels are enlarged for, in dots an inch, and at most how many
// times.
constexpr double PrintDpi = 300.0;
constexpr int MostEnlarged = 8;
// The markers' rings, in pixels of the picture round their points, and their colours.
constexpr double RingRadius = 21.0;
const QColor StartColour(0, 130, 0);
const QColor EndColour(0, 70, 220);

QFont TextFont(double Points, bool bBold = false) {
    QFont Font;
    Font.setStyleHint(QFont::SansSerif);
    Font.setPointSizeF(Points);
    Font.setBold(bBold);
    // Unshaped, so that no ligature joins "fi" into one glyph for whoever searches or copies the
    // text.
    Font.setStyleStrategy(QFont::PreferNoShaping);
    return Font;
}

// The smallest step of grid lines between labels, 1, 2, 5, 10, 20, ..., that leaves Room points
// for each label when grid lines lie Pitch points apart.
int LabelStep(double Pitch, double Room) {
    for (int Step = 1;; Step *= 10) {
        for (const int k : {1, 2, 5}) {
            if (Pitch * Step * k >= Room) {
                return Step * k;
            }
        }
    }
}

// Whether canvas coordinate C is a grid line that carries a label at Step.
bool Labelled(int C, int Step) {
    return C % GridPitch == 0 && (C / GridPitch) % Step == 0;
}

// The first grid line at or after canvas coordinate C.
int FirstGridLine(int C) {
    const int Below = C - ((C % GridPitch) + GridPitch) % GridPitch;
    return Below < C ? Below + GridPitch : Below;
}

class TPagePainter {
public:
    TPagePainter(QPdfWriter& Writer, const TWorksheetFacts& Facts, TWorksheetCopy Copy)
        : Writer(Writer)
        , Facts(Facts)
        , Copy(Copy)
        , Page(Writer.pageLayout().fullRectPoints().size()) {}

    bool Paint() {
        if (!Painter.begin(&Writer)) {
            return false;
        }
        Painter.setRenderHint(QPainter::LosslessImageRendering);
        Painter.setRenderHint(QPainter::Antialiasing);
        PaintHeader();
        PaintScene();
        PaintTable();
        return Painter.end();
    }

private:
    long long Passes() const { return static_cast<long long>(Facts.Rows.size()); }
    double Width() const { return Page.width() - 2 * PageMargin; }
    // The picture this copy shows.
    const QImage& Shown() const {
        return Copy == TWorksheetCopy::Students ? Facts.Before : Facts.After;
    }

    // The centre of canvas pixel P on the page, the part shown drawn in Target at Scale points a
    // pixel.
    QPointF OnPage(TPoint P, const QRectF& Target, double Scale) const {
        return Target.topLeft() +
               QPointF(P.X - Facts.Crop.left() + 0.5, P.Y - Facts.Crop.top() + 0.5) * Scale;
    }

    // Text in Rect with Font, wrapped; returns the height it took.
    double Text(const QRectF& Rect, const QFont& Font, const QString& Said) {
        Painter.setFont(Font);
        QRectF Taken;
        Painter.drawText(Rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Said, &Taken);
        return Taken.height();
    }

    void PaintHeader() {
        Painter.setPen(Qt::black);
        double Y = PageMargin;
        const bool bSheet = Copy == TWorksheetCopy::Students;
        Y += Text({PageMargin, Y, Width(), HeaderHeight}, TextFont(TitleSize, true),
                  bSheet ? SheetTitle(Passes()) : KeyTitle(Passes())) +
             6.0;
        const QFont Font = TextFont(TextSize);
        QStringList Lines{
            MarkersText(Facts.Start, Facts.End, Facts.Crop.contains(Facts.End.X, Facts.End.Y)),
            EdgesText()};
        Lines << (bSheet ? RulesText() : KeyPictureText(Passes(), Facts.Stop));
        for (const QString& Line : Lines) {
            Y += Text({PageMargin, Y, Width(), PageMargin + HeaderHeight - Y}, Font, Line) + 3.0;
        }
    }

    void PaintScene() {
        // A search always runs its first pass; without one there is no part to show.
        if (Facts.Crop.isEmpty()) {
            return;
        }
        const QRectF Target = SceneRect(Page, Facts.Crop.size());
        const double Scale = Target.width() / Facts.Crop.width();
        const QImage& Picture = Shown();
        // Each pixel is a square of its colour, enlarged here at the printer's resolution: a
        // viewer or printer left to scale it smooths a one-pixel wall into grey.
        const int Factor =
            std::clamp(static_cast<int>(std::ceil(Scale * PrintDpi / 72.0)), 1, MostEnlarged);
        Painter.drawImage(Target, Factor == 1 ? Picture
                                              : Picture.scaled(Picture.size() * Factor,
                                                               Qt::IgnoreAspectRatio,
                                                               Qt::FastTransformation));
        Painter.setPen(QPen(Qt::gray, 0.5));
        Painter.setBrush(Qt::NoBrush);
        Painter.drawRect(Target);
        const QFont Font = TextFont(LabelSize);
        Painter.setFont(Font);
        const QFontMetricsF Metrics(Font, &Writer);
        const QString Widest = QStringLiteral("-%1").arg(
            std::max(std::abs(Facts.Crop.left()), std::abs(Facts.Crop.right())));
        const int XStep = LabelStep(GridPitch * Scale, Metrics.horizontalAdvance(Widest) + 4.0);
        const int YStep = LabelStep(GridPitch * Scale, Metrics.height() + 2.0);
        Painter.setPen(QPen(Qt::black, 0.5));
        for (int X = FirstGridLine(Facts.Crop.left()); X <= Facts.Crop.right(); X += GridPitch) {
            const double At = OnPage({X, Facts.Crop.top()}, Target, Scale).x();
            Painter.drawLine(QPointF(At, Target.top() - TickLength), QPointF(At, Target.top()));
            Painter.drawLine(QPointF(At, Target.bottom()),
                             QPointF(At, Target.bottom() + TickLength));
            if (Labelled(X, XStep)) {
                const QString Label = QString::number(X);
                const QRectF Box(At - 30.0, 0.0, 60.0, Metrics.height());
                Painter.drawText(Box.translated(0, Target.top() - TickLength - Metrics.height()),
                                 Qt::AlignHCenter | Qt::AlignBottom, Label);
                Painter.drawText(Box.translated(0, Target.bottom() + TickLength),
                                 Qt::AlignHCenter | Qt::AlignTop, Label);
            }
        }
        for (int Y = FirstGridLine(Facts.Crop.top()); Y <= Facts.Crop.bottom(); Y += GridPitch) {
            const double At = OnPage({Facts.Crop.left(), Y}, Target, Scale).y();
            Painter.drawLine(QPointF(Target.left() - TickLength, At), QPointF(Target.left(), At));
            Painter.drawLine(QPointF(Target.right(), At), QPointF(Target.right() + TickLength, At));
            if (Labelled(Y, YStep)) {
                const QString Label = QString::number(Y);
                const double Room = YLabelRoom - TickLength - 1.0;
                const QRectF Box(0.0, At - Metrics.height() / 2, Room, Metrics.height());
                Painter.drawText(Box.translated(Target.left() - TickLength - 1.0 - Room, 0),
                                 Qt::AlignRight | Qt::AlignVCenter, Label);
                Painter.drawText(Box.translated(Target.right() + TickLength + 1.0, 0),
                                 Qt::AlignLeft | Qt::AlignVCenter, Label);
            }
        }
        Mark(Facts.Start, StartLabel(), StartColour, Target, Scale);
        Mark(Facts.End, EndLabel(), EndColour, Target, Scale);
    }

    // A ring round marker P, when P lies in the part shown, with its label beside it on the
    // first side (above, below, right, left) where it hides nothing but the field's colour and
    // the white beyond the drawing field; the texts above name the rings' colours in any case.
    void Mark(TPoint P, const QString& Label, const QColor& Colour, const QRectF& Target,
              double Scale) {
        if (!Facts.Crop.contains(P.X, P.Y)) {
            return;
        }
        const QPointF Centre = OnPage(P, Target, Scale);
        const double Radius = RingRadius * Scale;
        Painter.setPen(QPen(Colour, 1.2));
        Painter.setBrush(Qt::NoBrush);
        Painter.drawEllipse(Centre, Radius, Radius);
        const QFont Font = TextFont(LabelSize + 1.0, true);
        Painter.setFont(Font);
        const QFontMetricsF Metrics(Font, &Writer);
        const QSizeF Size(Metrics.horizontalAdvance(Label) + 4.0, Metrics.height());
        const double Gap = Radius + 1.0;
        const std::array<QPointF, 4> Corners{
            QPointF(Centre.x() - Size.width() / 2, Centre.y() - Gap - Size.height()),
            QPointF(Centre.x() - Size.width() / 2, Centre.y() + Gap),
            QPointF(Centre.x() + Gap, Centre.y() - Size.height() / 2),
            QPointF(Centre.x() - Gap - Size.width(), Centre.y() - Size.height() / 2)};
        for (const QPointF& Corner : Corners) {
            const QRectF Box(Corner, Size);
            if (Target.contains(Box) && HidesNothing(Box, Target, Scale)) {
                Painter.setPen(Colour);
                Painter.drawText(Box, Qt::AlignCenter, Label);
                return;
            }
        }
    }

    // Whether the shown picture holds only the field's colour and white under Box on the page.
    bool HidesNothing(const QRectF& Box, const QRectF& Target, double Scale) const {
        const QImage& Picture = Shown();
        const QRect Under =
            QRectF((Box.topLeft() - Target.topLeft()) / Scale, Box.size() / Scale).toAlignedRect() &
            Picture.rect();
        const QRgb Field = ShownColor(clBtnFace) | 0xFF000000;
        for (int Y = Under.top(); Y <= Under.bottom(); ++Y) {
            for (int X = Under.left(); X <= Under.right(); ++X) {
                const QRgb Pixel = Picture.pixel(X, Y) | 0xFF000000;
                if (Pixel != Field && Pixel != qRgb(255, 255, 255)) {
                    return false;
                }
            }
        }
        return true;
    }

    // The cells of one row, left to right: the students' copy gives only the pass.
    QStringList Cells(const TWorksheetRow& Row) const {
        const QString Pass = QString::number(Row.Pass);
        if (Copy == TWorksheetCopy::Students) {
            return {Pass, {}, {}, {}};
        }
        QStringList New;
        for (const TNewPoint& Point : Row.NewPoints) {
            New << NewPointText(Point);
        }
        if (New.isEmpty()) {
            New << NoNewPointText(Row.bTookEnd);
        }
        return {Pass, PointText(Row.Taken), LinkText(Row.LinksTo), New.join(QLatin1Char('\n'))};
    }

    // The column rectangles of a row from Top, Height high.
    std::array<QRectF, 4> Columns(double Top, double Height) const {
        std::array<QRectF, 4> Rects;
        double Left = PageMargin;
        for (std::size_t c = 0; c < Rects.size(); ++c) {
            Rects[c] = QRectF(Left, Top, Width() * ColumnShares[c], Height);
            Left += Rects[c].width();
        }
        return Rects;
    }

    // One row of cells from Top: its height is the tallest cell's or, with blank cells, room to
    // write; returns it.
    double Row(double Top, const QStringList& Texts, const QFont& Font, const QColor& Fill,
               double Least) {
        Painter.setFont(Font);
        const int Flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        double Height = Least;
        const std::array<QRectF, 4> Wide = Columns(Top, 1e4);
        for (std::size_t c = 0; c < Wide.size(); ++c) {
            const QRectF Inside = Wide[c].adjusted(CellPadding, CellPadding, -CellPadding, 0);
            Height = std::max(Height, Painter.boundingRect(Inside, Flags, Texts[int(c)]).height() +
                                          2 * CellPadding);
        }
        if (Top + Height > Page.height() - PageMargin) {
            return -1.0;
        }
        const std::array<QRectF, 4> Rects = Columns(Top, Height);
        Painter.setPen(QPen(Qt::black, 0.5));
        for (std::size_t c = 0; c < Rects.size(); ++c) {
            Painter.fillRect(Rects[c], Fill);
            Painter.drawRect(Rects[c]);
            Painter.drawText(
                Rects[c].adjusted(CellPadding, CellPadding, -CellPadding, -CellPadding), Flags,
                Texts[int(c)]);
        }
        return Height;
    }

    // A new page with the title and the headings; the top of its first row.
    double TablePage() {
        Writer.newPage();
        double Y = PageMargin;
        Painter.setPen(Qt::black);
        Y += Text({PageMargin, Y, Width(), 40.0}, TextFont(TextSize + 2, true),
                  Copy == TWorksheetCopy::Students ? SheetTitle(Passes()) : KeyTitle(Passes())) +
             6.0;
        return Y + Row(Y, TableHeadings(), TextFont(TextSize, true), QColor(230, 230, 230), 0.0);
    }

    void PaintTable() {
        const QFont Font = TextFont(TextSize);
        const double Least = Copy == TWorksheetCopy::Students ? BlankRowHeight : 0.0;
        double Y = TablePage();
        for (const TWorksheetRow& Each : Facts.Rows) {
            double Height = Row(Y, Cells(Each), Font, Qt::white, Least);
            if (Height < 0) {
                Y = TablePage();
                // A row taller than a page is left cut off rather than lost.
                Height = std::max(Row(Y, Cells(Each), Font, Qt::white, Least), 0.0);
            }
            Y += Height;
        }
    }

    QPdfWriter& Writer;
    const TWorksheetFacts& Facts;
    TWorksheetCopy Copy = TWorksheetCopy::Students;
    QSizeF Page;
    QPainter Painter;
};

} // namespace

QRectF SceneRect(QSizeF PagePoints, QSize Crop) {
    const QRectF Room(PageMargin + YLabelRoom, PageMargin + HeaderHeight + XLabelRoom,
                      PagePoints.width() - 2 * (PageMargin + YLabelRoom),
                      PagePoints.height() - 2 * PageMargin - HeaderHeight - 2 * XLabelRoom);
    const double Scale = std::min(Room.width() / Crop.width(), Room.height() / Crop.height());
    // In whole points: the PDF engine places an image at whole units of its resolution.
    const QSizeF Size(std::floor(Crop.width() * Scale), std::floor(Crop.height() * Scale));
    return QRectF(std::round(Room.left() + (Room.width() - Size.width()) / 2),
                  std::round(Room.top()), Size.width(), Size.height());
}

bool PaintWorksheet(QPdfWriter& Writer, const TWorksheetFacts& Facts, TWorksheetCopy Copy) {
    return TPagePainter(Writer, Facts, Copy).Paint();
}

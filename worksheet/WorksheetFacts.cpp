/*
 * Walks a search replay through its first passes to collect a row for each, then cuts the same
 * part out of the picture as it stood before the first pass and after the last. The walk also
 * gathers the bounds of the taken points, which fix that part. Each Seek moves the caller's own
 * replay, so its step is noted first and restored last.
 */
#include "WorksheetFacts.h"

#include "GridSteps.h"
#include "SearchReplay.h"

#include <QPainter>
#include <algorithm>
#include <climits>

namespace {

// Beyond the taken points: their neighbours, the neighbours' neighbours, and half a step more so
// that the outermost discs (half a step across) show whole.
constexpr int Reach = 2 * GridPitch + GridPitch / 2;

// Replay's picture as it stands, over Crop in canvas coordinates; white outside the drawing field.
QImage CroppedPicture(const TSearchReplay& Replay, QRect Crop) {
    QImage Part(Crop.size(), QImage::Format_RGB32);
    Part.fill(Qt::white);
    // Adding Scroll turns canvas coordinates into picture ones: with Scroll.x -100, a crop from x
    // 150 starts at picture x 50 and lands at 50 + 100 - 150 = 0 in Part.
    const QPoint Scroll = Replay.PictureOf({0, 0});
    const QRect Shown = Replay.WindowPart() & Crop.translated(Scroll);
    if (!Shown.isEmpty()) {
        QPainter Painter(&Part);
        Painter.setCompositionMode(QPainter::CompositionMode_Source);
        Painter.drawImage(Shown.topLeft() - Scroll - Crop.topLeft(), Replay.Picture(), Shown);
    }
    return Part;
}

} // namespace

TWorksheetFacts WorksheetFacts(TSearchReplay& Replay, int Passes) {
    const long long Stood = Replay.Step();
    // 0 passes asked for become 1; 20 asked of a 12-pass search become 12.
    const long long Rows = std::min<long long>(std::max(Passes, 1), Replay.Passes());
    TWorksheetFacts Facts;
    Facts.Start = Replay.ptStart();
    Facts.End = Replay.ptEnd();
    if (Rows == Replay.Passes()) {
        Facts.Stop = Replay.Stop();
    }
    // Counts on across passes: two finds in pass 1 make pass 2's first number 3.
    int Found = 0;
    TPoint Low{INT_MAX, INT_MAX};
    TPoint High{INT_MIN, INT_MIN};
    for (long long k = 1; k <= Rows; ++k) {
        Replay.Seek(k);
        const std::vector<TPathNode>& Closed = Replay.ClosedList();
        const TPathNode& Node = Closed.back();
        TWorksheetRow Row;
        Row.Pass = k;
        Row.Taken = {Node.X, Node.Y};
        if (Node.Parent >= 0) {
            const TPathNode& Parent = Closed[static_cast<std::size_t>(Node.Parent)];
            Row.LinksTo = TPoint{Parent.X, Parent.Y};
        }
        Row.bTookEnd = Replay.Pass().Neighbours.empty();
        for (const TNeighbourTest& Test : Replay.Pass().Neighbours) {
            if (Test.PlacedAt >= 0) {
                Row.NewPoints.push_back({Test.Point, ++Found, Test.PlacedAt});
            }
        }
        Low = {std::min(Low.X, Node.X), std::min(Low.Y, Node.Y)};
        High = {std::max(High.X, Node.X), std::max(High.Y, Node.Y)};
        Facts.Rows.push_back(std::move(Row));
    }
    // Without rows, Low and High still hold the int limits, and widening them by Reach would
    // overflow.
    if (!Facts.Rows.empty()) {
        Facts.Crop =
            QRect(QPoint(Low.X - Reach, Low.Y - Reach), QPoint(High.X + Reach, High.Y + Reach));
        Replay.Seek(0);
        Facts.Before = CroppedPicture(Replay, Facts.Crop);
        Replay.Seek(Rows);
        Facts.After = CroppedPicture(Replay, Facts.Crop);
    }
    Replay.Seek(Stood);
    return Facts;
}

#include "Maze.h"

#include "FormLayout.h"
#include "FreshPicture.h"
#include "Marks.h"

#include <vector>

namespace {

// Strokes each run of wall points along the rows (or, bDown, the columns) as a drag from its
// first point to its last and one grid point back: a stroke leaves its last point out, the step
// back paints it. Every wall point lies on such a run, as each is joined side to side to another.
void StrokeRuns(const TMazeLayout& Maze, TCanvas& Canvas, bool bDown) {
    const int Lines = bDown ? Maze.Columns : Maze.Rows;
    const int Length = bDown ? Maze.Rows : Maze.Columns;
    const auto GridPoint = [bDown](int Along, int Line) {
        return bDown ? TPoint{30 * Line, 30 * Along} : TPoint{30 * Along, 30 * Line};
    };
    const auto bWall = [&Maze, &GridPoint](int Along, int Line) {
        const TPoint P = GridPoint(Along, Line);
        return Maze.At(P.X / 30, P.Y / 30) == TMazePoint::Wall;
    };
    for (int Line = 0; Line < Lines; ++Line) {
        for (int First = 0; First < Length;) {
            int Past = First;
            while (Past < Length && bWall(Past, Line)) {
                ++Past;
            }
            if (Past - First >= 2) {
                const TPoint From = GridPoint(First, Line);
                const TPoint To = GridPoint(Past - 1, Line);
                const TPoint Back = GridPoint(Past - 2, Line);
                Canvas.MoveTo(From.X, From.Y);
                Canvas.LineTo(To.X, To.Y);
                Canvas.LineTo(Back.X, Back.Y);
            }
            First = Past + 1;
        }
    }
}

} // namespace

std::optional<TMaze> MakeMaze(QSize ClientSize, QPoint ScrollOffset, std::uint32_t Seed) {
    std::vector<QRect> Reserved;
    for (const QRect& Rect :
         {FreshLabel1Rect(), FormLayout::ComboBox1Rect, FormLayout::Button1Rect}) {
        Reserved.push_back(Rect.translated(-ScrollOffset));
    }
    TMazeLayout Layout = LayOutMaze(ClientSize, Reserved, Seed);
    if (Layout.bEmpty()) {
        return std::nullopt;
    }
    TMaze Maze{FreshPicture(ClientSize, ScrollOffset), {}, std::move(Layout)};
    StrokeRuns(Maze.Layout, Maze.Picture, false);
    StrokeRuns(Maze.Layout, Maze.Picture, true);
    Maze.Fields.ptStart =
        PlaceMarker(Maze.Picture, Maze.Layout.Start.X, Maze.Layout.Start.Y, clBlack);
    Maze.Fields.ptEnd = PlaceMarker(Maze.Picture, Maze.Layout.End.X, Maze.Layout.End.Y, clYellow);
    Maze.Fields.Brush = Maze.Picture.Brush.Color;
    return Maze;
}

QString MazeSeedNote(std::uint32_t Seed, QSize ClientSize, QPoint ScrollOffset) {
    const QString Made = QStringLiteral("The last maze Ctrl+M drew has seed %1, at a window size "
                                        "of %2 x %3")
                             .arg(Seed)
                             .arg(ClientSize.width())
                             .arg(ClientSize.height());
    if (!ScrollOffset.isNull()) {
        return Made +
               QStringLiteral(", scrolled to %1, %2.").arg(ScrollOffset.x()).arg(ScrollOffset.y());
    }
    return Made + QStringLiteral(": gridpath --maze %1x%2 --seed %3 -o FILE makes it again.")
                      .arg(ClientSize.width())
                      .arg(ClientSize.height())
                      .arg(Seed);
}

/*
 * Replays one recorded search click by running the search again on a picture set back to the
 * click's start. The constructor runs the click through once, and that run fills the segments,
 * found labels, route discs and end state that the other methods read. A move forward runs more
 * passes, a move back restores drawn-over tiles and reruns part of a segment, and the last step
 * comes from saved tiles. Work, Search, Facts and CurrentStep describe one step between them and
 * have to change together.
 */
#include "SearchReplay.h"

#include "BlockedGrid.h"

#include <algorithm>

namespace {

// The found points' order: by X, then by Y.
bool bSortsBefore(TPoint A, TPoint B) {
    return A.X != B.X ? A.X < B.X : A.Y < B.Y;
}

} // namespace

TSearchReplay::TSearchReplay(TClickRecord Record)
    : Work(std::move(Record.After))
    , Before(std::move(Record.Changed))
    , StartBrush(Record.Brush)
    , Start(Record.ptStart)
    , End(Record.ptEnd)
    , PassCount(Record.Passes)
    , Stopped(Record.Stop) {
    Search.ptStart = Start;
    Search.ptEnd = End;
    // Search keeps a pointer to a member and Watcher refers back to this object, so a replay has
    // to stay at the address where it was made.
    Search.Observer = &Watcher;
    // Work still holds the click's finished picture here. Its tiles and brush must be saved before
    // RunThrough, which begins by rewinding them.
    Work.SaveTiles(*Before, Ending.Tiles);
    Ending.Brush = Work.Brush.Color;
    RunThrough();
    Rewind();
}

void TSearchReplay::Rewind() {
    Work.PutBack(*Before);
    Work.Brush.Color = StartBrush;
    Search.BeginPasses();
    CurrentStep = 0;
    Facts = {};
}

QImage TSearchReplay::StepZeroPicture() const {
    TRasterCanvas StepZero = Work;
    StepZero.PutBack(*Before); // as Rewind does
    return StepZero.Picture();
}

void TSearchReplay::RunThrough() {
    Rewind();
    bRunningThrough = true;
    Untouched.assign(Before->TileGrid().Count(), 0);
    for (std::size_t Tile = 0; Tile < Untouched.size(); ++Tile) {
        Untouched[Tile] = Before->Holds(Tile) ? 1 : 0;
    }
    // Rounds up: 600 passes give (600 + 255) / 256 = 3 segments, of 256, 256 and 88 passes, and 0
    // passes give none. The vector takes its full size before the loop because Work is handed a
    // pointer into each element.
    Segments.resize(static_cast<std::size_t>((PassCount + SegmentPasses - 1) / SegmentPasses));
    for (TSegment& Segment : Segments) {
        Segment.State = Search.PassState();
        Segment.Brush = Work.Brush.Color;
        // A tile no earlier segment drew on is as it was at step 0: the click kept it already.
        Segment.Before.BeginOver(*Before, Untouched);
        Work.ContinueChangedTiles(&Segment.Before);
        const long long Run = std::min(PassCount - CurrentStep, SegmentPasses);
        Search.RunPasses(Run);
        CurrentStep += Run;
    }
    bRunningThrough = false;
    // Each label is stored with its point, so sorting loses no finding order. FoundLabel's binary
    // search needs exactly this order.
    std::sort(Found.begin(), Found.end(),
              [](const TFound& A, const TFound& B) { return bSortsBefore(A.Point, B.Point); });
    Ending.Facts = Facts;
    BrushBeforeRoute = Work.Brush.Color;
    // The route's pre-images go into a set of their own, not the last segment's, so that
    // LeaveRoute can undo the route alone.
    Work.KeepChangedTiles(&RouteBefore);
    Search.Button2Click(nullptr);
    Work.KeepChangedTiles(nullptr);
    Ending.State = Search.PassState();
    Ending.Closed = Search.ClosedList;
}

void TSearchReplay::BackTo(std::size_t Index) {
    // Puts segments back newest first, so that a tile drawn on in several ends with its oldest
    // image. From step 600 to Index 1, i starts at 599 / 256 + 1 = 3, segments 2 and 1 are put
    // back, and CurrentStep becomes 256. The route must be gone already: with 512 passes, step 513
    // would give segment 2, which does not exist.
    for (auto i = static_cast<std::size_t>((CurrentStep - 1) / SegmentPasses) + 1; i-- > Index;) {
        Work.PutBack(Segments[i].Before);
    }
    Search.RestorePassState(Segments[Index].State);
    Work.Brush.Color = Segments[Index].Brush;
    CurrentStep = static_cast<long long>(Index) * SegmentPasses;
    Facts = {};
}

void TSearchReplay::LeaveRoute() {
    Work.PutBack(RouteBefore);
    Work.Brush.Color = BrushBeforeRoute;
    // The route draws and changes no list: the search stands where its last pass left it.
    CurrentStep = PassCount;
}

void TSearchReplay::ShowRoute() {
    Work.PutBack(Ending.Tiles);
    Work.Brush.Color = Ending.Brush;
    // At an earlier step the list lacks the nodes of later passes, so the whole list kept by
    // RunThrough is put in.
    Search.ClosedList = Ending.Closed;
    Search.RestorePassState(Ending.State);
    Facts = Ending.Facts;
    CurrentStep = LastStep();
}

void TSearchReplay::Seek(long long Step) {
    Step = std::clamp<long long>(Step, 0, LastStep());
    if (Step == CurrentStep) {
        return;
    }
    if (Step == LastStep()) {
        ShowRoute();
        return;
    }
    if (Step < CurrentStep) {
        // Back to the segment holding pass Step, so that the pass runs again and is recorded;
        // into the first by putting back the click's own pre-images, which hold the route's
        // tiles too.
        const auto Index = static_cast<std::size_t>(std::max(0LL, Step - 1) / SegmentPasses);
        if (CurrentStep == LastStep() && (Index > 0 || Step == PassCount)) {
            LeaveRoute();
        }
        if (Step < CurrentStep) {
            if (Index == 0) {
                Rewind();
            } else {
                BackTo(Index);
            }
        }
    }
    // Runs nothing when LeaveRoute alone reached Step; Facts then still holds the last pass, as
    // ShowRoute set it.
    Search.RunPasses(Step - CurrentStep);
    CurrentStep = Step;
}

QRect TSearchReplay::WindowPart() const {
    return QRect(Work.ScrollOffset(), Work.ClientSize()) & Work.Picture().rect();
}

std::vector<TPoint> TSearchReplay::Listed() const {
    // Reads the end of the search, not the current step, so the result is the same at every step.
    // Points may repeat, which does not matter to a bounding box or an any-of test.
    std::vector<TPoint> Points = Ending.State.OpenList;
    for (const TPathNode& N : Ending.Closed) {
        Points.push_back({N.X, N.Y});
    }
    Points.push_back(Start);
    Points.push_back(End);
    return Points;
}

QRect TSearchReplay::ListedPart() const {
    const TBlockedGrid::TBox Box =
        TBlockedGrid::BoxAround(Work.ClientSize().width(), Work.ClientSize().height(), Listed());
    // Half a grid step more, so that the marks of the points on the box's edge show whole.
    return QRect(PictureOf(Box.Min), PictureOf(Box.Max)).adjusted(-15, -15, 15, 15);
}

bool TSearchReplay::bListedOutside() const {
    const QRect Client(QPoint(0, 0), Work.ClientSize());
    const std::vector<TPoint> Points = Listed();
    return std::any_of(Points.begin(), Points.end(),
                       [&Client](TPoint P) { return !Client.contains(P.X, P.Y); });
}

QPoint TSearchReplay::PictureOf(TPoint P) const {
    return QPoint(P.X, P.Y) + Work.ScrollOffset();
}

TPoint TSearchReplay::GridPointAt(QPoint Pixel) const {
    const QPoint P = Pixel - Work.ScrollOffset();
    return {TPathSearch::iFixPoint(P.x()), TPathSearch::iFixPoint(P.y())};
}

std::size_t TSearchReplay::ExtraBytes() const {
    std::size_t Bytes = Before->Bytes() + RouteBefore.Bytes() + Ending.Tiles.Bytes() +
                        Segments.capacity() * sizeof(TSegment) +
                        Ending.State.OpenList.capacity() * sizeof(TPoint) +
                        Ending.Closed.capacity() * sizeof(TPathNode) +
                        Ending.Facts.Neighbours.capacity() * sizeof(TNeighbourTest) +
                        Untouched.capacity() * sizeof(std::uint8_t);
    for (const TSegment& Segment : Segments) {
        Bytes += Segment.Before.Bytes() + Segment.State.OpenList.capacity() * sizeof(TPoint);
    }
    return Bytes + Search.OpenList.capacity() * sizeof(TPoint) +
           Search.ClosedList.capacity() * sizeof(TPathNode) +
           Facts.Neighbours.capacity() * sizeof(TNeighbourTest) +
           RouteDiscs.capacity() * sizeof(TRouteDisc) + Found.capacity() * sizeof(TFound);
}

int TSearchReplay::FoundLabel(TPoint P) const {
    // lower_bound gives the first point not before P, which may be another point or the end, hence
    // the test for equality. Labels start at 1, which leaves 0 free for not found.
    const auto At = std::lower_bound(Found.begin(), Found.end(), P, [](const TFound& A, TPoint B) {
        return bSortsBefore(A.Point, B);
    });
    return At != Found.end() && At->Point == P ? At->Label : 0;
}

TSearchReplay::TSegmentTiles TSearchReplay::SegmentTiles() const {
    TSegmentTiles Tiles;
    for (std::size_t Tile = 0; Tile < Before->TileGrid().Count(); ++Tile) {
        // Counts a tile once however many segments hold it, while AsClick below adds up over the
        // segments.
        Tiles.Distinct += static_cast<std::size_t>(
            std::any_of(Segments.begin(), Segments.end(),
                        [Tile](const TSegment& Segment) { return Segment.Before.Holds(Tile); }));
    }
    for (const TSegment& Segment : Segments) {
        Tiles.AsClick += Segment.Before.AsBaseCount();
    }
    return Tiles;
}

void TSearchReplay::TWatcher::PassBegun(TColor Brush) {
    ++Replay.Ran;
    Replay.Facts.Brush = Brush;
    // Cleared at each pass, so after a run of several passes Facts describes only the last one.
    Replay.Facts.Neighbours.clear();
}

void TSearchReplay::TWatcher::NeighbourTested(const TNeighbourTest& Test) {
    Replay.Facts.Neighbours.push_back(Test);
    // Passes run again by a later Seek find the same points, so only the run through records them.
    // The label is the count before the point is added, plus one.
    if (Replay.bRunningThrough && Test.PlacedAt >= 0) {
        Replay.Found.push_back({Test.Point, static_cast<int>(Replay.Found.size()) + 1});
    }
}

void TSearchReplay::TWatcher::RouteDisc(TPoint P, int Label) {
    Replay.RouteDiscs.push_back({P, Label});
}

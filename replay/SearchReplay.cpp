#include "SearchReplay.h"

#include <algorithm>

TSearchReplay::TSearchReplay(TClickRecord Record)
    : Work(std::move(Record.After))
    , Before(std::move(Record.Before))
    , StartBrush(Record.Brush)
    , Start(Record.ptStart)
    , End(Record.ptEnd)
    , PassCount(Record.Passes)
    , Stopped(Record.Stop) {
    Search.ptStart = Start;
    Search.ptEnd = End;
    Search.Observer = &Watcher;
    Rewind();
}

void TSearchReplay::Rewind() {
    Work.PutBack(*Before);
    Work.Brush.Color = StartBrush;
    Search.BeginPasses();
    At = 0;
    Facts = {};
    RouteDiscs.clear();
}

void TSearchReplay::Seek(long long Step) {
    Step = std::clamp<long long>(Step, 0, LastStep());
    if (At == LastStep() && Step == PassCount) {
        // Back from the route to the last pass: only the route's drawing is undone.
        Work.PutBack(RouteBefore);
        Work.Brush.Color = BrushBeforeRoute;
        RouteDiscs.clear();
        At = Step;
        return;
    }
    if (Step < At) {
        Rewind();
    }
    const long long Pass = std::min(Step, PassCount);
    if (Pass > At) {
        Search.RunPasses(Pass - At);
    }
    if (Step == LastStep() && At < LastStep()) {
        BrushBeforeRoute = Work.Brush.Color;
        Work.KeepPreImages(&RouteBefore);
        Search.Button2Click(nullptr);
        Work.KeepPreImages(nullptr);
    }
    At = Step;
}

QRect TSearchReplay::Shown() const {
    return QRect(Work.ScrollOffset(), Work.ClientSize()) & Work.Picture().rect();
}

QPoint TSearchReplay::PictureOf(TPoint P) const {
    return QPoint(P.X, P.Y) + Work.ScrollOffset();
}

std::size_t TSearchReplay::ExtraBytes() const {
    return Before->Bytes() + RouteBefore.Bytes() + Search.OpenList.capacity() * sizeof(TPoint) +
           Search.ClosedList.capacity() * sizeof(TPathNode) +
           Facts.Neighbours.capacity() * sizeof(TNeighbourTest) +
           RouteDiscs.capacity() * sizeof(TRouteDisc);
}

void TSearchReplay::TWatcher::PassBegun(TColor Brush) {
    Replay.Facts.Brush = Brush;
    Replay.Facts.Neighbours.clear();
}

void TSearchReplay::TWatcher::NeighbourTested(const TNeighbourTest& Test) {
    Replay.Facts.Neighbours.push_back(Test);
}

void TSearchReplay::TWatcher::RouteDisc(TPoint P, int Label) {
    Replay.RouteDiscs.push_back({P, Label});
}

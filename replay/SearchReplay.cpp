/*
 * Moves a recorded click to any of its steps by running the search again on a canvas of its own.
 * Going forward runs passes in segments and stores, where each begins, the search's state, the
 * brush and the pixels drawn over; going back puts whole segments back and reruns passes up to the
 * step asked for. The route has pre-images of its own, so it can be undone alone.
 */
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
    // Work starts from the picture after the click, so it has to be put back to step 0 first.
    Rewind();
}

void TSearchReplay::Rewind() {
    Work.PutBack(*Before);
    Work.Brush.Color = StartBrush;
    Search.BeginPasses();
    Segments.clear();
    At = 0;
    Facts = {};
    RouteDiscs.clear();
}

void TSearchReplay::BackTo(std::size_t Index) {
    // Latest segment first: where several drew over the same pixels, the oldest pre-image must be
    // put back last.
    for (std::size_t i = Segments.size(); i-- > Index;) {
        Work.PutBack(Segments[i].Before);
    }
    Search.RestorePassState(Segments[Index].State);
    Work.Brush.Color = Segments[Index].Brush;
    At = static_cast<long long>(Index) * SegmentPasses;
    Segments.resize(Index);
    Facts = {};
}

void TSearchReplay::RunTo(long long Pass) {
    while (At < Pass) {
        const auto Index = static_cast<std::size_t>(At / SegmentPasses);
        if (Index == Segments.size()) {
            Segments.push_back({Search.PassState(), Work.Brush.Color, {}});
            Work.KeepPreImages(&Segments.back().Before);
        } else {
            Work.ContinuePreImages(&Segments.back().Before);
        }
        // Stops at the segment's end: from step 200 to 600 the runs are 56, 256 and 88 passes.
        const long long Run =
            std::min(Pass, static_cast<long long>(Index + 1) * SegmentPasses) - At;
        Search.RunPasses(Run);
        Work.KeepPreImages(nullptr); // Segments may grow, and move, before the next run
        At += Run;
    }
}

void TSearchReplay::Seek(long long Step) {
    Step = std::clamp<long long>(Step, 0, LastStep());
    if (Step == At) {
        return;
    }
    if (At == LastStep()) {
        // Off the route: only the route's drawing is undone.
        Work.PutBack(RouteBefore);
        Work.Brush.Color = BrushBeforeRoute;
        RouteDiscs.clear();
        At = PassCount;
    }
    // From step 600 to 300, 299 / 256 = 1 puts segments 2 and 1 back, to pass 256, and 44 passes
    // run again. Step 256 goes back to segment 0, since pass 256 must run to fill Facts.
    if (Step < At) {
        if (Step == 0) {
            Rewind();
            return;
        }
        // Back to the segment holding pass Step, so that the pass runs again and is recorded.
        BackTo(static_cast<std::size_t>((Step - 1) / SegmentPasses));
    }
    RunTo(std::min(Step, PassCount));
    if (Step == LastStep()) {
        // Taken before the route is drawn, so that stepping back restores the brush along with the
        // pixels.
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
    std::size_t Bytes =
        Before->Bytes() + RouteBefore.Bytes() + Segments.capacity() * sizeof(TSegment);
    for (const TSegment& Segment : Segments) {
        Bytes += Segment.Before.Bytes() + Segment.State.OpenList.capacity() * sizeof(TPoint);
    }
    return Bytes + Search.OpenList.capacity() * sizeof(TPoint) +
           Search.ClosedList.capacity() * sizeof(TPathNode) +
           Facts.Neighbours.capacity() * sizeof(TNeighbourTest) +
           RouteDiscs.capacity() * sizeof(TRouteDisc);
}

void TSearchReplay::TWatcher::PassBegun(TColor Brush) {
    // Starting afresh here leaves Facts describing only the last pass of a run.
    Replay.Facts.Brush = Brush;
    Replay.Facts.Neighbours.clear();
}

void TSearchReplay::TWatcher::NeighbourTested(const TNeighbourTest& Test) {
    Replay.Facts.Neighbours.push_back(Test);
}

void TSearchReplay::TWatcher::RouteDisc(TPoint P, int Label) {
    Replay.RouteDiscs.push_back({P, Label});
}

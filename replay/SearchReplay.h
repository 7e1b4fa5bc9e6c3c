#pragma once

#include "ClickRecorder.h"
#include "PassObserver.h"
#include "PathSearch.h"
#include "RasterCanvas.h"

#include <QImage>
#include <QRect>
#include <cstddef>
#include <memory>
#include <vector>

// A disc of the route, in the order the route drew them.
struct TRouteDisc {
    TPoint Point;
    int Label = 0;

    friend bool operator==(const TRouteDisc&, const TRouteDisc&) = default;
};

// What one pass did: the brush it drew its square with and what it found about each neighbour.
struct TPassFacts {
    TColor Brush = clBtnFace;
    std::vector<TNeighbourTest> Neighbours; // in direction order; none when it took ptEnd
};

// One recorded click, step by step: step 0 is the picture as it stood when the click began, step
// k adds what passes 1..k drew, and the last step, one past the last pass, adds the route. Every
// step is drawn by the search's own code, run again on a copy of the step-0 picture and stopped
// after k passes; the replay owns everything it shows.
class TSearchReplay {
public:
    // Takes over Record, whose picture becomes this replay's own, and stands at step 0.
    explicit TSearchReplay(TClickRecord Record);

    // The passes the click ran.
    long long Passes() const { return PassCount; }
    // The route's step, one past the last pass.
    long long LastStep() const { return PassCount + 1; }
    // Why the click's search stopped.
    TSearchStop Stop() const { return Stopped; }
    TPoint ptStart() const { return Start; }
    TPoint ptEnd() const { return End; }

    // Moves to Step, clamped to 0..LastStep().
    void Seek(long long Step);
    long long Step() const { return At; }

    // The picture at this step, in picture coordinates.
    const QImage& Picture() const { return Work.Picture(); }
    // The part of the picture the main window showed when the click ran.
    QRect Shown() const;
    // Where canvas point P lies in the picture.
    QPoint PictureOf(TPoint P) const;

    // The lists as they stand after this step's pass.
    const std::vector<TPoint>& OpenList() const { return Search.OpenList; }
    const std::vector<TPathNode>& ClosedList() const { return Search.ClosedList; }
    // What this step's pass did; meaningful at steps 1..Passes().
    const TPassFacts& Pass() const { return Facts; }
    // The route's discs, at the last step; empty before it.
    const std::vector<TRouteDisc>& Route() const { return RouteDiscs; }

    // The heap memory this replay holds beyond its picture, in bytes.
    std::size_t ExtraBytes() const;

private:
    // Records the pass in progress and the route's discs.
    class TWatcher final : public TPassObserver {
    public:
        explicit TWatcher(TSearchReplay& Replay)
            : Replay(Replay) {}
        void PassBegun(TColor Brush) override;
        void NeighbourTested(const TNeighbourTest& Test) override;
        void RouteDisc(TPoint P, int Label) override;

    private:
        TSearchReplay& Replay;
    };

    // Back to the step-0 picture and the search before its first pass.
    void Rewind();
    // Back to the start of segment Index, which was run: the picture and the search as they were.
    void BackTo(std::size_t Index);
    // Runs passes up to Pass, keeping each segment's pre-images and where it began.
    void RunTo(long long Pass);

    // Passes are run in segments of this many; going back undoes whole segments and runs again
    // what is left of the last one, so a move costs at most what was drawn since and a segment.
    static constexpr long long SegmentPasses = 256;
    struct TSegment {
        TPathSearch::TPassState State; // the search where the segment begins
        TColor Brush = clBtnFace;
        TPreImages Before; // what the segment's passes drew over
    };

    TRasterCanvas Work;
    std::shared_ptr<const TPreImages> Before;
    TColor StartBrush = clBtnFace;
    TPoint Start;
    TPoint End;
    long long PassCount = 0;
    TSearchStop Stopped = TSearchStop::Running;
    TPathSearch Search{Work};
    TWatcher Watcher{*this};
    long long At = 0;
    TPassFacts Facts;
    std::vector<TRouteDisc> RouteDiscs;
    // What the route drew over, so that stepping back from it undoes only the route.
    TPreImages RouteBefore;
    std::vector<TSegment> Segments; // those run since step 0, in order
    TColor BrushBeforeRoute = clBtnFace;
};

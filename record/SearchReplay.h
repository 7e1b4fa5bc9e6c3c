#pragma once

#include "ClickRecorder.h"
#include "PassObserver.h"
#include "PathSearch.h"
#include "RasterCanvas.h"

#include <QImage>
#include <QRect>
#include <cstddef>
#include <cstdint>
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
// after k passes; the replay owns everything it shows. Making one runs the search through once,
// keeping where each segment of passes began and what it drew over, so that a move never draws
// the route again and runs at most the passes between its steps, or, going back, what is left of
// one segment.
class TSearchReplay {
public:
    // Passes are run in segments of this many; going back puts back whole segments and runs again
    // what is left of the last one, so a move costs at most what was drawn since and a segment.
    static constexpr long long SegmentPasses = 256;

    // Takes over Record, whose picture becomes this replay's own, runs it through once and stands
    // at step 0.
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
    long long Step() const { return CurrentStep; }

    // The picture at this step, in picture coordinates.
    const QImage& Picture() const { return Work.Picture(); }
    // The picture at step 0, as it stood when the click began, whatever step this replay stands
    // at; a copy of the picture's size.
    QImage StepZeroPicture() const;
    // The surface at this step, whose pixel reads are the search's.
    const TRasterCanvas& Surface() const { return Work; }
    // The part of the picture the main window showed when the click ran.
    QRect WindowPart() const;
    // The client area, every point the search listed by its end, the start and the end, grown by
    // one grid step on every side as TBlockedGrid::BoxAround grows its box and by half a step
    // more, in picture coordinates: what a view of the whole search shows, every point of the box
    // with its marks. It may reach beyond the picture.
    QRect ListedPart() const;
    // Whether a point the search listed, the start or the end lies outside the client area.
    bool bListedOutside() const;
    // Where canvas point P lies in the picture.
    QPoint PictureOf(TPoint P) const;
    // The grid point nearest to picture pixel Pixel, in canvas coordinates.
    TPoint GridPointAt(QPoint Pixel) const;

    // The lists as they stand after this step's pass.
    const std::vector<TPoint>& OpenList() const { return Search.OpenList; }
    const std::vector<TPathNode>& ClosedList() const { return Search.ClosedList; }
    // What this step's pass did; meaningful at steps 1..Passes().
    const TPassFacts& Pass() const { return Facts; }
    // The label of the disc drawn where P was found, 1 for the first point found; 0 for the start
    // and any point the click never found. Labels give the order the points were found in.
    int FoundLabel(TPoint P) const;
    // The route's discs, at the last step; empty before it.
    const std::vector<TRouteDisc>& Route() const {
        return CurrentStep == LastStep() ? RouteDiscs : NoRoute;
    }

    // The heap memory this replay holds beyond its picture, in bytes.
    std::size_t ExtraBytes() const;
    // Passes the search ran in this replay since it was made, the run through included.
    long long PassesRun() const { return Ran; }
    // What the segments keep: the tiles any of them holds, and how many they hold as the click's
    // own pre-images.
    struct TSegmentTiles {
        std::size_t Distinct = 0;
        std::size_t AsClick = 0;
    };
    TSegmentTiles SegmentTiles() const;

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

    // Every point the search listed by its end, the start and the end.
    std::vector<TPoint> Listed() const;
    // Back to the step-0 picture and the search before its first pass.
    void Rewind();
    // Runs the whole click again from step 0, keeping each segment's start and pre-images, the
    // route's pre-images and where the search ended.
    void RunThrough();
    // Back to the start of segment Index: the picture and the search as they were.
    void BackTo(std::size_t Index);
    // From the last step to the last pass: the route's drawing undone.
    void LeaveRoute();
    // To the last step from any other: the click's own last picture and the search as it ended.
    void ShowRoute();

    struct TSegment {
        TPathSearch::TPassState State; // the search where the segment begins
        TColor Brush = clBtnFace;
        TChangedTiles
            Before; // what the segment's passes drew over, over the click's own pre-images
    };
    static inline const std::vector<TRouteDisc> NoRoute;

    TRasterCanvas Work;
    std::shared_ptr<const TChangedTiles> Before;
    TColor StartBrush = clBtnFace;
    TPoint Start;
    TPoint End;
    long long PassCount = 0;
    TSearchStop Stopped = TSearchStop::Running;
    TPathSearch Search{Work};
    TWatcher Watcher{*this};
    long long CurrentStep = 0;
    long long Ran = 0;
    TPassFacts Facts;
    std::vector<TRouteDisc> RouteDiscs;
    // Every point the click found with its label, sorted by X then Y, recorded by RunThrough.
    struct TFound {
        TPoint Point;
        int Label = 0;
    };
    std::vector<TFound> Found;
    bool bRunningThrough = false;   // while RunThrough runs, so that found points are kept once
    std::vector<TSegment> Segments; // every segment of the click, in order
    // By tile: 1 while no segment of RunThrough has drawn on it yet.
    std::vector<std::uint8_t> Untouched;
    // What the route drew over, so that stepping back from it undoes only the route.
    TChangedTiles RouteBefore;
    TColor BrushBeforeRoute = clBtnFace;
    // How the search ended, shown at the last step.
    struct TSearchEnd {
        TChangedTiles Tiles; // the click's own picture of every tile it drew on
        TPathSearch::TPassState State;
        std::vector<TPathNode> Closed;
        TColor Brush = clBtnFace;
        TPassFacts Facts; // of the last pass
    };
    TSearchEnd Ending;
};

#include "SearchInvariants.h"

#include "Route.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

using TCall = TRecordingSurface::TCall;
using Kind = TRecordingSurface::Kind;
using TCell = std::pair<std::int32_t, std::int32_t>;
using SearchInvariants::AreNeighbours;

constexpr std::size_t GiveUpWaiting = TPathSearch::GiveUpWaiting;
constexpr std::size_t MostWaiting = TPathSearch::MostWaiting;
constexpr std::string_view TooManyWaiting = "no more than MostWaiting points wait";

std::ostream& operator<<(std::ostream& Out, TPoint P) {
    return Out << '(' << P.X << ", " << P.Y << ')';
}

template <class... Parts> std::string Say(const Parts&... P) {
    std::ostringstream Out;
    (Out << ... << P);
    return Out.str();
}

TPoint At(const TPathNode& R) {
    return {R.X, R.Y};
}

TCell CellOf(TPoint P) {
    return {P.X, P.Y};
}

std::int64_t KeyOf(TPoint P, TPoint End) {
    const std::int64_t dX = std::int64_t{P.X} - End.X;
    const std::int64_t dY = std::int64_t{P.Y} - End.Y;
    return dX * dX + dY * dY;
}

TPoint Centre(const TCall& C) {
    return {(C.First.X + C.Second.X) / 2, (C.First.Y + C.Second.Y) / 2};
}

// A square or disc call of the given half size, corners in the order the search gives them.
bool HasHalfSize(const TCall& C, int Half) {
    return C.Second.X - C.First.X == 2 * Half && C.Second.Y - C.First.Y == 2 * Half;
}

// The brush after Passes completed passes: plain 32-bit subtraction.
TColor Lowered(TColor Brush, std::size_t Passes) {
    return static_cast<TColor>(static_cast<std::uint32_t>(Brush) -
                               static_cast<std::uint32_t>(Passes));
}

// Collects broken rules in words. Each rule keeps its first few breaks and counts the rest, so
// that a fault which breaks one rule at many places does not bury the other rules it breaks.
class TReport {
public:
    // A break of Rule, described by the parts of What, written out only when it is kept.
    template <class... Parts> void Fail(std::string_view Rule, const Parts&... What) {
        auto Known = std::find_if(Counts.begin(), Counts.end(),
                                  [&](const auto& Count) { return Count.first == Rule; });
        if (Known == Counts.end()) {
            Known = Counts.insert(Counts.end(), {Rule, 0});
        }
        if (++Known->second <= KeptPerRule) {
            Lines.push_back(Say(What...));
        }
    }

    // The kept breaks in the order they were found, then how many more each rule had.
    std::vector<std::string> Take() {
        for (const auto& [Rule, Count] : Counts) {
            if (Count > KeptPerRule) {
                Lines.push_back(Say(Count - KeptPerRule, " more breaks of \"", Rule, "\""));
            }
        }
        return std::move(Lines);
    }

private:
    static constexpr std::size_t KeptPerRule = 5;
    std::vector<std::string> Lines;
    std::vector<std::pair<std::string_view, std::size_t>> Counts; // in order of first break
};

// The neighbours in the order a record's parent is chosen among them: right, down, up, left, then
// the diagonals clockwise from down-right.
constexpr TPoint ParentOrder[] = {{30, 0},  {0, 30},   {0, -30},   {-30, 0},
                                  {30, 30}, {-30, 30}, {-30, -30}, {30, -30}};

// The index of P's first neighbour in ParentOrder among the records in Earlier, or -1.
std::int32_t FirstEarlierNeighbour(const std::map<TCell, std::size_t>& Earlier, TPoint P) {
    for (const TPoint Step : ParentOrder) {
        const auto Found = Earlier.find({P.X + Step.X, P.Y + Step.Y});
        if (Found != Earlier.end()) {
            return static_cast<std::int32_t>(Found->second);
        }
    }
    return -1;
}

void CheckLists(const TPathSearch& Search, TReport& Report) {
    const auto& Closed = Search.ClosedList;
    const auto& Open = Search.OpenList;
    if (At(Closed[0]) != Search.ptStart || Closed[0].Parent != -1) {
        Report.Fail("the start is the root", "ClosedList[0] is ", At(Closed[0]), " with Parent ",
                    Closed[0].Parent, ", not the start ", Search.ptStart, " with Parent -1");
    }
    std::map<TCell, std::size_t> Earlier{{CellOf(At(Closed[0])), 0}}; // first records, by point
    for (std::size_t i = 1; i < Closed.size(); ++i) {
        const std::int32_t Parent = Closed[i].Parent;
        if (Parent < 0 || static_cast<std::size_t>(Parent) >= i) {
            Report.Fail("a parent comes before its record", "ClosedList[", i, "] has Parent ",
                        Parent, ", outside 0..", i - 1);
        } else if (!AreNeighbours(At(Closed[i]), At(Closed[static_cast<std::size_t>(Parent)]))) {
            Report.Fail("a parent is a grid neighbour", "ClosedList[", i, "] at ", At(Closed[i]),
                        " is no grid neighbour of its parent ", Parent, " at ",
                        At(Closed[static_cast<std::size_t>(Parent)]));
        } else if (const std::int32_t First = FirstEarlierNeighbour(Earlier, At(Closed[i]));
                   Parent != First) {
            Report.Fail("the parent is the first closed neighbour", "ClosedList[", i, "] at ",
                        At(Closed[i]), " has Parent ", Parent, ", not its first closed neighbour ",
                        First);
        }
        Earlier.emplace(CellOf(At(Closed[i])), i);
    }

    // Every point with where it sits, sorted by point: a point that occurs twice sorts twice in a
    // row. No text until something is wrong, which keeps the check fast.
    struct TPlace {
        TCell Cell;
        bool InOpen = false;
        std::size_t Index = 0;
    };
    std::vector<TPlace> Places;
    Places.reserve(Closed.size() + Open.size());
    for (std::size_t i = 0; i < Closed.size(); ++i) {
        Places.push_back({CellOf(At(Closed[i])), false, i});
    }
    for (std::size_t i = 0; i < Open.size(); ++i) {
        Places.push_back({CellOf(Open[i]), true, i});
    }
    std::sort(Places.begin(), Places.end(), [](const TPlace& A, const TPlace& B) {
        return std::tie(A.Cell, A.InOpen, A.Index) < std::tie(B.Cell, B.InOpen, B.Index);
    });
    auto Name = [](const TPlace& Place) {
        return Say(Place.InOpen ? "OpenList[" : "ClosedList[", Place.Index, "]");
    };
    for (std::size_t i = 1; i < Places.size(); ++i) {
        if (Places[i].Cell == Places[i - 1].Cell) {
            Report.Fail("no point twice", TPoint{Places[i].Cell.first, Places[i].Cell.second},
                        " occurs twice: ", Name(Places[i - 1]), " and ", Name(Places[i]));
        }
    }

    if (Open.size() > MostWaiting) {
        Report.Fail(TooManyWaiting, "OpenList holds ", Open.size(), " entries, more than ",
                    MostWaiting);
    }
    for (std::size_t i = 1; i < Open.size(); ++i) {
        const std::int64_t Before = KeyOf(Open[i - 1], Search.ptEnd);
        const std::int64_t Here = KeyOf(Open[i], Search.ptEnd);
        if (Here > Before) {
            Report.Fail("the frontier is in order", "OpenList key rises from ", Before, " at ",
                        i - 1, " to ", Here, " at ", i);
        }
    }

    const bool ReachedEnd = At(Closed.back()) == Search.ptEnd;
    if (!ReachedEnd && !Open.empty() && Open.size() < GiveUpWaiting) {
        Report.Fail("the run ended", "the run stopped short of the end with ", Open.size(),
                    " points waiting");
    }
    for (std::size_t i = 0; i + 1 < Closed.size(); ++i) {
        if (At(Closed[i]) == Search.ptEnd) {
            Report.Fail("the end ends the run", "the end was closed as ClosedList[", i,
                        "] and the run went on");
        }
    }
}

// The trace: the last calls are a red disc and a label for each record on the Parent links from
// the last record down to, but not including, index 0. Gives where in Calls the trace begins.
std::size_t CheckTrace(const TPathSearch& Search, const std::vector<TCall>& Calls,
                       TReport& Report) {
    const auto& Closed = Search.ClosedList;
    std::vector<std::size_t> Route;
    if (!WalkRoute(Closed, [&](std::size_t i) { Route.push_back(i); })) {
        return Calls.size(); // CheckLists reports the link; there is no route to follow
    }

    std::vector<const TCall*> Trace;
    std::size_t Begin = Calls.size();
    while (Trace.size() < 2 * Route.size() && Begin > 0) {
        if (Calls[--Begin].What != Kind::Read) {
            Trace.insert(Trace.begin(), &Calls[Begin]);
        }
    }
    if (Trace.size() < 2 * Route.size()) {
        Report.Fail("the trace has its calls", "the run made ", Trace.size(),
                    " drawing calls, fewer than the ", 2 * Route.size(), " that tracing ",
                    Route.size(), " records needs");
        return Calls.size();
    }
    for (std::size_t j = 0; j < Route.size(); ++j) {
        const TPathNode& R = Closed[Route[j]];
        const TCall& Disc = *Trace[2 * j];
        const TCall& Label = *Trace[2 * j + 1];
        if (Disc.What != Kind::Disc || !HasHalfSize(Disc, 15) || Centre(Disc) != At(R) ||
            Disc.Brush != clRed) {
            Report.Fail("the route is red discs", "route step ", j,
                        " is no red disc around ClosedList[", Route[j], "] at ", At(R));
        }
        if (Label.What != Kind::Label || Label.First != At(R) ||
            Label.Text != std::to_string(R.Parent) || Label.Brush != clRed) {
            Report.Fail("the route is labelled with Parent", "route step ", j,
                        " is no red label \"", R.Parent, "\" at ", At(R), " but reads \"",
                        Label.Text, "\" at ", Label.First);
        }
    }
    if (!Route.empty() && Trace.back()->Text != "0") {
        Report.Fail("the route ends at 0", "the last route label reads \"", Trace.back()->Text,
                    "\", not \"0\"");
    }
    return Begin;
}

// The passes, replayed from the calls before the trace: a square around each closed record in
// order, each around the nearest waiting point (of equally near ones the one found first), then
// a disc and a label for each point found, labels counting 1, 2, 3, ...; each found point was
// read first and did not read black; the brush falls by one per completed pass; and what is left
// waiting is OpenList.
void CheckPasses(const TPathSearch& Search, const std::vector<TCall>& Calls, std::size_t End,
                 TColor BrushBefore, TReport& Report) {
    const auto& Closed = Search.ClosedList;
    const bool ReachedEnd = At(Closed.back()) == Search.ptEnd;
    std::size_t Passes = 0;
    std::size_t Found = 0;
    struct TWaiting {
        TPoint P;
        std::size_t Number = 0; // when it was found: the start is 0, then its label
    };
    std::vector<TWaiting> Waiting{{Search.ptStart, 0}};
    // Nearer first; of equally near points, the one found first.
    auto Sooner = [&](const TWaiting& A, const TWaiting& B) {
        return std::pair(KeyOf(A.P, Search.ptEnd), A.Number) <
               std::pair(KeyOf(B.P, Search.ptEnd), B.Number);
    };
    std::vector<std::pair<TCell, TColor>> Reads; // a point's latest read is the last one at it
    std::vector<TCell> FoundCells;

    for (std::size_t c = 0; c < End; ++c) {
        const TCall& C = Calls[c];
        switch (C.What) {
        case Kind::Read:
            Reads.emplace_back(CellOf(C.First), C.Answer);
            break;
        case Kind::Square:
            if (Waiting.empty() || Waiting.size() >= GiveUpWaiting) {
                Report.Fail("a pass begins with some waiting, but not too many", "pass ", Passes,
                            " began with ", Waiting.size(), " points waiting");
            }
            if (!Waiting.empty()) {
                const auto Next = std::min_element(Waiting.begin(), Waiting.end(), Sooner);
                if (Next->P != Centre(C)) {
                    Report.Fail("the nearest waiting point goes first", "pass ", Passes,
                                " expanded ", Centre(C),
                                ", not the nearest waiting point found first, ", Next->P);
                }
                // Take off what was expanded, so that one wrong choice is reported once.
                const auto Taken =
                    std::find_if(Waiting.begin(), Waiting.end(),
                                 [&](const TWaiting& W) { return W.P == Centre(C); });
                Waiting.erase(Taken != Waiting.end() ? Taken : Next);
            }
            if (Passes >= Closed.size() || !HasHalfSize(C, 10) || Centre(C) != At(Closed[Passes])) {
                Report.Fail("a square per closed record", "square ", Passes, " at ", Centre(C),
                            " is not the expanded square of ClosedList[", Passes, "]");
            }
            if (C.Brush != Lowered(BrushBefore, Passes)) {
                Report.Fail("the brush falls by one per pass", "square ", Passes,
                            " drawn with brush ", C.Brush, ", not ", Lowered(BrushBefore, Passes));
            }
            ++Passes;
            break;
        case Kind::Disc: {
            const TPoint P = Centre(C);
            const TColor PassBrush = Lowered(BrushBefore, Passes - (Passes > 0));
            if (Passes == 0) {
                Report.Fail("a disc follows a square", "disc at ", P,
                            " drawn before the first square");
            } else if (ReachedEnd && Passes == Closed.size()) {
                Report.Fail("no point found in the last pass", "point ", P,
                            " found in the pass that reached the end");
            }
            if (!HasHalfSize(C, 15) || C.Brush != PassBrush) {
                Report.Fail("a found disc has the pass's brush", "disc at ", P,
                            " is not a found disc in brush ", PassBrush);
            }
            const TCall* Label = c + 1 < End ? &Calls[c + 1] : nullptr;
            ++Found;
            if (Label == nullptr || Label->What != Kind::Label || Label->First != P ||
                Label->Text != std::to_string(Found) || Label->Brush != PassBrush) {
                Report.Fail("a found point is labelled in order", "found point ", Found, " at ", P,
                            " is not labelled \"", Found, "\" right after its disc");
            } else {
                ++c;
            }
            const auto Read = std::find_if(Reads.rbegin(), Reads.rend(),
                                           [&](const auto& R) { return R.first == CellOf(P); });
            if (Read == Reads.rend()) {
                Report.Fail("a found point was read", "point ", P, " found without its pixel read");
            } else if (Read->second == clBlack) {
                Report.Fail("a found point is not black", "point ", P,
                            " found though its pixel reads black");
            }
            FoundCells.push_back(CellOf(P));
            Waiting.push_back({P, Found});
            if (Waiting.size() > MostWaiting) {
                Report.Fail(TooManyWaiting, Waiting.size(), " points waiting during pass ",
                            Passes - 1);
            }
            break;
        }
        case Kind::Label:
            Report.Fail("a label follows its disc", "label \"", C.Text, "\" at ", C.First,
                        " without a disc before it");
            break;
        case Kind::Line:
            Report.Fail("no line drawn", "the run drew a line from ", C.First, " to ", C.Second);
            break;
        }
    }

    if (Passes != Closed.size()) {
        Report.Fail("a square per closed record", Passes, " squares drawn for ", Closed.size(),
                    " closed records");
    }
    // OpenList from the back is the order the waiting points would be expanded in.
    std::sort(Waiting.begin(), Waiting.end(),
              [&](const TWaiting& A, const TWaiting& B) { return Sooner(B, A); });
    if (Waiting.size() != Search.OpenList.size()) {
        Report.Fail("the waiting points are OpenList", "the passes leave ", Waiting.size(),
                    " points waiting, but OpenList holds ", Search.OpenList.size());
    } else {
        for (std::size_t i = 0; i < Waiting.size(); ++i) {
            if (Waiting[i].P != Search.OpenList[i]) {
                Report.Fail("the waiting points are OpenList", "OpenList[", i, "] is ",
                            Search.OpenList[i], ", where ", Waiting[i].P, " should wait");
                break;
            }
        }
    }
    // What was found must be what the lists hold, the start aside, each point once.
    std::vector<TCell> Listed;
    for (std::size_t i = 1; i < Closed.size(); ++i) {
        Listed.push_back(CellOf(At(Closed[i])));
    }
    for (const TPoint P : Search.OpenList) {
        Listed.push_back(CellOf(P));
    }
    std::sort(Listed.begin(), Listed.end());
    std::sort(FoundCells.begin(), FoundCells.end());
    for (std::size_t i = 1; i < FoundCells.size(); ++i) {
        if (FoundCells[i] == FoundCells[i - 1]) {
            Report.Fail("a point is found once", "point ",
                        TPoint{FoundCells[i].first, FoundCells[i].second}, " found twice");
        }
    }
    std::vector<TCell> NeverFound;
    std::set_difference(Listed.begin(), Listed.end(), FoundCells.begin(), FoundCells.end(),
                        std::back_inserter(NeverFound));
    for (const TCell& Cell : NeverFound) {
        Report.Fail("a listed point was found", "listed point ", TPoint{Cell.first, Cell.second},
                    " was never found");
    }
}
} // namespace

namespace SearchInvariants {

bool AreNeighbours(TPoint A, TPoint B) {
    const std::int64_t dX = std::int64_t{A.X} - B.X;
    const std::int64_t dY = std::int64_t{A.Y} - B.Y;
    return (dX == 0 || dX == 30 || dX == -30) && (dY == 0 || dY == 30 || dY == -30) &&
           (dX != 0 || dY != 0);
}

std::vector<std::string> BrokenListRules(const TPathSearch& Search) {
    TReport Report;
    if (Search.ClosedList.empty()) {
        Report.Fail("the start is the root", "ClosedList is empty after the run");
    } else {
        CheckLists(Search, Report);
    }
    return Report.Take();
}

std::vector<std::string> BrokenRules(const TPathSearch& Search, const TRecordingSurface& Surface,
                                     TColor BrushBefore) {
    TReport Report;
    if (Search.ClosedList.empty()) {
        Report.Fail("the start is the root", "ClosedList is empty after the run");
        return Report.Take();
    }
    CheckLists(Search, Report);
    const std::size_t TraceBegin = CheckTrace(Search, Surface.Calls, Report);
    CheckPasses(Search, Surface.Calls, TraceBegin, BrushBefore, Report);
    if (Surface.Brush.Color != clRed) {
        Report.Fail("the trace leaves the brush red", "the brush is ", Surface.Brush.Color,
                    " after the trace, not red");
    }
    return Report.Take();
}

} // namespace SearchInvariants

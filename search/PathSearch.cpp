#include "PathSearch.h"

#include "FrontierSlot.h"
#include "GridSteps.h"
#include "Marks.h"
#include "NeighbourScan.h"
#include "Route.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// X and Y as one 64-bit value, so that one comparison tells a match.
template <class Entry> std::uint64_t Packed(const Entry& E) {
    static_assert(offsetof(Entry, Y) == offsetof(Entry, X) + 4);
    std::uint64_t Value;
    std::memcpy(&Value, reinterpret_cast<const char*>(&E) + offsetof(Entry, X), sizeof Value);
    return Value;
}

// The scan from index 0, unrolled by four: each entry then costs one load fused with one
// compare-and-branch, and the loop's own branch is paid once per four entries.
template <class Entry> int IndexOf(const std::vector<Entry>& List, TPoint P) {
    const std::uint64_t Wanted = Packed(P);
    const Entry* const Data = List.data();
    const std::size_t Count = List.size();
    std::size_t i = 0;
    for (; i + 4 <= Count; i += 4) {
        if (Packed(Data[i]) == Wanted) {
            return static_cast<int>(i);
        }
        if (Packed(Data[i + 1]) == Wanted) {
            return static_cast<int>(i + 1);
        }
        if (Packed(Data[i + 2]) == Wanted) {
            return static_cast<int>(i + 2);
        }
        if (Packed(Data[i + 3]) == Wanted) {
            return static_cast<int>(i + 3);
        }
    }
    for (; i < Count; ++i) {
        if (Packed(Data[i]) == Wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Draws Value in decimal at P; formatted on the stack, since labels are drawn on every pass.
void DrawLabel(TCanvas& Canvas, TPoint P, int Value) {
    char Text[12];
    const auto End = std::to_chars(Text, Text + sizeof Text, Value).ptr;
    Canvas.TextOut(P.X, P.Y, std::string_view(Text, static_cast<std::size_t>(End - Text)));
}

} // namespace

TPathSearch::TPathSearch(TCanvas& Canvas)
    : Canvas(Canvas) {
    OpenList.reserve(MostWaiting);
    ClosedList.reserve(4096); // over three times the heaviest run, so passes do not allocate
}

std::int32_t TPathSearch::iFixPoint(std::int32_t A) {
    // Floor division keeps the remainder in 0..29 for negative A too.
    std::int64_t Quotient = A / 30;
    std::int64_t Remainder = A % 30;
    if (Remainder < 0) {
        Remainder += 30;
        --Quotient;
    }
    if (Remainder > 15 || (Remainder == 15 && Quotient % 2 != 0)) {
        ++Quotient;
    }
    return static_cast<std::int32_t>(Quotient * 30);
}

int TPathSearch::iIndexOfPoint(const std::vector<TPoint>& List, TPoint P) {
    return IndexOf(List, P);
}

int TPathSearch::iIndexOfPoint(const std::vector<TPathNode>& List, TPoint P) {
    return IndexOf(List, P);
}

bool TPathSearch::bCloserToEnd(TPoint A, TPoint B) const {
    return DistanceKey(A, ptEnd) < DistanceKey(B, ptEnd);
}

int TPathSearch::InsertByDistance(TPoint P) {
    const std::size_t Slot = SlotByDistance(OpenList, P, ptEnd);
    OpenList.insert(OpenList.begin() + static_cast<std::ptrdiff_t>(Slot), P);
    return static_cast<int>(Slot);
}

void TPathSearch::Button1Click(TObject* /*Sender*/) {
    BeginPasses();
    RunPasses(std::numeric_limits<long long>::max());
    Button2Click(nullptr);
}

void TPathSearch::BeginPasses() {
    OpenList.clear();
    ClosedList.clear();
    iFound = 0;
    iPasses = 0;
    Stop = TSearchStop::Running;
    OpenList.push_back(ptStart);
}

TPathSearch::TPassState TPathSearch::PassState() const {
    return {OpenList, ClosedList.size(), iFound, iPasses, Stop};
}

void TPathSearch::RestorePassState(const TPassState& State) {
    OpenList = State.OpenList;
    ClosedList.resize(State.ClosedCount);
    iFound = State.Found;
    iPasses = State.Passes;
    Stop = State.Stop;
}

TSearchStop TPathSearch::RunPasses(long long MaxPasses) {
    for (long long Run = 0; Run < MaxPasses && Stop == TSearchStop::Running; ++Run) {
        if (OpenList.empty()) {
            Stop = TSearchStop::NothingWaiting;
            break;
        }
        if (OpenList.size() >= GiveUpWaiting) {
            Stop = TSearchStop::TooManyWaiting;
            break;
        }
        ++iPasses;
        const TPoint P = OpenList.back();
        OpenList.pop_back();

        // ClosedList stays as it is from here to the end of the pass, but for P's own record,
        // which is no neighbour of P: one scan answers the parent link and every membership test.
        TNeighbourIndexes Closed{-1, -1, -1, -1, -1, -1, -1, -1};
        if (ClosedList.empty()) {
            ClosedList.push_back({P.X, P.Y, -1});
        } else {
            Closed = NeighbourIndexes(ClosedList, P);
            for (const int j : Closed) {
                if (j >= 0) {
                    ClosedList.push_back({P.X, P.Y, j});
                    break;
                }
            }
        }

        if (Observer) {
            Observer->PassBegun(Canvas.Brush.Color);
        }
        DrawSquare(Canvas, P);
        if (P == ptEnd) {
            Stop = TSearchStop::EndReached;
            break;
        }

        // The eight neighbours are distinct points, so placing one in OpenList leaves whether
        // another is there as it was: one scan before any is placed answers all eight.
        const TNeighbourIndexes Open = NeighbourIndexes(OpenList, P);
        for (std::size_t d = 0; d < Steps.size(); ++d) {
            const TPoint N = Neighbour(P, Steps[d]);
            const TColor Pixel = Canvas.GetPixel(N.X, N.Y);
            if (Pixel == clBlack || Open[d] >= 0 || Closed[d] >= 0) {
                if (Observer) {
                    Observer->NeighbourTested({N, Pixel, Open[d], Closed[d], -1});
                }
                continue;
            }
            const int Slot = InsertByDistance(N);
            if (Observer) {
                Observer->NeighbourTested({N, Pixel, -1, -1, Slot});
            }
            ++iFound;
            DrawDisc(Canvas, N);
            DrawLabel(Canvas, N, iFound);
        }

        // Plain 32-bit subtraction: from black it wraps into the system colour codes.
        Canvas.Brush.Color =
            static_cast<TColor>(static_cast<std::uint32_t>(Canvas.Brush.Color) - 1u);
    }
    return Stop;
}

void TPathSearch::Button2Click(TObject* /*Sender*/) {
    Canvas.Brush.Color = clRed;
    WalkRoute(ClosedList, [this](std::size_t i) {
        const TPathNode& R = ClosedList[i];
        DrawDisc(Canvas, {R.X, R.Y});
        DrawLabel(Canvas, {R.X, R.Y}, R.Parent);
        if (Observer) {
            Observer->RouteDisc({R.X, R.Y}, R.Parent);
        }
    });
}

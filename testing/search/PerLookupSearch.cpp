// Frozen copy: see PerLookupSearch.h.
#include "PerLookupSearch.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace {

struct TStep {
    int dX;
    int dY;
};

// Neighbour order: right, down, up, left, then the diagonals clockwise from down-right.
constexpr std::array<TStep, 8> Steps{{
    {1, 0},
    {0, 1},
    {0, -1},
    {-1, 0},
    {1, 1},
    {-1, 1},
    {-1, -1},
    {1, -1},
}};

constexpr TPoint Neighbour(TPoint P, TStep Step) {
    return {P.X + 30 * Step.dX, P.Y + 30 * Step.dY};
}

// Squared distance in 64-bit integers: exact while coordinates stay within +-2^30.
constexpr std::int64_t Key(TPoint P, TPoint End) {
    const std::int64_t dX = std::int64_t{P.X} - End.X;
    const std::int64_t dY = std::int64_t{P.Y} - End.Y;
    return dX * dX + dY * dY;
}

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

void DrawDisc(TCanvas& Canvas, TPoint P) {
    Canvas.Ellipse(P.X - 15, P.Y - 15, P.X + 15, P.Y + 15);
}

// Draws Value in decimal at P; formatted on the stack, since labels are drawn on every pass.
void DrawLabel(TCanvas& Canvas, TPoint P, int Value) {
    char Text[12];
    const auto End = std::to_chars(Text, Text + sizeof Text, Value).ptr;
    Canvas.TextOut(P.X, P.Y, std::string_view(Text, static_cast<std::size_t>(End - Text)));
}

} // namespace

TPerLookupSearch::TPerLookupSearch(TCanvas& Canvas)
    : Canvas(Canvas) {
    OpenList.reserve(164);    // the frontier never exceeds 163 entries
    ClosedList.reserve(4096); // over three times the heaviest run, so passes do not allocate
}

int TPerLookupSearch::iIndexOfPoint(const std::vector<TPoint>& List, TPoint P) {
    return IndexOf(List, P);
}

int TPerLookupSearch::iIndexOfPoint(const std::vector<TPathNode>& List, TPoint P) {
    return IndexOf(List, P);
}

bool TPerLookupSearch::bCloserToEnd(TPoint A, TPoint B) const {
    return Key(A, ptEnd) < Key(B, ptEnd);
}

void TPerLookupSearch::InsertByDistance(TPoint P) {
    // bCloserToEnd(P, Entry) with P's key worked out once for the whole scan.
    const TPoint End = ptEnd;
    const std::int64_t KeyOfP = Key(P, End);
    std::size_t Slot = 0;
    for (std::size_t i = OpenList.size(); i-- > 0;) {
        if (KeyOfP < Key(OpenList[i], End)) {
            Slot = i + 1;
            break;
        }
    }
    OpenList.insert(OpenList.begin() + static_cast<std::ptrdiff_t>(Slot), P);
}

void TPerLookupSearch::Button1Click(TObject* /*Sender*/) {
    OpenList.clear();
    ClosedList.clear();
    int Found = 0;
    OpenList.push_back(ptStart);

    while (!OpenList.empty() && OpenList.size() < 160) {
        const TPoint P = OpenList.back();
        OpenList.pop_back();

        if (ClosedList.empty()) {
            ClosedList.push_back({P.X, P.Y, -1});
        } else {
            for (const TStep Step : Steps) {
                const int j = iIndexOfPoint(ClosedList, Neighbour(P, Step));
                if (j >= 0) {
                    ClosedList.push_back({P.X, P.Y, j});
                    break;
                }
            }
        }

        Canvas.Rectangle(P.X - 10, P.Y - 10, P.X + 10, P.Y + 10);
        if (P == ptEnd) {
            break;
        }

        for (const TStep Step : Steps) {
            const TPoint N = Neighbour(P, Step);
            if (Canvas.GetPixel(N.X, N.Y) == clBlack || iIndexOfPoint(OpenList, N) >= 0 ||
                iIndexOfPoint(ClosedList, N) >= 0) {
                continue;
            }
            InsertByDistance(N);
            ++Found;
            DrawDisc(Canvas, N);
            DrawLabel(Canvas, N, Found);
        }

        // Plain 32-bit subtraction: from black it wraps into the system colour codes.
        Canvas.Brush.Color =
            static_cast<TColor>(static_cast<std::uint32_t>(Canvas.Brush.Color) - 1u);
    }

    Button2Click(nullptr);
}

void TPerLookupSearch::Button2Click(TObject* /*Sender*/) {
    Canvas.Brush.Color = clRed;
    for (int i = static_cast<int>(ClosedList.size()) - 1; i > 0;) {
        const TPathNode& R = ClosedList[static_cast<std::size_t>(i)];
        DrawDisc(Canvas, {R.X, R.Y});
        DrawLabel(Canvas, {R.X, R.Y}, R.Parent);
        i = R.Parent;
    }
}

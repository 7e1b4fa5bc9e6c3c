#include "PathSearch.h"

#include <array>
#include <charconv>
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

template <class Entry> int IndexOf(const std::vector<Entry>& List, TPoint P) {
    for (std::size_t i = 0; i < List.size(); ++i) {
        if (List[i].X == P.X && List[i].Y == P.Y) {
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

TPathSearch::TPathSearch(TCanvas& Canvas)
    : Canvas(Canvas) {
    OpenList.reserve(164); // the frontier never exceeds 163 entries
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
    return Key(A, ptEnd) < Key(B, ptEnd);
}

void TPathSearch::InsertByDistance(TPoint P) {
    std::size_t Slot = 0;
    for (std::size_t i = OpenList.size(); i-- > 0;) {
        if (bCloserToEnd(P, OpenList[i])) {
            Slot = i + 1;
            break;
        }
    }
    OpenList.insert(OpenList.begin() + static_cast<std::ptrdiff_t>(Slot), P);
}

void TPathSearch::Button1Click(TObject* /*Sender*/) {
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

void TPathSearch::Button2Click(TObject* /*Sender*/) {
    Canvas.Brush.Color = clRed;
    for (int i = static_cast<int>(ClosedList.size()) - 1; i > 0;) {
        const TPathNode& R = ClosedList[static_cast<std::size_t>(i)];
        DrawDisc(Canvas, {R.X, R.Y});
        DrawLabel(Canvas, {R.X, R.Y}, R.Parent);
        i = R.Parent;
    }
}

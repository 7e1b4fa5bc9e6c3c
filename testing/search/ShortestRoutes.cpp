/*
 * Builds one flat map of free grid points from the canvas, then searches it twice: a queue-driven
 * walk counts steps, and an ordered set yields lengths. The walk runs first and settles whether
 * the end can be reached, so the length search starts only when there is a length to find. Both
 * share the row-by-row index and the rule that a diagonal step needs just its target free,
 * whatever lies on either side.
 */
#include "ShortestRoutes.h"

#include <cmath>
#include <deque>
#include <limits>
#include <set>
#include <utility>
#include <vector>

TShortestRoutes ShortestRoutes(const TCanvas& Canvas, TPoint Start, TPoint End, TPoint TopLeft,
                               TPoint BottomRight) {
    // Both corners count: X from 0 to 90 gives 90 / 30 + 1 = 4 columns.
    const long long Cols = (static_cast<long long>(BottomRight.X) - TopLeft.X) / 30 + 1;
    const long long Rows = (static_cast<long long>(BottomRight.Y) - TopLeft.Y) / 30 + 1;
    const auto Inside = [&](long long C, long long R) {
        return C >= 0 && R >= 0 && C < Cols && R < Rows;
    };
    const auto Index = [&](long long C, long long R) {
        return static_cast<std::size_t>(R * Cols + C);
    };
    std::vector<char> Free(static_cast<std::size_t>(Cols * Rows));
    for (long long R = 0; R < Rows; ++R) {
        for (long long C = 0; C < Cols; ++C) {
            const TPoint P{static_cast<std::int32_t>(TopLeft.X + 30 * C),
                           static_cast<std::int32_t>(TopLeft.Y + 30 * R)};
            Free[Index(C, R)] = P == Start || Canvas.GetPixel(P.X, P.Y) != clBlack;
        }
    }
    // The start's cell is used without a bounds test, so Start has to lie inside the rectangle.
    const long long SC = (Start.X - TopLeft.X) / 30;
    const long long SR = (Start.Y - TopLeft.Y) / 30;
    const bool bEndOnGrid = (End.X - TopLeft.X) % 30 == 0 && (End.Y - TopLeft.Y) % 30 == 0;
    const long long EC = (static_cast<long long>(End.X) - TopLeft.X) / 30;
    const long long ER = (static_cast<long long>(End.Y) - TopLeft.Y) / 30;
    TShortestRoutes Result;
    if (!bEndOnGrid || !Inside(EC, ER) || !Free[Index(EC, ER)]) {
        return Result;
    }

    // -1 marks a point not reached. The queue hands points out in order of steps, so the first
    // count a point gets is its smallest and is never rewritten.
    std::vector<long long> Steps(Free.size(), -1);
    std::deque<std::pair<long long, long long>> Queue{{SC, SR}};
    Steps[Index(SC, SR)] = 0;
    while (!Queue.empty()) {
        const auto [C, R] = Queue.front();
        Queue.pop_front();
        for (long long DC = -1; DC <= 1; ++DC) {
            for (long long DR = -1; DR <= 1; ++DR) {
                if ((DC || DR) && Inside(C + DC, R + DR) && Free[Index(C + DC, R + DR)] &&
                    Steps[Index(C + DC, R + DR)] < 0) {
                    Steps[Index(C + DC, R + DR)] = Steps[Index(C, R)] + 1;
                    Queue.push_back({C + DC, R + DR});
                }
            }
        }
    }
    if (Steps[Index(EC, ER)] < 0) {
        return Result;
    }
    Result.FewestSteps = Steps[Index(EC, ER)];

    const long double Root2 = std::sqrt(2.0L);
    std::vector<long double> Length(Free.size(), std::numeric_limits<long double>::infinity());
    std::set<std::pair<long double, std::size_t>> Open{{0.0L, Index(SC, SR)}};
    Length[Index(SC, SR)] = 0;
    while (!Open.empty()) {
        const auto [L, I] = *Open.begin();
        Open.erase(Open.begin());
        const long long C = static_cast<long long>(I) % Cols;
        const long long R = static_cast<long long>(I) / Cols;
        for (long long DC = -1; DC <= 1; ++DC) {
            for (long long DR = -1; DR <= 1; ++DR) {
                if (!(DC || DR) || !Inside(C + DC, R + DR) || !Free[Index(C + DC, R + DR)]) {
                    continue;
                }
                const std::size_t J = Index(C + DC, R + DR);
                const long double Via = L + (DC && DR ? Root2 : 1.0L);
                if (Via < Length[J]) {
                    // The set is ordered by length, so the old entry has to go under its old key
                    // before Length changes; a point still at infinity has none, and the erase
                    // does nothing.
                    Open.erase({Length[J], J});
                    Length[J] = Via;
                    Open.insert({Via, J});
                }
            }
        }
    }
    Result.ShortestLength = Length[Index(EC, ER)];
    return Result;
}

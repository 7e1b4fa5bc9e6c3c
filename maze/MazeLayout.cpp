#include "MazeLayout.h"

#include <algorithm>
#include <cstddef>
#include <random>

namespace {

// Whole numbers drawn from std::mt19937, whose sequence the standard fixes, by rejection:
// std::uniform_int_distribution is each standard library's own, so one seed would give another
// maze elsewhere.
class TDraws {
public:
    explicit TDraws(std::uint32_t Seed)
        : Engine(Seed) {}

    // One of 0 .. Count - 1, each as likely; Count is at least 1.
    std::uint32_t Below(std::uint32_t Count) {
        constexpr std::uint64_t Span = std::uint64_t{1} << 32;
        const std::uint64_t Limit = Span - Span % Count;
        for (;;) {
            const std::uint64_t Drawn = Engine();
            if (Drawn < Limit) {
                return static_cast<std::uint32_t>(Drawn % Count);
            }
        }
    }

private:
    std::mt19937 Engine;
};

// The cells: cell (A, B) sits at grid point (2A + 1, 2B + 1).
struct TCells {
    int Columns = 0;
    int Rows = 0;

    std::size_t Index(int A, int B) const { return static_cast<std::size_t>(B) * Columns + A; }
    std::size_t Count() const { return static_cast<std::size_t>(Columns) * Rows; }
};

// A cell's neighbours, right, down, left and up.
constexpr int StepA[] = {1, 0, -1, 0};
constexpr int StepB[] = {0, 1, 0, -1};

// The cells of the largest stretch of fitting cells joined side by side, the first found of
// equally large ones; each cell is 1 there, 0 elsewhere.
std::vector<char> LargestStretch(const TCells& Cells, const std::vector<char>& Fits) {
    std::vector<int> Stretch(Cells.Count(), -1);
    std::vector<std::size_t> Sizes;
    std::vector<std::size_t> Queue;
    for (std::size_t First = 0; First < Cells.Count(); ++First) {
        if (!Fits[First] || Stretch[First] >= 0) {
            continue;
        }
        const int Label = static_cast<int>(Sizes.size());
        Queue.assign(1, First);
        Stretch[First] = Label;
        for (std::size_t Next = 0; Next < Queue.size(); ++Next) {
            const int A = static_cast<int>(Queue[Next] % Cells.Columns);
            const int B = static_cast<int>(Queue[Next] / Cells.Columns);
            for (int d = 0; d < 4; ++d) {
                const int NA = A + StepA[d];
                const int NB = B + StepB[d];
                if (NA < 0 || NB < 0 || NA >= Cells.Columns || NB >= Cells.Rows) {
                    continue;
                }
                const std::size_t N = Cells.Index(NA, NB);
                if (Fits[N] && Stretch[N] < 0) {
                    Stretch[N] = Label;
                    Queue.push_back(N);
                }
            }
        }
        Sizes.push_back(Queue.size());
    }
    std::vector<char> In(Cells.Count(), 0);
    if (Sizes.empty()) {
        return In;
    }
    const int Largest =
        static_cast<int>(std::max_element(Sizes.begin(), Sizes.end()) - Sizes.begin());
    for (std::size_t i = 0; i < Cells.Count(); ++i) {
        In[i] = Stretch[i] == Largest;
    }
    return In;
}

} // namespace

TMazePoint TMazeLayout::At(int Column, int Row) const {
    if (Column < 0 || Row < 0 || Column >= Columns || Row >= Rows) {
        return TMazePoint::Outside;
    }
    return Points[static_cast<std::size_t>(Row) * Columns + Column];
}

bool TMazeLayout::bEmpty() const {
    return std::none_of(Points.begin(), Points.end(),
                        [](TMazePoint P) { return P == TMazePoint::Corridor; });
}

TMazeLayout LayOutMaze(QSize FieldSize, const std::vector<QRect>& Reserved, std::uint32_t Seed) {
    TMazeLayout Maze;
    if (FieldSize.isEmpty()) {
        return Maze;
    }
    Maze.Columns = (FieldSize.width() - 1) / 30 + 1;
    Maze.Rows = (FieldSize.height() - 1) / 30 + 1;
    Maze.Points.assign(static_cast<std::size_t>(Maze.Columns) * Maze.Rows, TMazePoint::Outside);
    const auto Point = [&Maze](int Column, int Row) -> TMazePoint& {
        return Maze.Points[static_cast<std::size_t>(Row) * Maze.Columns + Column];
    };

    // A cell fits where its block, the cell and the eight grid points round it with the pixels
    // between them, lies in the field and clear of what is reserved: walls drawn there cover
    // nothing else.
    const TCells Cells{(Maze.Columns - 1) / 2, (Maze.Rows - 1) / 2};
    std::vector<char> Fits(Cells.Count(), 0);
    for (int B = 0; B < Cells.Rows; ++B) {
        for (int A = 0; A < Cells.Columns; ++A) {
            const QRect Block(60 * A, 60 * B, 61, 61);
            Fits[Cells.Index(A, B)] =
                std::none_of(Reserved.begin(), Reserved.end(),
                             [&Block](const QRect& Rect) { return Rect.intersects(Block); });
        }
    }
    const std::vector<char> In = LargestStretch(Cells, Fits);
    const auto Cell = [&Cells](std::size_t i) {
        return std::pair{static_cast<int>(i % Cells.Columns), static_cast<int>(i / Cells.Columns)};
    };
    // The start nearest the top-left corner, the higher of equally near ones; the end farthest
    // from it, the lower of equally far ones.
    std::size_t StartCell = Cells.Count();
    std::size_t EndCell = Cells.Count();
    for (std::size_t i = 0; i < Cells.Count(); ++i) {
        if (!In[i]) {
            continue;
        }
        const auto [A, B] = Cell(i);
        for (int dB = 0; dB <= 2; ++dB) {
            for (int dA = 0; dA <= 2; ++dA) {
                Point(2 * A + dA, 2 * B + dB) = TMazePoint::Wall;
            }
        }
        const auto Sum = [&Cell](std::size_t j) { return Cell(j).first + Cell(j).second; };
        if (StartCell == Cells.Count() || Sum(i) < Sum(StartCell)) {
            StartCell = i;
        }
        if (EndCell == Cells.Count() || Sum(i) >= Sum(EndCell)) {
            EndCell = i;
        }
    }
    if (StartCell == Cells.Count()) {
        return Maze;
    }

    // A depth-first walk from the start that goes on to a neighbour not yet reached, drawn at
    // random, and steps back where there is none: long winding corridors, every cell reached
    // once.
    TDraws Draws(Seed);
    std::vector<char> Reached(Cells.Count(), 0);
    std::vector<std::size_t> Path{StartCell};
    Reached[StartCell] = 1;
    Point(2 * Cell(StartCell).first + 1, 2 * Cell(StartCell).second + 1) = TMazePoint::Corridor;
    while (!Path.empty()) {
        const auto [A, B] = Cell(Path.back());
        std::size_t Options[4];
        int Directions[4];
        std::uint32_t Count = 0;
        for (int d = 0; d < 4; ++d) {
            const int NA = A + StepA[d];
            const int NB = B + StepB[d];
            if (NA < 0 || NB < 0 || NA >= Cells.Columns || NB >= Cells.Rows) {
                continue;
            }
            const std::size_t N = Cells.Index(NA, NB);
            if (In[N] && !Reached[N]) {
                Options[Count] = N;
                Directions[Count] = d;
                ++Count;
            }
        }
        if (Count == 0) {
            Path.pop_back();
            continue;
        }
        const std::uint32_t Pick = Draws.Below(Count);
        const int d = Directions[Pick];
        Point(2 * A + 1 + StepA[d], 2 * B + 1 + StepB[d]) = TMazePoint::Corridor;
        Point(2 * (A + StepA[d]) + 1, 2 * (B + StepB[d]) + 1) = TMazePoint::Corridor;
        Reached[Options[Pick]] = 1;
        Path.push_back(Options[Pick]);
    }
    const auto Centre = [&Cell](std::size_t i) {
        return TPoint{30 * (2 * Cell(i).first + 1), 30 * (2 * Cell(i).second + 1)};
    };
    Maze.Start = Centre(StartCell);
    Maze.End = Centre(EndCell);
    return Maze;
}

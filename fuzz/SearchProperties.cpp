#include "SearchProperties.h"

#include "RasterCanvas.h"

#include <QRect>
#include <QSize>
#include <algorithm>
#include <iterator>
#include <ostream>
#include <sstream>
#include <tuple>
#include <utility>

namespace {

using TCall = TRecordingSurface::TCall;
using Kind = TRecordingSurface::Kind;
using TCell = std::pair<std::int32_t, std::int32_t>;

// The window's client area at start, and where its combo box sits.
const QSize Client(680, 441);
const QRect ComboBox(536, 296, 145, 19);

// Enough drawings to wall in a good part of the client area, few enough to stay fast.
constexpr std::size_t MaxDrawings = 64;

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

// One of the eight 30-pixel grid steps leads from A to B.
bool AreNeighbours(TPoint A, TPoint B) {
    const std::int64_t dX = std::int64_t{A.X} - B.X;
    const std::int64_t dY = std::int64_t{A.Y} - B.Y;
    return (dX == 0 || dX == 30 || dX == -30) && (dY == 0 || dY == 30 || dY == -30) &&
           (dX != 0 || dY != 0);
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

// Collects broken rules, keeping the first few: one fault tends to break many rules at once.
struct TReport {
    std::vector<std::string> Lines;

    void Fail(std::string What) {
        if (Lines.size() < 20) {
            Lines.push_back(std::move(What));
        }
    }
};

void CheckLists(const TPathSearch& Search, TReport& Report) {
    const auto& Closed = Search.ClosedList;
    const auto& Open = Search.OpenList;
    if (At(Closed[0]) != Search.ptStart || Closed[0].Parent != -1) {
        Report.Fail(Say("ClosedList[0] is ", At(Closed[0]), " with Parent ", Closed[0].Parent,
                        ", not the start ", Search.ptStart, " with Parent -1"));
    }
    for (std::size_t i = 1; i < Closed.size(); ++i) {
        const std::int32_t Parent = Closed[i].Parent;
        if (Parent < 0 || static_cast<std::size_t>(Parent) >= i) {
            Report.Fail(Say("ClosedList[", i, "] has Parent ", Parent, ", outside 0..", i - 1));
        } else if (!AreNeighbours(At(Closed[i]), At(Closed[static_cast<std::size_t>(Parent)]))) {
            Report.Fail(Say("ClosedList[", i, "] at ", At(Closed[i]), " is no grid neighbour of ",
                            "its parent ", Parent, " at ",
                            At(Closed[static_cast<std::size_t>(Parent)])));
        }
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
            Report.Fail(Say(TPoint{Places[i].Cell.first, Places[i].Cell.second},
                            " occurs twice: ", Name(Places[i - 1]), " and ", Name(Places[i])));
        }
    }

    if (Open.size() > 163) {
        Report.Fail(Say("OpenList holds ", Open.size(), " entries, more than 163"));
    }
    for (std::size_t i = 1; i < Open.size(); ++i) {
        const std::int64_t Before = KeyOf(Open[i - 1], Search.ptEnd);
        const std::int64_t Here = KeyOf(Open[i], Search.ptEnd);
        if (Here > Before) {
            Report.Fail(
                Say("OpenList key rises from ", Before, " at ", i - 1, " to ", Here, " at ", i));
        }
    }

    const bool ReachedEnd = At(Closed.back()) == Search.ptEnd;
    if (!ReachedEnd && !Open.empty() && Open.size() < 160) {
        Report.Fail(Say("the run stopped short of the end with ", Open.size(), " points waiting"));
    }
    for (std::size_t i = 0; i + 1 < Closed.size(); ++i) {
        if (At(Closed[i]) == Search.ptEnd) {
            Report.Fail(Say("the end was closed as ClosedList[", i, "] and the run went on"));
        }
    }
}

// The trace: the last calls are a red disc and a label for each record on the Parent links from
// the last record down to, but not including, index 0. Gives where in Calls the trace begins.
std::size_t CheckTrace(const TPathSearch& Search, const std::vector<TCall>& Calls,
                       TReport& Report) {
    const auto& Closed = Search.ClosedList;
    std::vector<std::size_t> Route;
    for (std::size_t i = Closed.size() - 1; i > 0;) {
        Route.push_back(i);
        const std::int32_t Parent = Closed[i].Parent;
        if (Parent < 0 || static_cast<std::size_t>(Parent) >= i) {
            return Calls.size(); // CheckLists reports the link; there is no route to follow
        }
        i = static_cast<std::size_t>(Parent);
    }

    std::vector<const TCall*> Trace;
    std::size_t Begin = Calls.size();
    while (Trace.size() < 2 * Route.size() && Begin > 0) {
        if (Calls[--Begin].What != Kind::Read) {
            Trace.insert(Trace.begin(), &Calls[Begin]);
        }
    }
    if (Trace.size() < 2 * Route.size()) {
        Report.Fail(Say("the run made ", Trace.size(), " drawing calls, fewer than the ",
                        2 * Route.size(), " that tracing ", Route.size(), " records needs"));
        return Calls.size();
    }
    for (std::size_t j = 0; j < Route.size(); ++j) {
        const TPathNode& R = Closed[Route[j]];
        const TCall& Disc = *Trace[2 * j];
        const TCall& Label = *Trace[2 * j + 1];
        if (Disc.What != Kind::Disc || !HasHalfSize(Disc, 15) || Centre(Disc) != At(R) ||
            Disc.Brush != clRed) {
            Report.Fail(Say("route step ", j, " is no red disc around ClosedList[", Route[j],
                            "] at ", At(R)));
        }
        if (Label.What != Kind::Label || Label.First != At(R) ||
            Label.Text != std::to_string(R.Parent) || Label.Brush != clRed) {
            Report.Fail(Say("route step ", j, " is no red label \"", R.Parent, "\" at ", At(R),
                            " but reads \"", Label.Text, "\" at ", Label.First));
        }
    }
    if (!Route.empty() && Trace.back()->Text != "0") {
        Report.Fail(Say("the last route label reads \"", Trace.back()->Text, "\", not \"0\""));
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
            if (Waiting.empty() || Waiting.size() >= 160) {
                Report.Fail(
                    Say("pass ", Passes, " began with ", Waiting.size(), " points waiting"));
            }
            if (!Waiting.empty()) {
                const auto Next = std::min_element(Waiting.begin(), Waiting.end(), Sooner);
                if (Next->P != Centre(C)) {
                    Report.Fail(Say("pass ", Passes, " expanded ", Centre(C),
                                    ", not the nearest waiting point found first, ", Next->P));
                }
                // Take off what was expanded, so that one wrong choice is reported once.
                const auto Taken =
                    std::find_if(Waiting.begin(), Waiting.end(),
                                 [&](const TWaiting& W) { return W.P == Centre(C); });
                Waiting.erase(Taken != Waiting.end() ? Taken : Next);
            }
            if (Passes >= Closed.size() || !HasHalfSize(C, 10) || Centre(C) != At(Closed[Passes])) {
                Report.Fail(Say("square ", Passes, " at ", Centre(C),
                                " is not the expanded square of ClosedList[", Passes, "]"));
            }
            if (C.Brush != Lowered(BrushBefore, Passes)) {
                Report.Fail(Say("square ", Passes, " drawn with brush ", C.Brush, ", not ",
                                Lowered(BrushBefore, Passes)));
            }
            ++Passes;
            break;
        case Kind::Disc: {
            const TPoint P = Centre(C);
            const TColor PassBrush = Lowered(BrushBefore, Passes - (Passes > 0));
            if (Passes == 0) {
                Report.Fail(Say("disc at ", P, " drawn before the first square"));
            } else if (ReachedEnd && Passes == Closed.size()) {
                Report.Fail(Say("point ", P, " found in the pass that reached the end"));
            }
            if (!HasHalfSize(C, 15) || C.Brush != PassBrush) {
                Report.Fail(Say("disc at ", P, " is not a found disc in brush ", PassBrush));
            }
            const TCall* Label = c + 1 < End ? &Calls[c + 1] : nullptr;
            ++Found;
            if (Label == nullptr || Label->What != Kind::Label || Label->First != P ||
                Label->Text != std::to_string(Found) || Label->Brush != PassBrush) {
                Report.Fail(Say("found point ", Found, " at ", P, " is not labelled \"", Found,
                                "\" right after its disc"));
            } else {
                ++c;
            }
            const auto Read = std::find_if(Reads.rbegin(), Reads.rend(),
                                           [&](const auto& R) { return R.first == CellOf(P); });
            if (Read == Reads.rend()) {
                Report.Fail(Say("point ", P, " found without its pixel read"));
            } else if (Read->second == clBlack) {
                Report.Fail(Say("point ", P, " found though its pixel reads black"));
            }
            FoundCells.push_back(CellOf(P));
            Waiting.push_back({P, Found});
            if (Waiting.size() > 163) {
                Report.Fail(Say(Waiting.size(), " points waiting during pass ", Passes - 1));
            }
            break;
        }
        case Kind::Label:
            Report.Fail(Say("label \"", C.Text, "\" at ", C.First, " without a disc before it"));
            break;
        case Kind::Line:
            Report.Fail(Say("the run drew a line from ", C.First, " to ", C.Second));
            break;
        }
    }

    if (Passes != Closed.size()) {
        Report.Fail(Say(Passes, " squares drawn for ", Closed.size(), " closed records"));
    }
    // OpenList from the back is the order the waiting points would be expanded in.
    std::sort(Waiting.begin(), Waiting.end(),
              [&](const TWaiting& A, const TWaiting& B) { return Sooner(B, A); });
    if (Waiting.size() != Search.OpenList.size()) {
        Report.Fail(Say("the passes leave ", Waiting.size(), " points waiting, but OpenList holds ",
                        Search.OpenList.size()));
    } else {
        for (std::size_t i = 0; i < Waiting.size(); ++i) {
            if (Waiting[i].P != Search.OpenList[i]) {
                Report.Fail(Say("OpenList[", i, "] is ", Search.OpenList[i], ", where ",
                                Waiting[i].P, " should wait"));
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
            Report.Fail(
                Say("point ", TPoint{FoundCells[i].first, FoundCells[i].second}, " found twice"));
        }
    }
    std::vector<TCell> NeverFound;
    std::set_difference(Listed.begin(), Listed.end(), FoundCells.begin(), FoundCells.end(),
                        std::back_inserter(NeverFound));
    for (const TCell& Cell : NeverFound) {
        Report.Fail(Say("listed point ", TPoint{Cell.first, Cell.second}, " was never found"));
    }
}

// Reads an input from the front; past its end every byte reads 0.
class TByteReader {
public:
    TByteReader(const std::uint8_t* Data, std::size_t Size)
        : Data(Data)
        , Size(Size) {}

    bool Empty() const { return Next >= Size; }
    std::uint8_t Byte() { return Next < Size ? Data[Next++] : 0; }
    // Count bytes, least significant first.
    std::uint32_t Bytes(int Count) {
        std::uint32_t Value = 0;
        for (int i = 0; i < Count; ++i) {
            Value |= std::uint32_t{Byte()} << (8 * i);
        }
        return Value;
    }

private:
    const std::uint8_t* Data = nullptr;
    std::size_t Size = 0;
    std::size_t Next = 0;
};

TPoint Snapped(TPoint P) {
    return {TPathSearch::iFixPoint(P.X), TPathSearch::iFixPoint(P.Y)};
}

// A point in or just around the client area, as the pointer gives it.
TPoint NearPoint(TByteReader& In) {
    const int X = static_cast<int>(In.Bytes(2) % 770) - 45;
    const int Y = static_cast<int>(In.Bytes(2) % 531) - 45;
    return {X, Y};
}

// A point within +-Reach pixels on both axes.
TPoint FarPoint(TByteReader& In, int Reach) {
    const auto Span = static_cast<std::uint32_t>(2 * Reach + 1);
    const int X = static_cast<int>(In.Bytes(3) % Span) - Reach;
    const int Y = static_cast<int>(In.Bytes(3) % Span) - Reach;
    return {X, Y};
}

// A start or end: mostly near the client area, one in four anywhere within +-100,000 pixels.
TPoint AnyPoint(TByteReader& In) {
    return In.Byte() % 4 == 3 ? FarPoint(In, 100000) : NearPoint(In);
}

TColor AnyBrush(TByteReader& In) {
    switch (In.Byte()) {
    case 0:
        return clBtnFace;
    case 1:
        return clBlack;
    case 2:
        return clYellow;
    case 3:
        return clRed;
    case 4:
        return TColor{In.Byte()};
    default:
        return static_cast<TColor>(In.Bytes(4));
    }
}

void DrawDisc(TCanvas& Canvas, TPoint P) {
    Canvas.Ellipse(P.X - 15, P.Y - 15, P.X + 15, P.Y + 15);
}

// A stroke as the pointer draws it: from the pen position through each point in turn.
void Stroke(TCanvas& Canvas, const std::vector<TPoint>& Points) {
    Canvas.MoveTo(Points.front().X, Points.front().Y);
    for (std::size_t i = 1; i < Points.size(); ++i) {
        Canvas.LineTo(Points[i].X, Points[i].Y);
    }
}

// One drawing of the picture: a stroke, a box, a marker or an old search mark in black.
void DrawOne(TCanvas& Canvas, TByteReader& In, TPoint Start) {
    const std::uint8_t Op = In.Byte();
    switch (Op & 3) {
    case 0: {
        // Strokes end far outside when the pointer is held there; a large screen reaches 3,000.
        const bool Raw = Op & 32;
        const std::size_t Lines = 1 + ((Op >> 2) & 7);
        std::vector<TPoint> Points{NearPoint(In)};
        for (std::size_t i = 0; i < Lines; ++i) {
            Points.push_back(Op & 64 && i + 1 == Lines ? FarPoint(In, 3000) : NearPoint(In));
        }
        if (Op & 128) {
            Points.push_back(Points.front()); // closed: back over the first pixel
        }
        for (TPoint& P : Points) {
            P = Raw ? P : Snapped(P);
        }
        Stroke(Canvas, Points);
        break;
    }
    case 1: {
        // A closed box of grid lines round the start or round a point, as a user walls one in.
        const TPoint Centre = Op & 4 ? Start : Snapped(NearPoint(In));
        const int dX = 30 * (1 + ((Op >> 3) & 3));
        const int dY = 30 * (1 + ((Op >> 5) & 3));
        Stroke(Canvas, {{Centre.X - dX, Centre.Y - dY},
                        {Centre.X + dX, Centre.Y - dY},
                        {Centre.X + dX, Centre.Y + dY},
                        {Centre.X - dX, Centre.Y + dY},
                        {Centre.X - dX, Centre.Y - dY},
                        {Centre.X, Centre.Y - dY}});
        break;
    }
    case 2:
        Canvas.Brush.Color = Op & 4 ? clBlack : clYellow;
        DrawDisc(Canvas, Snapped(NearPoint(In)));
        break;
    case 3: {
        const TPoint P = Snapped(NearPoint(In));
        Canvas.Brush.Color = clBlack;
        if (Op & 4) {
            Canvas.Rectangle(P.X - 10, P.Y - 10, P.X + 10, P.Y + 10);
        } else {
            DrawDisc(Canvas, P);
        }
        break;
    }
    }
}

} // namespace

std::vector<std::string> CheckRun(const TPathSearch& Search, const std::vector<TCall>& Calls,
                                  TColor BrushBefore) {
    TReport Report;
    if (Search.ClosedList.empty()) {
        Report.Fail("ClosedList is empty after the run");
        return Report.Lines;
    }
    CheckLists(Search, Report);
    const std::size_t TraceBegin = CheckTrace(Search, Calls, Report);
    CheckPasses(Search, Calls, TraceBegin, BrushBefore, Report);
    return Report.Lines;
}

TInputScene DrawInput(const std::uint8_t* Data, std::size_t Size, TRasterCanvas& Raster) {
    TByteReader In(Data, Size);
    const std::uint8_t Flags = In.Byte();
    TInputScene Scene;
    Scene.Start = Snapped(AnyPoint(In));
    Scene.End = Snapped(AnyPoint(In));
    Scene.Runs = Flags & 8 ? 2 : 1;
    const TColor Brush = AnyBrush(In);

    if (Flags & 4) {
        Raster.AddControlRect(ComboBox);
    }
    for (std::size_t i = 0; i < MaxDrawings && !In.Empty(); ++i) {
        DrawOne(Raster, In, Scene.Start);
    }
    if (Flags & 1) {
        Raster.Brush.Color = clBlack;
        DrawDisc(Raster, Scene.Start);
    }
    if (Flags & 2) {
        Raster.Brush.Color = clYellow;
        DrawDisc(Raster, Scene.End);
    }
    Raster.Brush.Color = Brush;
    return Scene;
}

TInputCheck CheckInput(const std::uint8_t* Data, std::size_t Size) {
    TRasterCanvas Raster(Client);
    const TInputScene Scene = DrawInput(Data, Size, Raster);
    const TPoint End = Scene.End;
    TRecordingSurface Surface(Raster);
    Surface.Brush = Raster.Brush;
    Surface.PenPos = Raster.PenPos;

    TPathSearch Search(Surface);
    Search.ptStart = Scene.Start;
    Search.ptEnd = End;
    TInputCheck Check;
    for (int Run = 1; Run <= Scene.Runs; ++Run) {
        const TColor Before = Surface.Brush.Color;
        Surface.Clear();
        try {
            Search.Button1Click(nullptr);
        } catch (const TRecordingSurface::TEndlessRun& Endless) {
            Check.Broken.push_back(Say("run ", Run, " did not end: ", Endless.what()));
            Check.Endings.push_back(TEnding::Endless);
            break;
        }
        for (std::string& Line : CheckRun(Search, Surface.Calls, Before)) {
            Check.Broken.push_back(Say("run ", Run, ": ", Line));
        }
        if (Surface.Brush.Color != clRed) {
            Check.Broken.push_back(Say("run ", Run, ": the brush is ", Surface.Brush.Color,
                                       " after the trace, not red"));
        }
        const auto& Closed = Search.ClosedList;
        Check.Endings.push_back(!Closed.empty() && At(Closed.back()) == End ? TEnding::ReachedEnd
                                : Search.OpenList.empty()                   ? TEnding::NoneWaiting
                                                                            : TEnding::Crowded);
    }
    return Check;
}

std::string Hex(const std::uint8_t* Data, std::size_t Size) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string Text;
    Text.reserve(2 * Size);
    for (std::size_t i = 0; i < Size; ++i) {
        Text += Digits[Data[i] >> 4];
        Text += Digits[Data[i] & 15];
    }
    return Text;
}

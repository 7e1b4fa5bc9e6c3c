#include "FuzzInput.h"

#include "Marks.h"
#include "PathSearch.h"

namespace {

// Enough drawings to wall in a good part of the client area, few enough to stay fast.
constexpr std::size_t MaxDrawings = 64;

// Reads an input from the front; past its end every byte reads 0.
class TByteReader {
public:
    TByteReader(const std::uint8_t* Data, std::size_t Size, const TInputWindow& Window)
        : Window(Window)
        , Data(Data)
        , Size(Size) {}

    // The window the input is drawn in.
    const TInputWindow& Window;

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

// A point in the client area or up to 45 pixels around it, as the pointer gives it.
TPoint NearPoint(TByteReader& In) {
    constexpr int Margin = 45;
    const auto Width = static_cast<std::uint32_t>(In.Window.ClientWidth + 2 * Margin);
    const auto Height = static_cast<std::uint32_t>(In.Window.ClientHeight + 2 * Margin);
    const int X = static_cast<int>(In.Bytes(2) % Width) - Margin;
    const int Y = static_cast<int>(In.Bytes(2) % Height) - Margin;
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
        DrawMarker(Canvas, Snapped(NearPoint(In)), Op & 4 ? clBlack : clYellow);
        break;
    case 3: {
        const TPoint P = Snapped(NearPoint(In));
        Canvas.Brush.Color = clBlack;
        if (Op & 4) {
            DrawSquare(Canvas, P);
        } else {
            DrawDisc(Canvas, P);
        }
        break;
    }
    }
}

} // namespace

TInputScene DrawInput(const std::uint8_t* Data, std::size_t Size, TCanvas& Canvas,
                      const TInputWindow& Window) {
    TByteReader In(Data, Size, Window);
    const std::uint8_t Flags = In.Byte();
    TInputScene Scene;
    Scene.Start = Snapped(AnyPoint(In));
    Scene.End = Snapped(AnyPoint(In));
    Scene.Runs = Flags & 8 ? 2 : 1;
    const TColor Brush = AnyBrush(In);

    if (Flags & 4) {
        Window.CoverWithComboBox();
    }
    for (std::size_t i = 0; i < MaxDrawings && !In.Empty(); ++i) {
        DrawOne(Canvas, In, Scene.Start);
    }
    if (Flags & 1) {
        DrawMarker(Canvas, Scene.Start, clBlack);
    }
    if (Flags & 2) {
        DrawMarker(Canvas, Scene.End, clYellow);
    }
    Canvas.Brush.Color = Brush;
    return Scene;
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

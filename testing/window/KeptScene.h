#pragma once

#include "SystemColors.h"
#include "Unit1.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <vector>

// What undo and redo restore of the main window: the whole kept picture and the fields, taken
// as they stand. Header-only, as MainWindowState.h.
struct TKeptScene {
    QImage Picture;
    TPoint ptStart;
    TPoint ptEnd;
    TColor Brush = 0;
    std::vector<TPoint> OpenList;
    std::vector<std::array<int, 3>> ClosedList;
};

inline TKeptScene KeptSceneOf(const TForm1& Form) {
    TKeptScene State{Form.Picture().Picture().copy(), Form.ptStart,  Form.ptEnd,
                     Form.Picture().Brush.Color,      Form.OpenList, {}};
    for (const TPathNode& Node : Form.ClosedList) {
        State.ClosedList.push_back({Node.X, Node.Y, Node.Parent});
    }
    return State;
}

// How Actual differs from Expected, or empty when it does not. The picture may have grown since
// Expected was taken (a resize between the steps): it must then hold all of Expected's picture,
// with clBtnFace, as a picture grows, beyond it.
inline QString KeptSceneDifference(const TKeptScene& Expected, const TKeptScene& Actual) {
    const QImage& Want = Expected.Picture;
    const QImage& Got = Actual.Picture;
    if (Got.width() < Want.width() || Got.height() < Want.height()) {
        return QStringLiteral("the picture is %1 x %2, smaller than %3 x %4")
            .arg(Got.width())
            .arg(Got.height())
            .arg(Want.width())
            .arg(Want.height());
    }
    const QRgb Face = ShownColor(clBtnFace);
    for (int Y = 0; Y < Got.height(); ++Y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Got.constScanLine(Y));
        const auto* WantRow =
            Y < Want.height() ? reinterpret_cast<const QRgb*>(Want.constScanLine(Y)) : nullptr;
        const int Kept = WantRow ? Want.width() : 0;
        if (std::equal(Row, Row + Kept, WantRow) &&
            std::all_of(Row + Kept, Row + Got.width(), [Face](QRgb P) { return P == Face; })) {
            continue;
        }
        for (int X = 0; X < Got.width(); ++X) {
            const QRgb Pixel = X < Kept ? WantRow[X] : Face;
            if (Row[X] != Pixel) {
                return QStringLiteral("pixel (%1, %2) is #%3, not #%4")
                    .arg(X)
                    .arg(Y)
                    .arg(Row[X] & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(Pixel & 0xFFFFFF, 6, 16, QLatin1Char('0'));
            }
        }
    }
    const auto Point = [](TPoint P) { return QStringLiteral("(%1, %2)").arg(P.X).arg(P.Y); };
    if (!(Actual.ptStart == Expected.ptStart)) {
        return QStringLiteral("ptStart is %1, not %2")
            .arg(Point(Actual.ptStart), Point(Expected.ptStart));
    }
    if (!(Actual.ptEnd == Expected.ptEnd)) {
        return QStringLiteral("ptEnd is %1, not %2")
            .arg(Point(Actual.ptEnd), Point(Expected.ptEnd));
    }
    if (Actual.Brush != Expected.Brush) {
        return QStringLiteral("the brush is %1, not %2").arg(Actual.Brush).arg(Expected.Brush);
    }
    if (Actual.OpenList != Expected.OpenList) {
        return QStringLiteral("OpenList holds %1 points, not the %2 expected")
            .arg(Actual.OpenList.size())
            .arg(Expected.OpenList.size());
    }
    if (Actual.ClosedList != Expected.ClosedList) {
        return QStringLiteral("ClosedList holds %1 records, not the %2 expected")
            .arg(Actual.ClosedList.size())
            .arg(Expected.ClosedList.size());
    }
    return {};
}

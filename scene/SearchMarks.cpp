/*
 * The saved brush is tested first, since it can settle the answer without the row-by-row pixel
 * scan.
 */
#include "SearchMarks.h"

#include "SystemColors.h"

bool bHoldsSearchMarks(const TOpenedScene& Scene) {
    if (Scene.State) {
        const TColor Brush = Scene.State->Brush;
        if (Brush != clBtnFace && Brush != clBlack && Brush != clYellow) {
            return true;
        }
    }
    const QImage& Picture = Scene.Picture; // RGB32, as every opened picture is
    const QRgb Red = ShownColor(clRed);
    for (int Y = 0; Y < Picture.height(); ++Y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Picture.constScanLine(Y));
        for (int X = 0; X < Picture.width(); ++X) {
            // RGB32 leaves the top byte unused, so it is forced to 0xFF before comparing with the
            // opaque red.
            if ((Row[X] | 0xFF000000u) == Red) {
                return true;
            }
        }
    }
    return false;
}

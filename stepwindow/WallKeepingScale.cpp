#include "WallKeepingScale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The source pixels one shown pixel's area overlaps along an axis, and how much of each.
struct TSpan {
    int First = 0;
    std::vector<double> Weights; // of First, First + 1, ...; they add up to 1
};

// The spans of the Shown shown pixels over Source source pixels, in whole numbers so that an
// area that only touches a source pixel at its edge never counts it: in units of 1 / Shown,
// shown pixel i covers [i * Source, (i + 1) * Source) and source pixel s [s * Shown, (s + 1) *
// Shown).
std::vector<TSpan> Spans(int Source, int Shown) {
    std::vector<TSpan> All(static_cast<std::size_t>(Shown));
    for (int i = 0; i < Shown; ++i) {
        const long long Begin = static_cast<long long>(i) * Source;
        const long long End = Begin + Source;
        TSpan& Span = All[static_cast<std::size_t>(i)];
        Span.First = static_cast<int>(Begin / Shown);
        for (long long s = Span.First; s * Shown < End; ++s) {
            const long long Covered = std::min(End, (s + 1) * Shown) - std::max(Begin, s * Shown);
            Span.Weights.push_back(static_cast<double>(Covered) / Source);
        }
    }
    return All;
}

// The average of the source area, or black where it holds a wall: the source is Whole's size,
// Shown and Walls from At within it and Around elsewhere.
QImage Shrunk(const QImage& Shown, const QImage& Walls, QPoint At, QSize Whole, QRgb Around,
              QSize Target) {
    const std::vector<TSpan> Columns = Spans(Whole.width(), Target.width());
    const std::vector<TSpan> Rows = Spans(Whole.height(), Target.height());
    // Of each shown column's span: the part over Shown, [Lo, Hi), and the weight beyond it.
    struct TInside {
        std::size_t Lo = 0;
        std::size_t Hi = 0;
        double Outside = 0;
    };
    std::vector<TInside> Inside(Columns.size());
    for (std::size_t x = 0; x < Columns.size(); ++x) {
        const TSpan& Across = Columns[x];
        const int Last = Across.First + static_cast<int>(Across.Weights.size());
        TInside& In = Inside[x];
        In.Lo = static_cast<std::size_t>(std::clamp(At.x() - Across.First, 0, Last - Across.First));
        In.Hi =
            std::max(In.Lo, static_cast<std::size_t>(std::clamp(
                                At.x() + Shown.width() - Across.First, 0, Last - Across.First)));
        for (std::size_t c = 0; c < Across.Weights.size(); ++c) {
            if (c < In.Lo || c >= In.Hi) {
                In.Outside += Across.Weights[c];
            }
        }
    }
    const double AroundR = qRed(Around);
    const double AroundG = qGreen(Around);
    const double AroundB = qBlue(Around);
    QImage Out(Target, QImage::Format_RGB32);
    // One shown row at a time: its source rows averaged across, then each shown pixel down them.
    std::vector<double> Sum(static_cast<std::size_t>(Target.width()) * 3);
    std::vector<bool> Wall(static_cast<std::size_t>(Target.width()));
    for (int y = 0; y < Target.height(); ++y) {
        std::fill(Sum.begin(), Sum.end(), 0.0);
        std::fill(Wall.begin(), Wall.end(), false);
        const TSpan& Down = Rows[static_cast<std::size_t>(y)];
        for (std::size_t r = 0; r < Down.Weights.size(); ++r) {
            const int Source = Down.First + static_cast<int>(r) - At.y();
            const double Weight = Down.Weights[r];
            if (Source < 0 || Source >= Shown.height()) {
                // A row wholly beyond Shown is Around all along.
                for (std::size_t i = 0; i < Wall.size(); ++i) {
                    Sum[3 * i] += Weight * AroundR;
                    Sum[3 * i + 1] += Weight * AroundG;
                    Sum[3 * i + 2] += Weight * AroundB;
                }
                continue;
            }
            const auto* Line = reinterpret_cast<const QRgb*>(Shown.constScanLine(Source));
            const auto* WallLine = Walls.isNull()
                                       ? nullptr
                                       : reinterpret_cast<const QRgb*>(Walls.constScanLine(Source));
            for (int x = 0; x < Target.width(); ++x) {
                const auto i = static_cast<std::size_t>(x);
                const TSpan& Across = Columns[i];
                const TInside& In = Inside[i];
                double R = 0, G = 0, B = 0;
                bool bWall = false;
                for (std::size_t c = In.Lo; c < In.Hi; ++c) {
                    const int Column = Across.First + static_cast<int>(c) - At.x();
                    const QRgb P = Line[Column];
                    R += Across.Weights[c] * qRed(P);
                    G += Across.Weights[c] * qGreen(P);
                    B += Across.Weights[c] * qBlue(P);
                    bWall = bWall || (WallLine && (WallLine[Column] & 0xffffff) == 0);
                }
                // Nothing beyond Shown adds exactly nothing, so a source that is Shown alone
                // averages as it always did.
                R += In.Outside * AroundR;
                G += In.Outside * AroundG;
                B += In.Outside * AroundB;
                Sum[3 * i] += Weight * R;
                Sum[3 * i + 1] += Weight * G;
                Sum[3 * i + 2] += Weight * B;
                Wall[i] = Wall[i] || bWall;
            }
        }
        auto* OutLine = reinterpret_cast<QRgb*>(Out.scanLine(y));
        for (int x = 0; x < Target.width(); ++x) {
            const auto i = static_cast<std::size_t>(x);
            const auto Channel = [](double V) {
                return std::clamp(static_cast<int>(std::lround(V)), 0, 255);
            };
            OutLine[x] = Wall[i] ? qRgb(0, 0, 0)
                                 : qRgb(Channel(Sum[3 * i]), Channel(Sum[3 * i + 1]),
                                        Channel(Sum[3 * i + 2]));
        }
    }
    return Out;
}

} // namespace

QImage ScaledKeepingWalls(const QImage& Shown, const QImage& Walls, QSize Target) {
    const QImage Picture = Shown.convertToFormat(QImage::Format_RGB32);
    if (Picture.isNull() || Target.isEmpty() || Target == Picture.size()) {
        return Picture;
    }
    if (Target.width() > Picture.width() || Target.height() > Picture.height()) {
        return Picture.scaled(Target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return Shrunk(Picture, Walls.isNull() ? Walls : Walls.convertToFormat(QImage::Format_RGB32),
                  {0, 0}, Picture.size(), 0, Target);
}

QImage ScaledKeepingWalls(const QImage& Shown, const QImage& Walls, QPoint At, QSize Whole,
                          QRgb Around, QSize Target) {
    if (At == QPoint(0, 0) && Whole == Shown.size()) {
        return ScaledKeepingWalls(Shown, Walls, Target);
    }
    const QImage Picture = Shown.convertToFormat(QImage::Format_RGB32);
    if (Target.isEmpty() || Whole.isEmpty()) {
        return QImage(Target, QImage::Format_RGB32);
    }
    if (Target.width() <= Whole.width() && Target.height() <= Whole.height()) {
        return Shrunk(Picture, Walls.isNull() ? Walls : Walls.convertToFormat(QImage::Format_RGB32),
                      At, Whole, Around, Target);
    }
    // Larger, the source is smaller than what is shown: it is put together whole.
    QImage Source(Whole, QImage::Format_RGB32);
    Source.fill(Around);
    for (int y = 0; y < Picture.height(); ++y) {
        std::copy_n(reinterpret_cast<const QRgb*>(Picture.constScanLine(y)), Picture.width(),
                    reinterpret_cast<QRgb*>(Source.scanLine(At.y() + y)) + At.x());
    }
    return ScaledKeepingWalls(Source, QImage(), Target);
}

QImage WallsOf(const QImage& Picture) {
    const QImage Source = Picture.convertToFormat(QImage::Format_RGB32);
    QImage Walls(Source.size(), QImage::Format_Mono);
    Walls.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    Walls.fill(0);
    for (int y = 0; y < Source.height(); ++y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Source.constScanLine(y));
        for (int x = 0; x < Source.width(); ++x) {
            if ((Line[x] & 0xffffff) == 0) {
                Walls.setPixel(x, y, 1);
            }
        }
    }
    return Walls;
}

#include "PaperSize.h"

#include <algorithm>
#include <array>

QPageSize::PageSizeId PaperFor(const QLocale& Locale) {
    // The US measurement system goes with Letter; so does most of the Americas that measure in
    // metric, and the Philippines. QLocale tells the system, not the paper.
    if (Locale.measurementSystem() == QLocale::ImperialUSSystem) {
        return QPageSize::Letter;
    }
    static constexpr std::array LetterTerritories{
        QLocale::Canada,       QLocale::Mexico,
        QLocale::Philippines,  QLocale::Chile,
        QLocale::Colombia,     QLocale::CostaRica,
        QLocale::Guatemala,    QLocale::Nicaragua,
        QLocale::Panama,       QLocale::PuertoRico,
        QLocale::ElSalvador,   QLocale::Venezuela,
        QLocale::Belize,       QLocale::DominicanRepublic,
        QLocale::UnitedStates,
    };
    return std::find(LetterTerritories.begin(), LetterTerritories.end(), Locale.territory()) !=
                   LetterTerritories.end()
               ? QPageSize::Letter
               : QPageSize::A4;
}

#include "SceneState.h"

#include "FormLayout.h"

#include <QStringList>
#include <array>
#include <optional>

namespace {

// Two integers with Separator between them, as "30,60" or "680x441", each within int32.
std::optional<std::array<int, 2>> IntPair(const QString& Value, QChar Separator) {
    const QStringList Parts = Value.split(Separator);
    if (Parts.size() != 2) {
        return std::nullopt;
    }
    std::array<int, 2> Pair{};
    for (int i = 0; i < 2; ++i) {
        bool bOk = false;
        Pair[i] = Parts[i].toInt(&bOk);
        // toInt takes surrounding blanks and a plus sign; the format writes neither.
        if (!bOk || Parts[i].trimmed() != Parts[i] || Parts[i].startsWith(u'+')) {
            return std::nullopt;
        }
    }
    return Pair;
}

std::optional<int> OneInt(const QString& Value) {
    bool bOk = false;
    const int Number = Value.toInt(&bOk);
    if (!bOk || Value.trimmed() != Value || Value.startsWith(u'+')) {
        return std::nullopt;
    }
    return Number;
}

} // namespace

QString SceneStateText(const TSceneState& State) {
    return QStringLiteral("version=%1 ptStart=%2,%3 ptEnd=%4,%5 Brush=%6 ModeIndex=%7 "
                          "ClientSize=%8x%9 ScrollOffset=%10,%11")
        .arg(SceneFormatVersion)
        .arg(State.ptStart.X)
        .arg(State.ptStart.Y)
        .arg(State.ptEnd.X)
        .arg(State.ptEnd.Y)
        .arg(State.Brush)
        .arg(State.ModeIndex)
        .arg(State.ClientSize.width())
        .arg(State.ClientSize.height())
        .arg(State.ScrollOffset.x())
        .arg(State.ScrollOffset.y());
}

std::variant<TSceneState, TStateFault> ParseSceneState(const QString& Text) {
    const QStringList Fields = Text.split(u' ');
    const auto Value = [&](int Index, QLatin1String Name) -> std::optional<QString> {
        if (Index >= Fields.size() || !Fields[Index].startsWith(Name + u'=')) {
            return std::nullopt;
        }
        return Fields[Index].mid(Name.size() + 1);
    };
    const std::optional<QString> VersionText = Value(0, QLatin1String("version"));
    const std::optional<int> Version = VersionText ? OneInt(*VersionText) : std::nullopt;
    if (!Version) {
        return TStateFault{QStringLiteral("its gridpath fields are not in a form gridpath writes")};
    }
    if (*Version != SceneFormatVersion) {
        return TStateFault{QStringLiteral("its gridpath fields are in format version %1, and this "
                                          "gridpath reads version %2 only")
                               .arg(*Version)
                               .arg(SceneFormatVersion)};
    }
    const auto Fault = [](QLatin1String Name) {
        return TStateFault{
            QStringLiteral("its gridpath field %1 is missing or cannot be read").arg(Name)};
    };
    // The fields in the order they are written, each exactly once.
    TSceneState State;
    const auto Pair = [&](int Index, QLatin1String Name, QChar Separator) {
        const std::optional<QString> Text = Value(Index, Name);
        return Text ? IntPair(*Text, Separator) : std::nullopt;
    };
    const auto Single = [&](int Index, QLatin1String Name) {
        const std::optional<QString> Text = Value(Index, Name);
        return Text ? OneInt(*Text) : std::nullopt;
    };
    if (const auto P = Pair(1, QLatin1String("ptStart"), u',')) {
        State.ptStart = {(*P)[0], (*P)[1]};
    } else {
        return Fault(QLatin1String("ptStart"));
    }
    if (const auto P = Pair(2, QLatin1String("ptEnd"), u',')) {
        State.ptEnd = {(*P)[0], (*P)[1]};
    } else {
        return Fault(QLatin1String("ptEnd"));
    }
    if (const auto B = Single(3, QLatin1String("Brush"))) {
        State.Brush = *B;
    } else {
        return Fault(QLatin1String("Brush"));
    }
    if (const auto M = Single(4, QLatin1String("ModeIndex"))) {
        State.ModeIndex = *M;
    } else {
        return Fault(QLatin1String("ModeIndex"));
    }
    if (const auto S = Pair(5, QLatin1String("ClientSize"), u'x')) {
        State.ClientSize = {(*S)[0], (*S)[1]};
    } else {
        return Fault(QLatin1String("ClientSize"));
    }
    if (const auto O = Pair(6, QLatin1String("ScrollOffset"), u',')) {
        State.ScrollOffset = {(*O)[0], (*O)[1]};
    } else {
        return Fault(QLatin1String("ScrollOffset"));
    }
    if (Fields.size() != 7) {
        return TStateFault{
            QStringLiteral("its gridpath fields end in something gridpath does not write")};
    }
    return State;
}

std::optional<TStateFault> StateMisfit(const TSceneState& State, QSize PictureSize) {
    if (State.ModeIndex < FormLayout::NoMode ||
        State.ModeIndex >= FormLayout::ComboBox1Items.size()) {
        return TStateFault{QStringLiteral("its mode index %1 names no mode").arg(State.ModeIndex)};
    }
    const QSize Client = State.ClientSize;
    if (Client.width() <= 0 || Client.height() <= 0) {
        return TStateFault{QStringLiteral("its client area of %1 x %2 pixels is empty")
                               .arg(Client.width())
                               .arg(Client.height())};
    }
    const QPoint Offset = State.ScrollOffset;
    if (Offset.x() < 0 || Offset.y() < 0) {
        return TStateFault{
            QStringLiteral("its scroll offset %1, %2 is negative").arg(Offset.x()).arg(Offset.y())};
    }
    // In 64 bits: the fields may come from any file.
    if (qint64{Offset.x()} + Client.width() > PictureSize.width() ||
        qint64{Offset.y()} + Client.height() > PictureSize.height()) {
        return TStateFault{QStringLiteral("its client area at its scroll offset reaches beyond "
                                          "the picture of %1 x %2 pixels")
                               .arg(PictureSize.width())
                               .arg(PictureSize.height())};
    }
    return std::nullopt;
}

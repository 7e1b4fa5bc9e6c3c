#include "SceneState.h"

#include "FormLayout.h"

#include <QStringList>
#include <array>
#include <optional>

namespace {

using namespace Qt::StringLiterals;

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

// Where the integers of one field lie in a state: two, or one and a null.
using TFieldInts = std::array<int*, 2>;

TFieldInts IntsOf(int& Number) {
    return {&Number, nullptr};
}
TFieldInts IntsOf(TPoint& Point) {
    return {&Point.X, &Point.Y};
}
TFieldInts IntsOf(QPoint& Point) {
    return {&Point.rx(), &Point.ry()};
}
TFieldInts IntsOf(QSize& Size) {
    return {&Size.rwidth(), &Size.rheight()};
}

// The integers of the state's member Member.
template <auto Member> TFieldInts MemberInts(TSceneState& State) {
    return IntsOf(State.*Member);
}

// One field of the state chunk after the version: its name, its form (one integer, or two with
// Separator between them) and where its integers lie in a state.
struct TStateField {
    QLatin1String Name;
    QChar Separator; // null for a field of one integer
    TFieldInts (*Ints)(TSceneState& State);
};

// The fields in the order they are written and read, each exactly once.
const std::array<TStateField, 6> StateFields{{
    {"ptStart"_L1, u',', MemberInts<&TSceneState::ptStart>},
    {"ptEnd"_L1, u',', MemberInts<&TSceneState::ptEnd>},
    {"Brush"_L1, QChar(), MemberInts<&TSceneState::Brush>},
    {"ModeIndex"_L1, QChar(), MemberInts<&TSceneState::ModeIndex>},
    {"ClientSize"_L1, u'x', MemberInts<&TSceneState::ClientSize>},
    {"ScrollOffset"_L1, u',', MemberInts<&TSceneState::ScrollOffset>},
}};

// Reads Value in Field's form into State; false where Value is not in that form.
bool ReadField(const TStateField& Field, const QString& Value, TSceneState& State) {
    const TFieldInts Ints = Field.Ints(State);
    if (Field.Separator.isNull()) {
        const std::optional<int> Number = OneInt(Value);
        if (Number) {
            *Ints[0] = *Number;
        }
        return Number.has_value();
    }
    const std::optional<std::array<int, 2>> Pair = IntPair(Value, Field.Separator);
    if (Pair) {
        *Ints[0] = (*Pair)[0];
        *Ints[1] = (*Pair)[1];
    }
    return Pair.has_value();
}

// Field's value in State, as the chunk holds it. State is a copy: the table reaches a state's
// integers to fill them in too.
QString FieldText(const TStateField& Field, TSceneState State) {
    const TFieldInts Ints = Field.Ints(State);
    const QString First = QString::number(*Ints[0]);
    return Field.Separator.isNull() ? First : First + Field.Separator + QString::number(*Ints[1]);
}

} // namespace

QString SceneStateText(const TSceneState& State) {
    QString Text = QStringLiteral("version=%1").arg(SceneFormatVersion);
    for (const TStateField& Field : StateFields) {
        Text += u' ' + Field.Name + u'=' + FieldText(Field, State);
    }
    return Text;
}

std::variant<TSceneState, TStateFault> ParseSceneState(const QString& Text) {
    const QStringList Fields = Text.split(u' ');
    const auto Value = [&](qsizetype Index, QLatin1String Name) -> std::optional<QString> {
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
    TSceneState State;
    for (std::size_t i = 0; i < StateFields.size(); ++i) {
        const TStateField& Field = StateFields[i];
        const std::optional<QString> FieldValue = Value(qsizetype(i) + 1, Field.Name);
        if (!FieldValue || !ReadField(Field, *FieldValue, State)) {
            return TStateFault{QStringLiteral("its gridpath field %1 is missing or cannot be read")
                                   .arg(Field.Name)};
        }
    }
    if (Fields.size() != qsizetype(StateFields.size()) + 1) {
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
        return TStateFault{QStringLiteral("its window size of %1 x %2 pixels is empty")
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
        return TStateFault{QStringLiteral("its drawing field at its scroll offset reaches beyond "
                                          "the picture of %1 x %2 pixels")
                               .arg(PictureSize.width())
                               .arg(PictureSize.height())};
    }
    return std::nullopt;
}

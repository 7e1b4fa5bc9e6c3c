#include "ListModels.h"

#include "FrontierSlot.h"

TReplayListModel::TReplayListModel(QStringList Titles, QStringList Tips)
    : Titles(std::move(Titles))
    , Tips(std::move(Tips)) {}

void TReplayListModel::SetReplay(const TSearchReplay* NewReplay) {
    beginResetModel();
    Replay = NewReplay;
    endResetModel();
}

bool TReplayListModel::bShownRole(int Role) {
    return Role == Qt::DisplayRole || Role == Qt::AccessibleTextRole;
}

int TReplayListModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : static_cast<int>(Titles.size());
}

QVariant TReplayListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation == Qt::Horizontal && Role == Qt::ToolTipRole) {
        return Section >= 0 && Section < Tips.size() ? QVariant(Tips[Section]) : QVariant();
    }
    if (Role != Qt::DisplayRole) {
        return {};
    }
    if (Orientation == Qt::Horizontal) {
        return Section >= 0 && Section < Titles.size() ? QVariant(Titles[Section]) : QVariant();
    }
    return Section + 1;
}

TOpenListModel::TOpenListModel()
    : TReplayListModel({QStringLiteral("Index"), QStringLiteral("X"), QStringLiteral("Y"),
                        QStringLiteral("Sq. dist.")},
                       {QStringLiteral("The index in OpenList"), QStringLiteral("X"),
                        QStringLiteral("Y"), QStringLiteral("The squared distance to the end")}) {}

std::optional<std::size_t> TOpenListModel::IndexOf(int Row) const {
    if (!Replay || Row < 0 || static_cast<std::size_t>(Row) >= Replay->OpenList().size()) {
        return std::nullopt;
    }
    return Replay->OpenList().size() - 1 - static_cast<std::size_t>(Row);
}

std::optional<TPoint> TOpenListModel::PointOf(int Row) const {
    const auto Index = IndexOf(Row);
    return Index ? std::optional(Replay->OpenList()[*Index]) : std::nullopt;
}

int TOpenListModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() || !Replay ? 0 : static_cast<int>(Replay->OpenList().size());
}

QVariant TOpenListModel::data(const QModelIndex& Cell, int Role) const {
    const auto Index = Cell.isValid() && bShownRole(Role) ? IndexOf(Cell.row()) : std::nullopt;
    if (!Index) {
        return {};
    }
    const TPoint& P = Replay->OpenList()[*Index];
    switch (Cell.column()) {
    case ciIndex:
        return QString::number(*Index);
    case ciX:
        return QString::number(P.X);
    case ciY:
        return QString::number(P.Y);
    case ciDistance:
        return QString::number(DistanceKey(P, Replay->ptEnd()));
    default:
        return {};
    }
}

TClosedListModel::TClosedListModel()
    : TReplayListModel({QStringLiteral("Index"), QStringLiteral("X"), QStringLiteral("Y"),
                        QStringLiteral("Parent")},
                       {QStringLiteral("The index in ClosedList"), QStringLiteral("X"),
                        QStringLiteral("Y"),
                        QStringLiteral("The index of the point it links back to")}) {}

const TPathNode* TClosedListModel::NodeOf(int Row) const {
    if (!Replay || Row < 0 || static_cast<std::size_t>(Row) >= Replay->ClosedList().size()) {
        return nullptr;
    }
    return &Replay->ClosedList()[static_cast<std::size_t>(Row)];
}

std::optional<TPoint> TClosedListModel::PointOf(int Row) const {
    const TPathNode* Node = NodeOf(Row);
    return Node ? std::optional(TPoint{Node->X, Node->Y}) : std::nullopt;
}

int TClosedListModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() || !Replay ? 0 : static_cast<int>(Replay->ClosedList().size());
}

QVariant TClosedListModel::data(const QModelIndex& Cell, int Role) const {
    const TPathNode* Node = Cell.isValid() && bShownRole(Role) ? NodeOf(Cell.row()) : nullptr;
    if (!Node) {
        return {};
    }
    switch (Cell.column()) {
    case ciIndex:
        return QString::number(Cell.row());
    case ciX:
        return QString::number(Node->X);
    case ciY:
        return QString::number(Node->Y);
    case ciParent:
        return QString::number(Node->Parent);
    default:
        return {};
    }
}

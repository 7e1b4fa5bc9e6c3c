/*
 * Presents the replay's two lists to Qt views without copying their points: each cell is read from
 * the replay when a view asks. SetReplay is the refresh point, resetting the model and remaking
 * any row order kept beside the list. Both models turn a row into a list entry in one
 * bounds-checked method, which the cell text and PointOf share, so what is shown and what is
 * selected agree.
 */
#include "ListModels.h"

#include "FrontierSlot.h"

#include <algorithm>

TReplayListModel::TReplayListModel(QStringList Titles, QStringList Tips)
    : Titles(std::move(Titles))
    , Tips(std::move(Tips)) {}

void TReplayListModel::SetReplay(const TSearchReplay* NewReplay) {
    beginResetModel();
    Replay = NewReplay;
    // Runs after Replay is set and before the reset ends, so that the row order fits the new list
    // by the time the views ask for rows.
    Reordered();
    endResetModel();
}

void TReplayListModel::SetTitles(QStringList NewTitles, QStringList NewTips) {
    // The column count changes here without a signal to the views. They learn of it from the reset
    // in the next SetReplay, which must therefore follow.
    Titles = std::move(NewTitles);
    Tips = std::move(NewTips);
}

bool TReplayListModel::bShownRole(int Role) {
    return Role == Qt::DisplayRole || Role == Qt::AccessibleTextRole;
}

int TReplayListModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : static_cast<int>(Titles.size());
}

QVariant TReplayListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation == Qt::Horizontal && Role == Qt::ToolTipRole) {
        // Tips are answered before the role check below, which would turn the tooltip role away.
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

namespace {

// The waiting points' columns: while practising, the first is the label in the order found, and the
// distance is there only as a hint.
bool bDistanceShown(bool bPractising, bool bDistances) {
    return !bPractising || bDistances;
}

QStringList OpenTitles(bool bPractising, bool bDistances) {
    QStringList Titles{bPractising ? QStringLiteral("Found") : QStringLiteral("Index"),
                       QStringLiteral("X"), QStringLiteral("Y")};
    if (bDistanceShown(bPractising, bDistances)) {
        Titles << QStringLiteral("Sq. dist.");
    }
    return Titles;
}

QStringList OpenTips(bool bPractising, bool bDistances) {
    QStringList Tips{bPractising ? QStringLiteral("The order in which the point was found")
                                 : QStringLiteral("The index in OpenList"),
                     QStringLiteral("X"), QStringLiteral("Y")};
    if (bDistanceShown(bPractising, bDistances)) {
        Tips << QStringLiteral("The squared distance to the end");
    }
    return Tips;
}

} // namespace

TOpenListModel::TOpenListModel()
    : TReplayListModel(OpenTitles(false, true), OpenTips(false, true)) {}

void TOpenListModel::SetPractising(bool bPractising, bool bDistances) {
    bFoundOrder = bPractising;
    SetTitles(OpenTitles(bPractising, bDistances), OpenTips(bPractising, bDistances));
}

void TOpenListModel::Reordered() {
    FoundOrder.clear();
    // In the normal order no table is needed, as IndexOf computes the index from the row.
    if (!bFoundOrder || !Replay) {
        return;
    }
    for (std::size_t i = 0; i < Replay->OpenList().size(); ++i) {
        FoundOrder.push_back(i);
    }
    // The start has label 0, before every point found.
    std::stable_sort(FoundOrder.begin(), FoundOrder.end(), [this](std::size_t A, std::size_t B) {
        // A and B are indexes into OpenList, not labels. Labels of 4, 0 and 2 at indexes 0, 1 and
        // 2 give FoundOrder 1, 2, 0.
        return Replay->FoundLabel(Replay->OpenList()[A]) <
               Replay->FoundLabel(Replay->OpenList()[B]);
    });
}

std::optional<std::size_t> TOpenListModel::IndexOf(int Row) const {
    // The sign is tested before the cast, since a negative row would become a huge unsigned
    // number. An empty list gives none for every row, which also keeps the subtraction below from
    // wrapping.
    if (!Replay || Row < 0 || static_cast<std::size_t>(Row) >= Replay->OpenList().size()) {
        return std::nullopt;
    }
    if (bFoundOrder) {
        // The bound above is that of OpenList, so FoundOrder must have been remade since the list
        // or the order last changed.
        return FoundOrder[static_cast<std::size_t>(Row)];
    }
    // With five points, row 0 is index 4, the back of the list, and row 4 is index 0.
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
    // IndexOf also covers a null replay and a row past the end, so one test of Index guards all
    // the reads below.
    const auto Index = Cell.isValid() && bShownRole(Role) ? IndexOf(Cell.row()) : std::nullopt;
    if (!Index) {
        return {};
    }
    const TPoint& P = Replay->OpenList()[*Index];
    switch (Cell.column()) {
    case ciIndex:
        if (bFoundOrder) {
            const int Label = Replay->FoundLabel(P);
            return Label > 0 ? QString::number(Label) : QStringLiteral("start");
        }
        return QString::number(*Index);
    case ciX:
        return QString::number(P.X);
    case ciY:
        return QString::number(P.Y);
    case ciDistance:
        // With distances hidden there are three columns, and ciDistance, being 3, fails the test,
        // so an index left from the wider table shows nothing.
        return Cell.column() < columnCount()
                   ? QVariant(QString::number(DistanceKey(P, Replay->ptEnd())))
                   : QVariant();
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
    // Points into the replay's own list, so use it at once and do not keep it across a move of the
    // replay.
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
        // Rows here follow the list's order, so the row is the index that the Parent column of
        // other rows refers to.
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

/*
 * Serves rows of whole numbers to Qt views as a flat table, replaced as a whole inside a model
 * reset so that the views drop their old indexes.
 */
#include "IntTable.h"

TIntTable::TIntTable(QStringList Titles, QObject* Parent)
    : QAbstractTableModel(Parent)
    , Titles(std::move(Titles)) {}

void TIntTable::SetRows(std::vector<std::vector<long long>> Rows) {
    beginResetModel();
    Values = std::move(Rows);
    endResetModel();
}

int TIntTable::rowCount(const QModelIndex& Parent) const {
    // A valid parent is a cell, and cells have no children.
    return Parent.isValid() ? 0 : static_cast<int>(Values.size());
}

int TIntTable::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : static_cast<int>(Titles.size());
}

QVariant TIntTable::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || (Role != Qt::DisplayRole && Role != Qt::AccessibleTextRole)) {
        return {};
    }
    const auto& Row = Values[static_cast<std::size_t>(Index.row())];
    const auto Column = static_cast<std::size_t>(Index.column());
    // A row shorter than the titles shows blank cells instead of being read past its end.
    return Column < Row.size() ? QVariant(QString::number(Row[Column])) : QVariant();
}

QVariant TIntTable::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Role != Qt::DisplayRole) {
        return {};
    }
    if (Orientation == Qt::Horizontal) {
        return Section >= 0 && Section < Titles.size() ? QVariant(Titles[Section]) : QVariant();
    }
    // Row headers count from 1, so row 0 reads 1.
    return Section + 1;
}

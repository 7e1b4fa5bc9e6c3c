#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

// A read-only table of whole numbers under column titles, for the replay's lists.
class TIntTable final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TIntTable(QStringList Titles, QObject* Parent = nullptr);

    // Replaces every row; each row has one value per title.
    void SetRows(std::vector<std::vector<long long>> Rows);
    const std::vector<std::vector<long long>>& Rows() const { return Values; }

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;

private:
    QStringList Titles;
    std::vector<std::vector<long long>> Values;
};

#pragma once

#include "SearchReplay.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <optional>
#include <vector>

// One of the replay's lists as a read-only table under column titles. It reads the replay's list
// as it stands, so SetReplay must follow each move of the replay.
class TReplayListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Shows Replay as it now stands, which must outlive its use here; null shows no rows.
    void SetReplay(const TSearchReplay* Replay);
    // The grid point of row Row, or none past the list's end.
    virtual std::optional<TPoint> PointOf(int Row) const = 0;

    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;

protected:
    // Titles head the columns; Tips, one for each, say in full what a short title stands for.
    TReplayListModel(QStringList Titles, QStringList Tips);
    // Shows the columns under Titles, with their Tips, from now on.
    void SetTitles(QStringList NewTitles, QStringList NewTips);
    // What a model keeps of its replay's list, made again as SetReplay shows it; nothing here.
    virtual void Reordered() {}
    // The roles the tables answer: the text shown and the text read out.
    static bool bShownRole(int Role);

    const TSearchReplay* Replay = nullptr;

private:
    QStringList Titles;
    QStringList Tips;
};

// OpenList from the back: row 0 is the point taken next. Each row shows the point's index in the
// list, its X and Y and its squared distance to ptEnd. While practising, the rows come in the
// order the points were found, the first column their labels, and the distance only as a hint:
// nothing says which is taken next.
class TOpenListModel final : public TReplayListModel {
    Q_OBJECT

public:
    enum EColumn { ciIndex, ciX, ciY, ciDistance };

    TOpenListModel();
    // Rows in the order found, without distances unless bDistances, while bPractising; takes
    // effect at the next SetReplay.
    void SetPractising(bool bPractising, bool bDistances);
    // The index in OpenList of row Row, or none past the list's end.
    std::optional<std::size_t> IndexOf(int Row) const;
    std::optional<TPoint> PointOf(int Row) const override;

    int rowCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Cell, int Role = Qt::DisplayRole) const override;

private:
    void Reordered() override;

    bool bFoundOrder = false;
    std::vector<std::size_t> FoundOrder; // the OpenList index of each row while practising
};

// ClosedList in the order the points were taken. Each row shows the node's index in the list, its
// X and Y and the index of the node it links back to.
class TClosedListModel final : public TReplayListModel {
    Q_OBJECT

public:
    enum EColumn { ciIndex, ciX, ciY, ciParent };

    TClosedListModel();
    // The node of row Row, or null past the list's end.
    const TPathNode* NodeOf(int Row) const;
    std::optional<TPoint> PointOf(int Row) const override;

    int rowCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Cell, int Role = Qt::DisplayRole) const override;
};

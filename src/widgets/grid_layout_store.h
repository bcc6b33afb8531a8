#pragma once

#include <QList>
#include <QString>

namespace widgets {

// A grid's column widths kept per user: under one key of the current-user
// hive, one value "Col<n>" per 0-based column holding its width in twips.
class GridLayoutStore {
public:
    // Given to a column without a usable stored width (missing, 0, not a number).
    static constexpr int kDefaultWidthTwips = 1000;

    // "SOFTWARE\Kestrix\Settings\<gridKey>", where most grids keep theirs.
    static QString kestrixKey(const QString& gridKey);
    // "SOFTWARE\TolvaneERP\Settings\<gridKey>", the voucher and gate pass grids'.
    static QString tolvaneKey(const QString& gridKey);

    explicit GridLayoutStore(QString keyPath);

    // A settings store that cannot be read gives the default widths.
    QList<int> load(int columnCount) const;
    // All widths in one write of the user file; a file that cannot be
    // written keeps the old widths.
    void save(const QList<int>& widthsTwips) const;

private:
    QString keyPath_;
};

}  // namespace widgets

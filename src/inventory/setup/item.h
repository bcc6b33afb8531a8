#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace inventory {

// A unit of an item as the units grid holds it: the factor as typed.
struct ItemUnit {
    QString unit;
    QString factor;
};

// An item as the item master edits it. The code's parts are kept as typed;
// the optional codes 4 and 5 as typed too (their numeric value is stored).
struct Item {
    QString segmentOne;
    QString segmentTwo;
    QString segmentThree;
    QString serial;
    QString description;
    QDate created;
    QString serialNumber;
    std::array<QString, 3> comments;
    QString optionFour;
    QString optionFive;
    // Sale taxes 1 to 5: a TXSALE class id, empty for none.
    std::array<QString, 5> taxClasses;
    QString stockUnit;
    QString pictureFile;
    bool inactive = false;
    QString emptyItemId;
    std::vector<ItemUnit> units;
    QStringList codes;

    // "01-02-03-0001", composed from the parts as they stand.
    QString itemId() const;
    // "01-02-03", the family the serial counts in.
    QString family() const;
};

// The item code without its dashes: the linked code every item gets.
QString ownCode(const QString& itemId);

}  // namespace inventory

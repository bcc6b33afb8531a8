#pragma once

#include "support/builders/table_row.h"

#include "core/decimal.h"

#include <QString>

#include <utility>
#include <vector>

namespace testsupport {

// An item (ICITEM) with the units it is bought or sold in (ICUNIT); the
// columns not named stay NULL.
class Item : public RowBuilder<Item> {
public:
    explicit Item(const QString& itemId);

    Item& description(const QString& text);
    Item& stockUnit(const QString& unit);
    Item& barcode(db::Value serial);
    // Slot 0 is Stax, slots 1 to 4 Stax1 to Stax4.
    Item& taxClass(db::Value classId, int slot = 0);
    // The codes of the item's first one, two and three segments.
    Item& seg1Id(const QString& code);
    Item& seg2Id(const QString& code);
    Item& seg3Id(const QString& code);
    Item& optional5(int code);
    Item& unit(const QString& unit, core::Decimal conversion);

    void insert(db::Connection& connection) const;

private:
    QString itemId_;
    std::vector<std::pair<QString, core::Decimal>> units_;
};

// One more unit of an item already there (ICUNIT).
void addUnit(db::Connection& connection, const QString& itemId, const QString& unit, core::Decimal conversion);

}  // namespace testsupport

#pragma once

#include <QString>

#include <optional>
#include <QStringList>
#include <vector>

namespace database {

// A column outside the item's own row that holds an item code.
struct ItemCodeColumn {
    QString table;
    QString column;
    // What the rows are, for the refusal to delete an item in use; empty
    // for the item's own records, which go with it.
    QString what;
    // The other key columns of a table holding one row per item and key
    // (ICUNIT's Unit); empty where the item alone is the key, null for a
    // table without such a key.
    std::optional<QStringList> keyedBy = std::nullopt;
};

// Every item-code column of the company database but ICITEM.ItemID: what
// an item code change rewrites and what an item's delete checks.
const std::vector<ItemCodeColumn>& itemCodeColumns();

}  // namespace database

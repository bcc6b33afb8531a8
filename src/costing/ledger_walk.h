#pragma once

#include "costing/item_cost.h"
#include "database/inventory_ledger.h"
#include "platform/db/value.h"

#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

// What the one-item and the many-item layer walks share: the conditions of
// a walk and the pieces of their statements.
namespace costing {

// A line's stock units as the FIFO and LIFO walks count them: the product
// rounded once, so that the sums by day and the running sums by row hold
// the same four places, whichever walk adds them. SQLite rounds through
// text, so a whole product (already its own rounding) is taken as it is.
QString walkUnits(const db::Connection& ledger);

// The rows FIFO and LIFO walk: receipts, transfers in and sale returns.
inline const QString kLayer = QStringLiteral("(DocType IN (1, 3) OR (DocType = 6 AND Qty > 0))");

// The walk's order: by date, then DocType, DocNo, pkid; the first
// `fixedKeys` of them left out.
QString layerOrder(bool newestFirst, int fixedKeys = 0);

// Items read by one grouped statement at most; fewer are padded up to a
// power of two (the last code repeated), so a few statement texts serve
// documents of every size. SQLite, without statistics, walks the lines by
// their item index for up to eight codes, and for more reads every line of
// the location by its document (twice the work at a quarter of the items).
qsizetype itemsPerRead(const db::Connection* connection);
qsizetype paddedCount(qsizetype count);

// The values of a statement's kinds in their order: each kind's placeholders
// take the same values.
std::vector<db::Value> perKind(const std::vector<db::Value>& values);

// A piece of WHERE text with the values its placeholders take.
struct ItemCost::Condition {
    QString sql;
    std::vector<db::Value> values;
};

// What a FIFO or LIFO walk keeps: its direction, the rows the balance
// keeps and the receipt rows it walks.
struct ItemCost::Walk {
    bool newestFirst;
    Condition keep;
    Condition layers;
    // The same settled for each kind by its DocType: the priced kind keeps
    // what `leftOut` does not name, every other kind all its rows; a sale
    // return priced (`returnNo`) leaves its own lines out of the layers.
    int tranType;
    Condition leftOut;
    std::optional<int> returnNo;

    // Receipts and transfers in are layers, every row of them.
    bool allLayers(const database::LedgerKind& kind) const { return kind.docType == 1 || kind.docType == 3; }
    // The layers of a kind that holds some: nothing for a kind of none or of
    // only layers.
    std::optional<Condition> layersOf(const database::LedgerKind& kind) const;
    // A kind's columns in the walk by days: the balance, the receipts and
    // the strays (a line whose copied date is not its document's, or a
    // negative receipt row), with `units` a line's stock units; their
    // placeholders' values added to `values` when given.
    QStringList dayColumns(const database::LedgerKind& kind, const QString& units,
                           std::vector<db::Value>* values) const;
};

}  // namespace costing

#pragma once

#include "pos/pricing/transaction_type_check.h"

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace pos {

class SaleDocument;

inline const QString kOrderNotFound = QStringLiteral("Sales Order not found or Sales Order is completed.");
inline const QString kOrderNotFoundTitle = QStringLiteral("Find SO");

// What an import brought beside the document's own fields.
struct ImportedOrder {
    QString narration;
    TypeCheckResult typeCheck;
    // The recompute's price-list failure, to be shown (titled "Error").
    std::optional<QString> totalsFailure;
};

// Fills the sale from the open order the number box names at the sale's
// location: its header (the sale dated `currentDate`, the inventory's
// current date), and, when it has outstanding lines, the lines in its line
// order with the outstanding quantities, each computed as a typed line
// would be (amount, promotion amount, discount scaled to the quantity,
// taxes); cells the order does not give stay empty. Then the type check
// and the recompute run. Nothing when the order is not open there: the
// sale is unchanged. A failed read throws.
std::optional<ImportedOrder> importOrder(db::Connection& connection, const QString& orderNoText, QDate currentDate,
                                         SaleDocument& document);

}  // namespace pos

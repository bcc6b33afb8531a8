#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace pos {

// What the last type check decided about the sale, kept until the next
// check (a new sale leaves it alone).
struct SaleKind {
    // ICTRTYP.Nature: 0 retail, 1 whole sale.
    int nature = 0;
    // The collection type's customer control account; empty for none.
    QString controlAccount;
    bool hireSale = false;
    // The instalment tab can be selected (the hire-amount column shows with hireSale).
    bool installmentTabOpen = false;
    // The customer box and its buttons; when clear the customer is 0.
    bool customerEnabled = false;
};

struct TypeCheckResult {
    bool passed = false;
    // The type's description, when the type exists.
    QString description;
    // The message to show (exclamation icon), if any.
    QString message;
};

// Checks the sale's type and its collection type at the location, updating
// the kept kind; a type that does not exist changes nothing.
TypeCheckResult checkTransactionType(db::Connection& connection, int locId, const QString& typeId, SaleKind& kind);

}  // namespace pos

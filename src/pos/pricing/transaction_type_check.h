#pragma once

#include <QString>

namespace db {
class Connection;
class Query;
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

// The same check read with another statement (a sale's load reads it with
// its header): the columns to select, after the tables ICTRTYP t and the
// joins of transactionTypeJoins, and the check of the row read.
QString transactionTypeColumns();
// `locId` and `typeId` are SQL expressions: placeholders or columns.
QString transactionTypeJoins(const QString& locId, const QString& typeId);
inline constexpr int kTransactionTypeColumns = 8;
// The columns from `first` of the query's current row.
TypeCheckResult checkTransactionTypeRow(const db::Query& row, int first, int locId, SaleKind& kind);

}  // namespace pos

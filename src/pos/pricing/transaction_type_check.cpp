#include "pos/pricing/transaction_type_check.h"

#include "database/collection_customer.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace pos {

namespace {

// The positions after the first column of transactionTypeColumns.
enum TypeColumn { TypeFound, Description, Nature, Collected, ControlAccount, HireSale, Charted, SubLedger, kTypeColumnCount };
static_assert(kTypeColumnCount == kTransactionTypeColumns);

}  // namespace

QString transactionTypeColumns()
{
    return QStringLiteral("t.TypeID AS TypeFound, t.Descp, t.Nature, c.TypeID AS Collected, c.AccountID, c.HireSale,"
                          " a.AccountID AS Charted, a.SubLedger");
}

QString transactionTypeJoins(const QString& locId, const QString& typeId)
{
    return QStringLiteral(" LEFT JOIN PSCOLL c ON c.LocID = %1 AND c.TypeID = %2"
                          " LEFT JOIN GLAMF a ON a.AccountID = c.AccountID")
        .arg(locId, typeId);
}

TypeCheckResult checkTransactionTypeRow(const db::Query& row, int first, int locId, SaleKind& kind)
{
    TypeCheckResult result;
    if (row.isNull(first + TypeFound))
        return result;
    result.description = row.text(first + Description);
    kind.nature = int(row.integer(first + Nature));
    if (row.isNull(first + Collected)) {
        result.message = database::notCollectedMessage(locId);
        kind.controlAccount.clear();
        return result;
    }
    kind.controlAccount = row.text(first + ControlAccount);
    kind.hireSale = row.integer(first + HireSale) != 0;
    kind.installmentTabOpen = kind.hireSale;
    if (!database::isConfiguredAccount(kind.controlAccount)) {
        kind.customerEnabled = false;
        kind.installmentTabOpen = false;
    } else if (!row.isNull(first + Charted)) {
        // An account missing from the chart leaves the customer box as it was.
        kind.customerEnabled = row.integer(first + SubLedger) != 0;
    }
    result.passed = true;
    return result;
}

TypeCheckResult checkTransactionType(db::Connection& connection, int locId, const QString& typeId, SaleKind& kind)
{
    // One kept statement for the type, its collection and the collection's
    // account: a save's checks ask it every time.
    db::Query& type = connection.prepared("SELECT " + transactionTypeColumns() + " FROM ICTRTYP t" +
                                          transactionTypeJoins("?", "?") + " WHERE t.TypeID = ?");
    type.exec({locId, typeId, typeId});
    if (!type.next())
        return {};
    // Judged on a copy, so a cell that is not a number leaves the kind as it was.
    SaleKind checked = kind;
    const TypeCheckResult result = checkTransactionTypeRow(type, 0, locId, checked);
    type.readToEnd();
    kind = checked;
    return result;
}

}  // namespace pos

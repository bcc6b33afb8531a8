#include "pos/pricing/transaction_type_check.h"

#include "database/collection_customer.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace pos {

TypeCheckResult checkTransactionType(db::Connection& connection, int locId, const QString& typeId, SaleKind& kind)
{
    TypeCheckResult result;
    // One kept statement for the type, its collection and the collection's
    // account: a sale load asks it every time.
    db::Query& type = connection.prepared(
        "SELECT t.Descp, t.Nature, c.TypeID AS Collected, c.AccountID, c.HireSale, a.AccountID AS Charted,"
        " a.SubLedger FROM ICTRTYP t"
        " LEFT JOIN PSCOLL c ON c.LocID = ? AND c.TypeID = ?"
        " LEFT JOIN GLAMF a ON a.AccountID = c.AccountID"
        " WHERE t.TypeID = ?");
    type.exec({locId, typeId, typeId});
    if (!type.next())
        return result;
    result.description = type.text("Descp");
    kind.nature = int(type.integer("Nature"));
    const bool collected = !type.isNull("Collected");
    const QString controlAccount = type.text("AccountID");
    const bool hireSale = type.flag("HireSale");
    const bool charted = !type.isNull("Charted");
    const bool subLedger = type.flag("SubLedger");
    type.readToEnd();
    if (!collected) {
        result.message = database::notCollectedMessage(locId);
        kind.controlAccount.clear();
        return result;
    }
    kind.controlAccount = controlAccount;
    kind.hireSale = hireSale;
    kind.installmentTabOpen = kind.hireSale;
    if (!database::isConfiguredAccount(kind.controlAccount)) {
        kind.customerEnabled = false;
        kind.installmentTabOpen = false;
    } else if (charted) {
        // An account missing from the chart leaves the customer box as it was.
        kind.customerEnabled = subLedger;
    }
    result.passed = true;
    return result;
}

}  // namespace pos

#include "pos/pricing/transaction_type_check.h"

#include "database/collection_customer.h"
#include "platform/db/query.h"

namespace pos {

TypeCheckResult checkTransactionType(db::Connection& connection, int locId, const QString& typeId, SaleKind& kind)
{
    TypeCheckResult result;
    db::Query type(connection, "SELECT Descp, Nature FROM ICTRTYP WHERE TypeID = ?");
    type.exec({typeId});
    if (!type.next())
        return result;
    result.description = type.text("Descp");
    kind.nature = int(type.integer("Nature"));

    db::Query collection(connection, "SELECT AccountID, HireSale FROM PSCOLL WHERE LocID = ? AND TypeID = ?");
    collection.exec({locId, typeId});
    if (!collection.next()) {
        result.message = database::notCollectedMessage(locId);
        kind.controlAccount.clear();
        return result;
    }
    kind.controlAccount = collection.text("AccountID");
    kind.hireSale = collection.flag("HireSale");
    kind.installmentTabOpen = kind.hireSale;
    if (!database::isConfiguredAccount(kind.controlAccount)) {
        kind.customerEnabled = false;
        kind.installmentTabOpen = false;
    } else {
        db::Query account(connection, "SELECT SubLedger FROM GLAMF WHERE AccountID = ?");
        account.exec({kind.controlAccount});
        // An account missing from the chart leaves the customer box as it was.
        if (account.next())
            kind.customerEnabled = account.flag("SubLedger");
    }
    result.passed = true;
    return result;
}

}  // namespace pos

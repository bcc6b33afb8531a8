#include "pos/pricing/transaction_type_check.h"

#include "platform/db/query.h"

namespace pos {

namespace {

// Collection types keep an account not set as empty text or as the empty mask.
bool isNoAccount(const QString& account)
{
    return account.isEmpty() || account == QLatin1String("__-___-____");
}

}  // namespace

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
        result.message = QStringLiteral("Transaction type must exist in collection types setup for [%1] location.")
                             .arg(locId);
        kind.controlAccount.clear();
        return result;
    }
    kind.controlAccount = collection.text("AccountID");
    kind.hireSale = collection.flag("HireSale");
    kind.installmentTabOpen = kind.hireSale;
    if (isNoAccount(kind.controlAccount)) {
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

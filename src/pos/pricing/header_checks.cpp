/*
 * Checks the header entries of a sale one at a time: location, customer and price list. Each check
 * starts from a result that has not passed, returns at the first failure and otherwise fills in
 * what it read, so callers look at `passed` first and then at the text for the user. The checks
 * share no state.
 */
#include "pos/pricing/header_checks.h"

#include "common/inventory.h"
#include "platform/db/query.h"
#include "pos/pricing/transaction_type_check.h"

namespace pos {

namespace {

// A location's right to sell from it.
constexpr std::int16_t kUseRight = 0;

}  // namespace

LocationCheck checkLocation(db::Connection& connection, const common::Inventory& inventory, const QString& user,
                            int locId)
{
    LocationCheck check;
    db::Query location(connection, "SELECT LocName, SURec FROM ICLOC WHERE LocID = ?");
    location.exec({locId});
    // An unknown location fails with an empty refusal; only a missing right gives a text.
    if (!location.next())
        return check;
    check.name = location.text("LocName");
    check.singleUserReceipt = location.flag("SURec");
    // Name and flag are already filled, so a refused location still comes back with its name.
    if (!inventory.getLocRights(user, locId, kUseRight)) {
        check.refusal = QStringLiteral("You are not authorized to sale from this location.");
        return check;
    }
    check.passed = true;
    return check;
}

CustomerCheck checkCustomer(db::Connection& connection, const SaleKind& kind, const QString& typeId, int customerId,
                            int locId)
{
    CustomerCheck check;
    if (typeId.isEmpty() || customerId == 0 || locId == 0)
        return check;
    db::Query customer(connection, "SELECT SubAccName, RegNo FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?");
    // The number is matched together with the control account: the same SubAccID under another
    // account is not found.
    customer.exec({kind.controlAccount, customerId});
    if (!customer.next()) {
        check.message = QStringLiteral("Customer code not found.");
        return check;
    }
    check.passed = true;
    check.name = customer.text("SubAccName");
    check.registrationNo = customer.text("RegNo").trimmed();
    return check;
}

PriceListCheck checkPriceList(db::Connection& connection, const QString& typed)
{
    PriceListCheck check;
    // " ab1 " becomes "AB1", which is returned even when no such list exists.
    check.code = typed.trimmed().toUpper();
    if (check.code.isEmpty()) {
        check.passed = true;
        return check;
    }
    db::Query list(connection, "SELECT PriceListName FROM ICPRC WHERE PriceList = ?");
    list.exec({check.code});
    if (!list.next()) {
        check.message = QStringLiteral("Price list not found.");
        return check;
    }
    check.passed = true;
    check.name = list.text("PriceListName");
    return check;
}

}  // namespace pos

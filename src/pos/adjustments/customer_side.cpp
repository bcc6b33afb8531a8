/*
 * Looks up and checks what is entered for one customer side, and keeps the collection account,
 * plan shares and balance that result. The type has to be checked before the customer, because the
 * customer's name is looked up through the account the type check stored. Both checks report
 * through a SideCheck whose passed flag is set only after the last test, with a text for the name
 * or a notice explaining a refusal.
 */
#include "pos/adjustments/customer_side.h"

#include "database/collection_customer.h"
#include "database/debtor_balance.h"
#include "database/pos_accounts_setup.h"
#include "platform/db/query.h"

namespace pos {

namespace {

// Keeps a null column distinct from a stored zero, so PlanShares::of can tell a missing amount
// from an amount of 0.
std::optional<core::Decimal> nullableAmount(const db::Query& row, const QString& column)
{
    if (row.isNull(column))
        return std::nullopt;
    return row.decimal(column);
}

bool hasSubLedgers(db::Connection& connection, const QString& accountId)
{
    db::Query rows(connection, "SELECT COUNT(*) AS Rows FROM GLAMFSL WHERE AccountID = ?");
    rows.exec({accountId});
    return rows.next() && rows.integer("Rows") > 0;
}

}  // namespace

std::optional<QString> locationName(db::Connection& connection, std::int64_t locId)
{
    db::Query row(connection, "SELECT LocName FROM ICLOC WHERE LocID = ?");
    row.exec({static_cast<long long>(locId)});
    if (!row.next())
        return std::nullopt;
    return row.text("LocName");
}

// With several plans the one with the lowest DocNo counts: of plans 3 and 7, plan 3 is used.
// Without a plan the result is a default PlanShares.
PlanShares customerShares(db::Connection& connection, std::int64_t location, const QString& typeId,
                          std::int64_t customerId)
{
    db::Query plan(connection,
                   "SELECT BillAmt, HireAmt, Advance FROM PSINSTLH WHERE TypeID = ? AND CustID = ? AND LocID = ?"
                   " ORDER BY DocNo");
    plan.exec({typeId, static_cast<long long>(customerId), static_cast<long long>(location)});
    if (!plan.next())
        return {};
    return PlanShares::of(nullableAmount(plan, "BillAmt"), nullableAmount(plan, "HireAmt"),
                          nullableAmount(plan, "Advance"));
}

SideCheck CustomerSide::checkType(db::Connection& connection, std::int64_t location, const QString& typeId)
{
    SideCheck check;
    db::Query type(connection, "SELECT Descp FROM ICTRTYP WHERE TypeID = ?");
    type.exec({typeId});
    if (!type.next()) {
        check.name = QStringLiteral("Transaction Type not found.");
        return check;
    }
    // Set ahead of the account tests, so the description is returned even when one of them refuses
    // the type.
    check.name = type.text("Descp");
    const auto collection = database::POSAccountsSetup(connection, location, typeId);
    if (!collection) {
        // Drops the account of an earlier type, so that a later customer check cannot look up
        // names in it.
        collectionAccount_.clear();
        check.notice = SideNotice{database::notCollectedMessage(location)};
        return check;
    }
    // Stored before it is tested: a refused account still replaces the one of the previous type.
    collectionAccount_ = collection->accountId;
    if (!database::isConfiguredAccount(collectionAccount_)) {
        check.notice = SideNotice{QStringLiteral("Account code is not configured in collection types."), true};
        return check;
    }
    if (!hasSubLedgers(connection, collectionAccount_)) {
        check.notice = SideNotice{QStringLiteral("The configured account has no sub ledgers."), true};
        return check;
    }
    check.passed = true;
    return check;
}

SideCheck CustomerSide::checkCustomer(db::Connection& connection, std::int64_t location, const QString& typeId,
                                      std::int64_t customerId)
{
    SideCheck check;
    // An incomplete entry is not an error: it returns unpassed, with neither name nor notice, and
    // no query is run.
    if (location == 0 || typeId.isEmpty() || customerId == 0)
        return check;
    check.name = database::collectionCustomerName(connection, collectionAccount_, customerId);
    if (!check.name) {
        // An empty name instead of an unset one tells an unknown customer apart from the
        // incomplete entry above.
        check.name = QString();
        check.notice = SideNotice{QStringLiteral("Customer code not found.")};
        return check;
    }
    // Reached only for a customer that was found; a check that stops earlier leaves both values as
    // they were, so they belong to the last customer that passed.
    shares_ = customerShares(connection, location, typeId, customerId);
    balance_ = database::DebtorBalance(connection, location, typeId, customerId);
    check.passed = true;
    return check;
}

}  // namespace pos

/*
 * Writes a PSCUS row and, if account() was called, a sub-account that shares its customer id.
 */
#include "support/builders/customer.h"

namespace testsupport {

Customer::Customer(int locId, const QString& typeId, int custId)
    : RowBuilder(TableRow(QStringLiteral("PSCUS"), {{"LocID", locId}, {"TypeID", typeId}, {"CustID", custId}})),
      custId_(custId)
{
}

// A second call replaces the first account, so at most one is inserted with the customer.
Customer& Customer::account(const QString& controlAccount, const QString& name)
{
    account_.emplace(controlAccount, custId_, name);
    return *this;
}

Customer& Customer::fatherName(const QString& name) { return set("FName", name); }
Customer& Customer::residence(const QString& address) { return set("ResAddress", address); }
Customer& Customer::phone(const QString& phone) { return set("Phone", phone); }
Customer& Customer::nic(const QString& nic) { return set("NIC", nic); }
Customer& Customer::areaId(int areaId) { return set("AreaID", areaId); }

void Customer::insert(db::Connection& connection) const
{
    // The qualified name is needed: a plain insert() would call this method again without end. The
    // customer's row goes in before his account.
    RowBuilder::insert(connection);
    if (account_)
        account_->insert(connection);
}

}  // namespace testsupport

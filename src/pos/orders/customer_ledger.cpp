/*
 * Sums a customer's account lines, then collects his latest payments with a second query on the
 * same connection.
 */
#include "pos/orders/customer_ledger.h"

#include "platform/db/query.h"

namespace pos {

CustomerLedger readCustomerLedger(db::Connection& connection, const QString& controlAccount, int customerId)
{
    CustomerLedger account;
    db::Query balance(connection, "SELECT SUM(Amount) AS Balance FROM GLTRV WHERE AccountID = ? AND SubAccID = ?");
    balance.exec({controlAccount, customerId});
    if (balance.next())
        account.balance = balance.decimal("Balance");
    balance.readToEnd();
    // Comparing BookID with a null slbookid is never true in SQL, so the second condition lets
    // credits of every book count when no sales book is set.
    db::Query payments(connection,
                       "SELECT DocDate, Amount FROM GLTRV WHERE AccountID = ? AND SubAccID = ? AND Amount < 0"
                       " AND (BookID <> (SELECT slbookid FROM ICSETUP) OR (SELECT slbookid FROM ICSETUP) IS NULL)"
                       " ORDER BY DocDate DESC");
    payments.exec({controlAccount, customerId});
    while (account.payments.size() < 5 && payments.next())
        account.payments.push_back({payments.date("DocDate"), payments.decimal("Amount")});
    payments.readToEnd();
    return account;
}

}  // namespace pos

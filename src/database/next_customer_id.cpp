/*
 * Picks customer ids that are free under two accounts at once, and retries the insert when a clash
 * shows that the highest id has moved on.
 */
#include "database/next_customer_id.h"

#include "database/document_number.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

namespace database {

std::int64_t nextCustomerId(db::Connection& connection, const CustomerAccounts& accounts)
{
    // Without a hire debtor account the control account fills both placeholders, so one statement
    // serves both cases.
    const QString debtor = accounts.hireDebtor.isEmpty() ? accounts.control : accounts.hireDebtor;
    const QVariant highest = db::scalar(
        connection, "SELECT MAX(SubAccID) FROM GLAMFSL WHERE AccountID = ? OR AccountID = ?",
        {accounts.control, debtor});
    // MAX over no rows is null, which starts the numbering at 1.
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

std::int64_t insertWithNextCustomerId(db::Connection& connection, const CustomerAccounts& accounts,
                                      const std::function<void(std::int64_t)>& insert)
{
    const NumberScope scope{"GLAMFSL", "SubAccID", {{"AccountID", accounts.control}}};
    std::int64_t first = nextCustomerId(connection, accounts);
    for (int attempt = 1;; ++attempt) {
        try {
            return insertWithNextNumber(connection, scope, insert, first);
        } catch (const db::DatabaseError& error) {
            // The numbering counts under the control account only; a clash
            // under the hire debtor account moves the start past it.
            const std::int64_t next = nextCustomerId(connection, accounts);
            // A retry needs a unique violation and a risen next id. If 10 was tried and the next
            // is now 11, 10 has been taken; if it is still 10, the clash has another cause and is
            // rethrown.
            if (!error.isUniqueViolation() || next <= first || attempt == kNumberAttempts)
                throw;
            first = next;
        }
    }
}

}  // namespace database

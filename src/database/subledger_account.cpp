/*
 * Looks up one GLAMFSL row by account and sub ledger id and copies its columns into a struct,
 * keeping a NULL credit or ledger type apart from a stored zero.
 */
#include "database/subledger_account.h"

#include "platform/db/query.h"

namespace database {

std::optional<SubLedgerAccount> readSubLedgerAccount(db::Connection& connection, const QString& accountId,
                                                     std::int64_t id)
{
    db::Query query(connection, "SELECT * FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?");
    query.exec({accountId, static_cast<long long>(id)});
    // No row is an ordinary result and gives nullopt, not an error; only the first row is read.
    if (!query.next())
        return std::nullopt;
    SubLedgerAccount account;
    account.accountId = query.text("AccountID");
    account.id = query.integer("SubAccID");
    account.name = query.text("SubAccName");
    account.address1 = query.text("Address1");
    account.address2 = query.text("Address2");
    account.city = query.text("City");
    account.phone = query.text("Phone");
    account.contact = query.text("Contact");
    account.regNo = query.text("RegNo");
    account.classId = query.text("ClassID");
    account.oldSL = query.text("OldSL");
    // Tested before reading, so a NULL leaves the optional unset and a caller can tell no credit
    // from a credit of 0.
    if (!query.isNull("Credit"))
        account.credit = query.decimal("Credit");
    account.ntn = query.text("NTN");
    account.nic = query.text("NIC");
    if (!query.isNull("LedgerType"))
        account.ledgerType = int(query.integer("LedgerType"));
    account.higherLevel = query.text("HLV");
    return account;
}

}  // namespace database

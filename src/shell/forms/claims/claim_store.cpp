/*
 * Reads, saves and completes claims in the Complaints table. A claim moves one way, from open to
 * complete, and both updates carry "Complete = 0" in their condition, so the database itself
 * settles a race between two users. The count of changed rows tells the caller's side whether the
 * claim was still open. save() checks its input before it writes and reports refusals as
 * core::Error, while complete() reports the outcome as a bool.
 */
#include "shell/forms/claims/claim_store.h"

#include "core/error.h"
#include "database/input_checks.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QDateTime>

namespace shell::forms {

std::optional<Claim> ClaimStore::load(db::Connection& connection, int docId)
{
    db::Query query(connection, QStringLiteral("SELECT * FROM Complaints WHERE DocID = ?"));
    query.exec({docId});
    if (!query.next())
        return std::nullopt;
    Claim claim;
    claim.docId = docId;
    claim.docDate = query.date(QStringLiteral("docdate"));
    // A null title stays empty instead of becoming 0, which is a real entry of the list.
    if (!query.isNull(QStringLiteral("Title")))
        claim.title = static_cast<int>(query.integer(QStringLiteral("Title")));
    claim.customer = query.text(QStringLiteral("Customer"));
    claim.contact = query.text(QStringLiteral("contact"));
    claim.billNo = query.text(QStringLiteral("BillNo"));
    claim.branchId = static_cast<int>(query.integer(QStringLiteral("BranchID")));
    claim.type = static_cast<int>(query.integer(QStringLiteral("Type")));
    claim.customerRemarks = query.text(QStringLiteral("CustRemarks"));
    claim.managerRemarks = query.text(QStringLiteral("MgrRemarks"));
    claim.headOfficeRemarks = query.text(QStringLiteral("hoRemarks"));
    claim.approximateDate = query.date(QStringLiteral("AproxDate"));
    claim.action = static_cast<int>(query.integer(QStringLiteral("DocStatus")));
    claim.complete = query.flag(QStringLiteral("Complete"));
    query.readToEnd();
    return claim;
}

void ClaimStore::save(db::Connection& connection, const Claim& claim)
{
    // Titles count from 0 and the two codes below from 1. A list without a selection gives an
    // empty title or code 0, and both are refused here.
    if (!claim.title || *claim.title < 0 || *claim.title > 2)
        throw core::Error(QStringLiteral("Choose the customer's title before saving."));
    if (claim.type < 1 || claim.type > 3)
        throw core::Error(QStringLiteral("Choose the type of the claim before saving."));
    if (claim.action < 1 || claim.action > 3)
        throw core::Error(QStringLiteral("Choose the action before saving."));
    database::refuseInvalidOptionalDate(claim.approximateDate, QStringLiteral("Approximate date"));
    // A claim under no location would drop out of every location's lookup.
    database::refuseUnknownId(connection, {QStringLiteral("Location ID"), QStringLiteral("ICLOC"), QStringLiteral("LocID")},
                              claim.branchId);
    // Testing for an open claim inside the update leaves no gap between check and write. Texts are
    // cut to fixed lengths first: a remark of 300 characters is stored as its first 255.
    const int changed = db::execute(
        connection,
        QStringLiteral("UPDATE Complaints SET Title = ?, Customer = ?, contact = ?, BillNo = ?, BranchID = ?, Type = ?, "
                       "CustRemarks = ?, MgrRemarks = ?, AproxDate = ?, DocStatus = ?, HoStatus = 1, Complete = 0, "
                       "hoRemarks = ?, AudtDate = ? WHERE DocID = ? AND Complete = 0"),
        {*claim.title, claim.customer.left(100), claim.contact.left(15), claim.billNo.left(15), claim.branchId, claim.type,
         claim.customerRemarks.left(255), claim.managerRemarks.left(255), claim.approximateDate, claim.action,
         claim.headOfficeRemarks.left(255),
         QDateTime::currentDateTime(), claim.docId});
    if (changed == 1)
        return;
    // No open claim matched, so a second read finds out why: no row means it is gone, a row means
    // it was completed.
    const auto stored = load(connection, claim.docId);
    if (!stored)
        throw core::Error(QStringLiteral("The claim %1 is no longer there: nothing was saved.").arg(claim.docId));
    throw core::Error(QStringLiteral("The claim %1 has been completed meanwhile: nothing was saved.").arg(claim.docId));
}

bool ClaimStore::complete(db::Connection& connection, int docId)
{
    // Completing twice is harmless: the second call matches no open row, changes nothing and
    // returns false.
    return db::execute(connection, QStringLiteral("UPDATE Complaints SET Complete = 1 WHERE DocID = ? AND Complete = 0"),
                       {docId}) == 1;
}

}  // namespace shell::forms

/*
 * Turns an Adjustment into a PSADJ row and back, and keeps the instalments of the customers it
 * names in step with that row. Saving and removing share one pattern: open a transaction, read the
 * stored version, change the row, run ClearInstallments for the customers concerned, then commit.
 * The stored version has to be read first, because afterwards the row no longer tells which
 * customers it used to name. Leaving before the commit, by a return or an exception, keeps none of
 * the changes.
 */
#include "pos/adjustments/adjustment_store.h"

#include "core/error.h"
#include "database/clear_installments.h"
#include "database/debtor_balance.h"
#include "database/document_number.h"
#include "database/document_store.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/adjustments/adjustment_input_checks.h"

namespace pos {

namespace {

database::DocumentTables adjustmentTables()
{
    database::DocumentTables tables{QStringLiteral("PSADJ"), QString()};
    tables.auditTime = QStringLiteral("AuditDate");
    return tables;
}

// Documents are numbered per location, so number 5 of location 1 and number 5 of location 2 are
// different adjustments. Numbering, saving and deleting all take their scope from here.
db::Fields locationScope(std::int64_t locId)
{
    return {{QStringLiteral("LocID"), static_cast<long long>(locId)}};
}

db::Value nullOr(const std::optional<AdjustmentSide>& side, db::Value value)
{
    return side ? value : db::Value();
}

// LocID and DocNo are not listed because the save passes them as the document's key. There is one
// amount for both sides, which is why each side's parts are checked against it before saving. Side
// 2 columns are written as null rather than left out, so an edit that turns a transfer into a
// write-off also empties them.
db::Fields adjustmentFields(const Adjustment& adjustment)
{
    const std::optional<AdjustmentSide>& second = adjustment.second;
    const AdjustmentSide other = second.value_or(AdjustmentSide{});
    return {{"DocDate", adjustment.date},
            {"TransType", static_cast<int>(adjustment.kind)},
            {"TrTypeID1", adjustment.first.typeId},
            {"CustID1", static_cast<long long>(adjustment.first.customerId)},
            {"Amount1", adjustment.amount},
            {"PrAmt1", adjustment.first.principal},
            {"RtAmt1", adjustment.first.rent},
            {"LocID2", nullOr(second, static_cast<long long>(other.location))},
            {"TrTypeID2", nullOr(second, other.typeId)},
            {"CustID2", nullOr(second, static_cast<long long>(other.customerId))},
            {"PrAmt2", nullOr(second, other.principal)},
            {"RtAmt2", nullOr(second, other.rent)}};
}

Adjustment adjustmentOf(const db::Query& row)
{
    Adjustment adjustment;
    adjustment.locId = row.integer("LocID");
    adjustment.docNo = row.integer("DocNo");
    adjustment.date = row.date("DocDate");
    // Checked before the cast, since a number outside 0 to 2, such as 3, would give an
    // AdjustmentKind that no code here handles.
    const auto kind = row.integer("TransType");
    if (kind < 0 || kind > 2)
        throw core::Error(QStringLiteral("The adjustment %1 has no valid transaction type.").arg(adjustment.docNo));
    adjustment.kind = static_cast<AdjustmentKind>(kind);
    adjustment.amount = row.decimal("Amount1");
    adjustment.first = {adjustment.locId, row.text("TrTypeID1"), row.integer("CustID1"), row.decimal("PrAmt1"),
                        row.decimal("RtAmt1")};
    // Only a transfer gets a second side. For the other kinds it stays empty, and the code that
    // saves, clears and computes balances relies on that.
    if (adjustment.kind == AdjustmentKind::Transfer)
        adjustment.second = AdjustmentSide{row.integer("LocID2"), row.text("TrTypeID2"), row.integer("CustID2"),
                                           row.decimal("PrAmt2"), row.decimal("RtAmt2")};
    adjustment.linkDetId = row.integer("LinkDetID");
    adjustment.posted = row.flag("Posted");
    return adjustment;
}

// Location, customer number and type together identify a customer. The type is compared without
// regard to case, so "ab" and "AB" are the same type.
bool namesCustomer(const AdjustmentSide& side, const AdjustmentSide& customer)
{
    return side.location == customer.location && side.customerId == customer.customerId &&
           QString::compare(side.typeId, customer.typeId, Qt::CaseInsensitive) == 0;
}

// What a stored adjustment adds to a customer's balance, as DebtorBalance
// counts it: a write-off or discount takes its amount off side 1, a
// transfer puts it on side 1 and takes it off side 2.
core::Decimal shareOf(const Adjustment& adjustment, const AdjustmentSide& customer)
{
    // The two tests are independent, not alternatives: for a transfer of 100, side 1 gets 100 and
    // side 2 gets -100, and a customer named on both sides would come out at 0. A customer on
    // neither side gets 0.
    core::Decimal share;
    if (namesCustomer(adjustment.first, customer))
        share += adjustment.kind == AdjustmentKind::Transfer ? adjustment.amount : -adjustment.amount;
    if (adjustment.kind == AdjustmentKind::Transfer && adjustment.second && namesCustomer(*adjustment.second, customer))
        share -= adjustment.amount;
    return share;
}

// Posting books the parts, the balance counts the amount: they must agree.
void refuseApartParts(const Adjustment& adjustment)
{
    // Each side is held against the full amount on its own: for 100, parts of 70 and 30 pass, 70
    // and 20 throw. The pointer is null when there is no second side.
    for (const AdjustmentSide* side : {&adjustment.first, adjustment.second ? &*adjustment.second : nullptr})
        if (side && side->principal + side->rent != adjustment.amount)
            throw core::Error(partsApartFromAmount());
}

}  // namespace

QString partsApartFromAmount()
{
    return QStringLiteral("The principal and rent amounts must add up to the amount.");
}

QString transferBeyondBalance()
{
    return QStringLiteral("You are transferring more than balance amount.");
}

AdjustmentStore::AdjustmentStore(db::Connection& connection) : connection_(connection)
{
}

std::int64_t AdjustmentStore::nextDocNo(std::int64_t locId)
{
    if (locId == 0)
        return 0;
    return database::nextNumber(connection_, {QStringLiteral("PSADJ"), QStringLiteral("DocNo"), locationScope(locId)});
}

std::optional<Adjustment> AdjustmentStore::load(std::int64_t locId, std::int64_t docNo)
{
    db::Query row(connection_, "SELECT * FROM PSADJ WHERE LocID = ? AND DocNo = ?");
    row.exec({static_cast<long long>(locId), static_cast<long long>(docNo)});
    if (!row.next())
        return std::nullopt;
    return adjustmentOf(row);
}

std::optional<std::int64_t> AdjustmentStore::save(const Adjustment& adjustment, const QString& user)
{
    refuseBadAdjustment(connection_, adjustment);
    refuseApartParts(adjustment);
    db::Transaction transaction(connection_);
    std::optional<Adjustment> before;
    if (adjustment.docNo != 0) {
        // Also settles whether the edited adjustment still exists before its balance is checked or
        // anything is written.
        before = load(adjustment.locId, adjustment.docNo);
        if (!before)
            return std::nullopt;
    }
    // Read inside the transaction and before the row is written, so the new amount is not yet in
    // the balance. An amount equal to the balance is allowed.
    if (adjustment.second &&
        adjustment.amount > balanceLeavingOut(*adjustment.second, adjustment.locId, adjustment.docNo))
        throw core::Error(transferBeyondBalance());
    const auto stored =
        database::saveDocumentWithin(connection_, adjustmentTables(), {locationScope(adjustment.locId), adjustment.docNo},
                                     {adjustmentFields(adjustment), {}, user});
    if (!stored)
        return std::nullopt;
    // An edit that names other customers frees the ones it named before.
    if (before)
        clearInstallments(*before);
    // Runs before the commit, so a failure here undoes the row as well. A customer named in both
    // the old and new version is passed twice.
    clearInstallments(adjustment);
    transaction.commit();
    return stored;
}

core::Decimal AdjustmentStore::balanceLeavingOut(const AdjustmentSide& customer, std::int64_t locId,
                                                std::int64_t docNo)
{
    const core::Decimal balance =
        database::DebtorBalance(connection_, customer.location, customer.typeId, customer.customerId);
    const std::optional<Adjustment> stored = docNo != 0 ? load(locId, docNo) : std::nullopt;
    // Subtracting the share undoes it. If a stored transfer took 100 off this customer and the
    // balance is now 400, the share is -100 and the result 500, so an edit may raise the transfer
    // up to 500.
    return stored ? balance - shareOf(*stored, customer) : balance;
}

bool AdjustmentStore::remove(std::int64_t locId, std::int64_t docNo)
{
    db::Transaction transaction(connection_);
    const std::optional<Adjustment> stored = load(locId, docNo);
    const bool found = database::deleteDocumentWithin(connection_, adjustmentTables(), {locationScope(locId), docNo});
    if (stored)
        clearInstallments(*stored);
    transaction.commit();
    return found;
}

// Side 1 is looked up under the adjustment's own location, side 2 under the location it carries
// itself, since a transfer can cross locations.
void AdjustmentStore::clearInstallments(const Adjustment& adjustment)
{
    database::ClearInstallments(connection_, adjustment.locId, adjustment.first.customerId);
    if (adjustment.second)
        database::ClearInstallments(connection_, adjustment.second->location, adjustment.second->customerId);
}

}  // namespace pos

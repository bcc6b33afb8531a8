/*
 * Checks a filled Adjustment against the database before it is stored and throws core::Error at
 * the first thing it refuses. The date and the amount come first, then the first side, then
 * whether kind and second side agree, and for a transfer the second side and that the two
 * customers differ.
 */
#include "pos/adjustments/adjustment_input_checks.h"

#include "core/error.h"
#include "database/input_checks.h"
#include "pos/adjustments/adjustment.h"
#include "pos/adjustments/customer_side.h"

namespace pos {

namespace {

// The side's notice, or what names the field it failed on.
void refuseFailed(const SideCheck& check, const QString& field)
{
    // A check can fail without a notice; the caller's text then tells what was not found.
    if (!check.passed)
        throw core::Error(check.notice ? check.notice->text : field);
}

// `location`: the side's as the row stores it.
void refuseBadSide(db::Connection& connection, const AdjustmentSide& side, std::int64_t location)
{
    database::refuseUnknownId(connection, database::locationLookup(), static_cast<long long>(location));
    if (side.typeId.isEmpty())
        throw core::Error(QStringLiteral("No transaction type has selected."));
    if (side.customerId == 0)
        throw core::Error(QStringLiteral("No customer has selected."));
    // One object serves both checks, the type before the customer, in the order the screen runs
    // them.
    CustomerSide checked;
    refuseFailed(checked.checkType(connection, location, side.typeId),
                 QStringLiteral("Transaction type %1 not found.").arg(side.typeId));
    refuseFailed(checked.checkCustomer(connection, location, side.typeId, side.customerId),
                 QStringLiteral("Customer %1 not found.").arg(side.customerId));
    database::refuseOutOfRange(side.principal, QStringLiteral("Principal amount"));
    database::refuseOutOfRange(side.rent, QStringLiteral("Rent amount"));
}

bool sameCustomer(const Adjustment& adjustment, const AdjustmentSide& receiver)
{
    // The first side's location is taken from the adjustment itself, as in the call of
    // refuseBadSide() for it. Type IDs match without regard to case or outer spaces, so "ab " and
    // "AB" are the same type.
    return adjustment.locId == receiver.location &&
           adjustment.first.typeId.trimmed().compare(receiver.typeId.trimmed(), Qt::CaseInsensitive) == 0 &&
           adjustment.first.customerId == receiver.customerId;
}

}  // namespace

void refuseBadAdjustment(db::Connection& connection, const Adjustment& adjustment)
{
    database::refuseInvalidDate(adjustment.date, QStringLiteral("Document date"));
    if (adjustment.amount.isZero())
        throw core::Error(QStringLiteral("Empty document can not be saved."));
    database::refuseOutOfRange(adjustment.amount, QStringLiteral("Amount"));
    refuseBadSide(connection, adjustment.first, adjustment.locId);
    const bool transfer = adjustment.kind == AdjustmentKind::Transfer;
    // Past this check a second side exists exactly when the kind is a transfer, so the code below
    // needs to look only at the side.
    if (transfer != adjustment.second.has_value())
        throw core::Error(transfer ? QStringLiteral("No customer has selected.")
                                   : QStringLiteral("Only a transfer names a second customer."));
    if (!adjustment.second)
        return;
    refuseBadSide(connection, *adjustment.second, adjustment.second->location);
    if (sameCustomer(adjustment, *adjustment.second))
        throw core::Error(QStringLiteral("Customer accounts are not different."));
}

}  // namespace pos

/*
 * Decides from the texts of the screen's boxes whether an adjustment may be saved, without asking
 * the database. validateAdjustment() returns at the first check that fails, with the message to
 * show and the box to go to, so the order of the checks decides what the user sees.
 */
#include "pos/adjustments/adjustment_checks.h"

#include "core/leading_number.h"

namespace pos {

namespace {

EntryCheck refusal(const char* message, EntryField focus, bool error = false)
{
    return {false, QString::fromLatin1(message), focus, error};
}

}  // namespace

core::Decimal boxAmount(const QString& text)
{
    return core::Decimal::leading(text);
}

EntryCheck validateAdjustment(const AdjustmentEntry& entry)
{
    // A default EntryCheck is a refusal without a message.
    if (core::leadingNumber(entry.locId) == 0 || core::leadingNumber(entry.docNo) == 0)
        return {};
    const char* noType = "No transaction type has selected.";
    const char* noCustomer = "No customer has selected.";
    if (entry.typeId[0].isEmpty())
        return refusal(noType, EntryField::TypeId1);
    if (core::leadingNumber(entry.custId[0]) == 0)
        return refusal(noCustomer, EntryField::CustId1);
    const core::Decimal amount = boxAmount(entry.amount);
    if (amount.isZero())
        return refusal("Empty document can not be saved.", EntryField::None);
    if (entry.transfer) {
        if (entry.typeId[1].isEmpty())
            return refusal(noType, EntryField::TypeId2);
        if (core::leadingNumber(entry.custId[1]) == 0)
            return refusal(noCustomer, EntryField::CustId2);
        // An amount equal to the balance passes: 500.00 against 500.00 is accepted, 500.01 is not.
        if (amount > entry.receiverBalance)
            return refusal("You are transferring more than balance amount.", EntryField::Amount);
    }
    // The only refusal here that asks for the error icon.
    if (entry.locId == entry.transferLocId && entry.typeId[0] == entry.typeId[1] && entry.custId[0] == entry.custId[1])
        return refusal("Customer accounts are not different.", EntryField::None, true);
    return {true, {}, EntryField::None, false};
}

}  // namespace pos

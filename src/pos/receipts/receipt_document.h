#pragma once

#include "core/decimal.h"
#include "pos/payment/payment_lines.h"
#include "pos/receipts/collection_settings.h"
#include "pos/receipts/instalment_row.h"
#include "pos/receipts/principal_share.h"
#include "pos/receipts/receipt_totals.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pos {

// The customer's balance on his sub-ledger, split as his plan splits a payment.
struct LedgerBalance {
    core::Decimal total;
    core::Decimal principal;
    core::Decimal rent;
};

// A payment receipt as the screen holds it: the header and the payment
// lines as typed values, the settings of its type at the customer's
// location, the customer's instalments with what he owes, and the totals
// worked out of them. The screen shows it and writes what is typed into it.
class ReceiptDocument {
public:
    std::int64_t locId = 0;
    std::int64_t recId = 0;  // 0 for a new receipt
    QDate docDate;
    std::int64_t custLocId = 0;
    QString typeId;
    std::int64_t custId = 0;
    std::int64_t docNo = 0;  // the sale it pays, 0 for none
    // What is due now, as the due box shows it.
    core::Decimal dueAmt;
    core::Decimal surcharge;
    core::Decimal serviceCharges;
    core::Decimal discount;
    core::Decimal deferred;
    std::optional<QDate> deferredUntil;
    bool postDated = false;
    // The status chosen: "Completed", or "Open".
    bool completed = false;
    PrincipalShare share;
    PaymentLines lines{PaymentLinesOptions::receiptGrid()};

    // Of the type at `settingsLocation`; empty while no type is accepted.
    CollectionSettings settings;
    std::int64_t settingsLocation = 0;
    // What the customer owes in all: his instalments' outstanding part for
    // a hire type, his balance for the others.
    core::Decimal maxAmount;
    std::vector<InstalmentRow> instalments;
    LedgerBalance ledger;

    // The sum of the lines.
    core::Decimal received() const;
    // The sum of the cash lines.
    core::Decimal cashReceivable() const;
    ReceiptCharges charges() const;
    ReceiptTotals totals() const { return receiptTotals(charges()); }

    void setLines(const std::vector<PaymentLine>& typed);
    // The customer location, the type and the customer are all given.
    bool namesCustomer() const { return custLocId != 0 && !typeId.isEmpty() && custId != 0; }
    // An open receipt that is no post-dated cheque takes the late surcharge
    // its instalments give.
    bool takesLateSurcharge() const { return !completed && !postDated; }

    // Ready for the next receipt: no sale, customer, charges, deferral or
    // lines, open, nothing due or owed. The location, the dates, the
    // customer location, the type with its settings and the instalments stay.
    void clearForNewReceipt();
    // A post-dated cheque takes no surcharge, discount, deferral or charges.
    void setPostDated(bool ticked);
    // The type's settings at the customer location, or none when it is not
    // set up there.
    void applyType(std::optional<CollectionSettings> found);
    // A customer of a type without plans: nothing due, his balance owed.
    void applyBalance(core::Decimal balance);
    // The customer's instalments and balance on the receipt date: due,
    // owed, share, ledger split and, for an open receipt that is no
    // post-dated cheque, the late surcharge. A completed or post-dated
    // receipt keeps its surcharge and owes what is due.
    void applyInstalments(std::vector<InstalmentRow> rows, core::Decimal balance);
    // The same for a stored receipt, whose stored due and surcharge stand
    // over what the instalments give today.
    void applyStoredOn(std::vector<InstalmentRow> rows, core::Decimal balance);
};

}  // namespace pos

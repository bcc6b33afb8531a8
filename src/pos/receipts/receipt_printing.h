#pragma once

#include "common/report_wrapper/vreport.h"
#include "pos/receipts/stored_receipt.h"

#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace pos {

// One report a completion prints, with the parameters set on its wrapper
// in the order they are set.
struct ReceiptReport {
    QString file;
    QString title;
    common::VReport::Entries parameters;
    int copies = 0;
    bool promptUser = false;

    bool operator==(const ReceiptReport&) const = default;
};

// What the completion's printing reads of the company and POS options.
struct ReceiptPrintSettings {
    QString address1;
    QString address2;
    QString salesTaxRegistrationNo;
    int invoiceCopies = 0;
    int slipCopies = 0;
};

// What a completed receipt prints, by its stored sale, type, hire flag,
// surcharge and service charges: the sale's invoice (by type: "HIRE"
// PSINV2.RPT, "WSCR" PSINV.RPT, others PSINV1.RPT), and for a "HIRE"
// receipt not of a hire sale the payment slip with the customer's plan
// totals and items, and the second slip when it carries a surcharge or
// service charges. Throws when a read fails.
std::vector<ReceiptReport> completionReports(db::Connection& connection, const StoredReceipt& receipt,
                                             const ReceiptPrintSettings& settings);

// Prints them through the report wrapper on `connection`.
void printReceiptReports(db::Connection& connection, const std::vector<ReceiptReport>& reports);

}  // namespace pos

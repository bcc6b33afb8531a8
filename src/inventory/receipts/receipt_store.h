#pragma once

#include "core/decimal.h"
#include "inventory/receipts/receipt_costing.h"
#include "inventory/receipts/receipt_document.h"
#include "inventory/receipts/receipt_line_stock.h"
#include "inventory/receipts/receipt_refusal.h"
#include "platform/db/saving_connection.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace common {
class Inventory;
}

namespace db {
class Connection;
}

namespace inventory::receipts {

// A document as the load found it, with what the screen shows beside it.
struct LoadedReceipt {
    ReceiptDocument document;
    std::int64_t linkDetId = 0;  // the voucher posting made from it; 0 none
};

// The result of a save: the number stored, a refusal to tell the user, or
// neither when the edited document was deleted meanwhile.
struct ReceiptSave {
    std::optional<std::int64_t> number;
    std::optional<ReceiptRefusal> refusal;
};

// A vendor's sub-ledger entry: its name and whether it is registered for
// sales tax (a RegNo of more than blanks).
struct VendorEntry {
    QString name;
    bool registered = false;
};

// A vendor account of the chart: its title and whether it has a sub ledger.
struct VendorAccount {
    QString name;
    bool subLedger = false;
};

// Saves, loads and deletes receipts, returns and openings. Reads run on
// the screen's connection; saves and deletes on a connection of their own
// from its connection string, in one transaction each.
class ReceiptStore {
public:
    ReceiptStore(db::Connection& connection, const common::Inventory& inventory, ReceiptCosting& costing);
    ~ReceiptStore();

    // The provisional number of a new document at the location.
    std::int64_t nextDocNo(DocumentType type, std::int64_t locId);
    // The withholding percent of the inventory options; 0 without a row.
    core::Decimal withholdingPercent();

    // Checks the input (dates, figures, rates, items) and the header, then
    // writes it (a return's stock checked inside the save's transaction): a new document (header.docNo 0) under the next number of
    // its location, an edited one in place with its lines replaced. Totals
    // are the document's own at 2 decimals; an opening always carries the
    // marks of a stock document without a vendor. Failures throw with
    // nothing written.
    ReceiptSave save(const ReceiptDocument& document, const QString& user);
    // The document of the type at the location, every line with it (an item
    // no longer in the master has an empty description), ordered by item
    // code or by description.
    std::optional<LoadedReceipt> load(DocumentType type, std::int64_t docNo, std::int64_t locId,
                                      bool byDescription = false);
    // Deletes the document the load showed, with its linked voucher.
    bool remove(DocumentType type, std::int64_t docNo, std::int64_t locId);

    // The refusal of a return's `line` about to be written in place of line
    // `row` of the document shown (a new line: row past its lines); empty
    // when it may be written or the document is no return.
    std::optional<QString> lineStockRefusal(const ReceiptDocument& shown, const ReceiptLine& line, std::size_t row);

    // An account whose sub ledger holds vendors (SLType 1 or 3).
    std::optional<VendorAccount> vendorAccount(const QString& accountId);
    std::optional<VendorEntry> vendorEntry(const QString& accountId, std::int64_t subAccId);

private:
    // A return's stock rules at its location and date, leaving out the
    // return numbered `docNo` (a new one: the number it takes).
    ReturnStockRules returnStockRules(const ReceiptHeader& header, std::int64_t docNo);
    // A connection of the saves' own, opened at the first save and kept.
    db::Connection& saving() { return saving_.get(); }

    db::Connection& connection_;
    const common::Inventory& inventory_;
    ReceiptCosting& costing_;
    db::SavingConnection saving_{connection_};
};

}  // namespace inventory::receipts

#pragma once

#include "platform/db/row_writer.h"
#include "pos/receipts/receipt_document.h"
#include "pos/receipts/receipt_outcome.h"
#include "pos/receipts/stored_receipt.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace pos {

struct ReceiptChange {
    ReceiptOutcome outcome = ReceiptOutcome::NotFound;
    // The receipt as stored before the change.
    StoredReceipt receipt;
};

// Saves, completes and deletes payment receipts. Each runs in one
// transaction on the connection: the receipt's rows, its linked voucher,
// its numbers and the re-spread of the customer's instalments commit
// together or not at all; a failure rolls back and is rethrown. Changes of
// a stored receipt lock its row, take its customer, type, sale and hire
// flag from it and judge the edit lock on it again.
class ReceiptStore {
public:
    // `allowRefund`: the user may save a negative amount ("PYRETRAL").
    ReceiptStore(db::Connection& connection, QString user, bool allowRefund = false);

    // Previews: the location's highest receipt and completion numbers plus one.
    std::int64_t nextRecId(std::int64_t location);
    std::int64_t nextComNo(std::int64_t location);

    // Both saves first refuse what the screen would and ids, dates and
    // figures that the tables cannot take (refuseBadReceipt), throwing.
    // A new receipt (recId 0) under the next free number, or an edited free
    // receipt rewritten with new lines, its voucher deleted; open either
    // way. Returns the number stored with the outcome.
    std::pair<ReceiptOutcome, std::int64_t> save(const ReceiptDocument& receipt);
    // One completed receipt per cheque line of an amount, dated on its
    // cheque, each with its receipt and completion number. The numbers
    // written, in line order.
    std::vector<std::int64_t> savePostDated(const ReceiptDocument& receipt);
    // The cashier's completion: status 1, a completion number once (not for
    // a receipt of TotalAmt 0), the completing user and time.
    ReceiptChange complete(std::int64_t location, std::int64_t recId);
    // The receipt with its voucher and lines.
    ReceiptChange remove(std::int64_t location, std::int64_t recId);

private:
    std::optional<StoredReceipt> lockStored(std::int64_t location, std::int64_t recId);
    // In one transaction: the stored receipt locked and judged by its edit
    // lock, changed, and its customer's instalments spread again.
    ReceiptChange changeStored(std::int64_t location, std::int64_t recId,
                               const std::function<void(const StoredReceipt&)>& change);
    std::int64_t insertHeader(std::int64_t location, const db::Fields& fields);
    void giveCompletionNumber(std::int64_t location, std::int64_t recId);
    void insertLines(std::int64_t location, std::int64_t recId, const std::vector<PaymentLine>& lines);
    // What a save writes of the receipt's customer, type and sale.
    StoredReceipt asWritten(const ReceiptDocument& receipt);
    void respread(const StoredReceipt& receipt);

    db::Connection& connection_;
    QString user_;
    bool allowRefund_;
};

}  // namespace pos

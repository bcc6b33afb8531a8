#pragma once

#include "core/decimal.h"
#include "pos/payment/payment_lines.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
class Query;
}

namespace pos {

// The payment receipt written with a sale: of the receipts of the location
// that carry the sale's number, the lowest RecID (a receipt typed later on
// the receipt screen with the same number is not the sale's).
struct SaleReceipt {
    std::int64_t recId = 0;
    std::int64_t comNo = 0;      // 0 when none was given
    std::int64_t linkDetId = 0;  // 0 when not posted
    // PSPYRECH.Status: 0 open; anything else (null too) completed.
    bool open = false;
};
std::optional<SaleReceipt> findSaleReceipt(db::Connection& connection, int locId, std::int64_t docNo);
// The same read with the sale: the join that adds that receipt as `r` to
// a statement on PSSALEH h, its columns, and the receipt of the current
// row from column `first` (none when the sale has none).
QString saleReceiptJoin();
QString saleReceiptColumns();
std::optional<SaleReceipt> saleReceiptOf(const db::Query& row, int first);

// The edit lock: a sale may be saved or deleted while it has no receipt or
// an open one; once a cashier has completed it, by "ADMIN" alone.
bool saleIsEditable(db::Connection& connection, int locId, std::int64_t docNo, const QString& user);
bool saleIsEditable(const std::optional<SaleReceipt>& receipt, const QString& user);
// Asked again inside a save's or deletion's transaction, since a cashier may
// have completed the receipt after the sale was opened: throws core::Error.
void refuseWhenSaleLocked(db::Connection& connection, int locId, std::int64_t docNo, const QString& user);

// Its voucher, its payment lines and the receipt itself.
void deleteSaleReceipt(db::Connection& connection, int locId, const SaleReceipt& receipt);

// What the sale writes into its receipt: the money taken with it. Keeps
// the replaced receipt's number and completion number when given, else
// takes the location's next; completed at once (with the next completion
// number when none is kept) where the location completes its own receipts.
struct NewSaleReceipt {
    int locId = 0;
    std::int64_t docNo = 0;
    QDate docDate;
    QString typeId;
    std::int64_t customerId = 0;
    QString narration;
    core::Decimal amount;
    bool postDated = false;
    bool completeAtOnce = false;
    QString user;
    std::optional<SaleReceipt> replaced;
    const PaymentLines* lines = nullptr;
};
// Returns the receipt's RecID.
std::int64_t writeSaleReceipt(db::Connection& connection, const NewSaleReceipt& receipt);

}  // namespace pos

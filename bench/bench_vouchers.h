#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace bench {

// Where each voucher of writeVouchers falls (vouchers count from 1).
struct VoucherPlacing {
    std::function<QDate(int voucher)> day;
    std::function<QString(int voucher)> book;
};

// Writes `vouchers` vouchers of `linesPerVoucher` lines of ±25 (accounts
// 10100, 10101, …) in one transaction, numbered 1, 2, … in the order
// written, ids in database 1's band.
void writeVouchers(db::Connection& company, int vouchers, int linesPerVoucher, const VoucherPlacing& placing);

}  // namespace bench

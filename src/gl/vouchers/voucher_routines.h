#pragma once

#include "common/report_preview.h"
#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>

namespace db {
class Connection;
}

namespace gl {

// Normal entry of a book: 0 debit, 1 credit, 2 both, 3 balanced only.
inline constexpr int kJournalBook = 2;

// The normal entry of a book: 2 for "JV" without a query, else the
// NormalEntry of its GLBOOKS row, 0 when there is none or it cannot be read.
std::int16_t getNormalEntry(const QString& bookId, db::Connection& connection) noexcept;

// The sum of Amount over every voucher line of the account and sub-ledger
// account, posted or not: a positive balance is a net debit. 0 for none;
// a failed read throws.
core::Decimal getAccountBalance(const QString& accountId, std::int32_t subAccId, db::Connection& connection);

// Where a voucher print goes: the viewer, or the printer after the print
// dialog. The real one drives VReport; tests record the requests.
class VoucherPrinter {
public:
    virtual ~VoucherPrinter() = default;
    virtual void print(db::Connection& connection, const common::ReportRequest& request, bool toPrinter) = 0;
};

// The printer of the program: a VReport per print.
VoucherPrinter& reportPrinter();

// Prints or previews one voucher: "GLVCH.rpt" with its thirteen
// parameters; the per-user PrintDestination decides (0, empty or not a
// number previews). Failures throw to the caller.
void printVoucher(VoucherPrinter& printer, db::Connection& connection, const QString& title, const QString& bookId,
                  std::int32_t configId, std::int64_t docNo, const QString& companyName, const QDate& date,
                  const std::array<QString, 6>& signs);

// Whether the per-user PrintOnSave asks for a print after each save.
bool printsOnSave();

}  // namespace gl

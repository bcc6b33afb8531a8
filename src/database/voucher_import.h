#pragma once

#include "core/decimal.h"
#include "platform/spreadsheet/sheet.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// How sheet rows become vouchers: the whole sheet one "JV" voucher; each
// row a voucher of its line against its other account; consecutive rows of
// one DocID one voucher.
enum class VoucherImportMethod { SingleJV = 0, EachLine = 1, DocIdBased = 2 };

struct VoucherImportOptions {
    VoucherImportMethod method = VoucherImportMethod::SingleJV;
    // The date of the "Single JV" voucher.
    QDate docDate;
    bool posted = false;
    // The login name that the vouchers carry as AuditUser.
    QString auditUser;
    // Each Line and DocID Based vouchers take LocID from a "locid" column
    // (their first row's) when the sheet has one; Single JV never does.
    bool locationFromSheet = false;
};

struct ImportedVoucherLine {
    QString accountId;
    std::int32_t subAccountId = 0;
    QString narration;
    QString chequeNo;
    core::Decimal amount;
};

struct ImportedVoucher {
    QString bookId;
    QDate docDate;
    // Null: LocID is left empty.
    std::optional<std::int32_t> locId;
    // The sheet row the voucher begins on.
    int sheetRow = 0;
    std::vector<ImportedVoucherLine> lines;
};

// The columns the read checks for a method (heading, name listed when
// missing), in the list's order: every column the method reads.
std::vector<std::pair<QString, QString>> voucherImportColumns(VoucherImportMethod method);

// Turns a sheet into vouchers and writes them all or none. Every row is
// checked first: the columns the method reads, numbers (two decimals at
// most), dates, texts no longer than their columns, accounts in GLAMF,
// sub-ledgers in GLAMFSL, books in GLBOOKS ("JV" always), locations in
// ICLOC where they are read, DocIDs (a row
// before the first is refused), and every voucher summing to zero; the
// first fault throws core::Error naming sheet, row and column. The vouchers
// are then written in one transaction, each under the next number of its
// book and month and new voucher ids.
class VoucherImport {
public:
    VoucherImport(db::Connection& connection, VoucherImportOptions options);

    std::vector<ImportedVoucher> check(const platform::Sheet& sheet) const;
    // Writes checked vouchers; returns how many. Any failure rolls back
    // every one of them.
    int write(const std::vector<ImportedVoucher>& vouchers) const;
    int run(const platform::Sheet& sheet) const { return write(check(sheet)); }

private:
    db::Connection& connection_;
    VoucherImportOptions options_;
};

}  // namespace database

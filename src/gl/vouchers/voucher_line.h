#pragma once

#include "core/decimal.h"

#include <QString>

namespace gl {

// The columns of both voucher grids and of the line array behind them.
enum VoucherColumn : int {
    kAccountId = 0,
    kSubId = 1,
    kAccountTitle = 2,
    kSubTitle = 3,
    kNarration = 4,
    kChequeNo = 5,
    kDebit = 6,
    kCredit = 7,
    kBalance = 8,
    kVoucherColumns = 9,
};

// Sub title of a line whose account keeps no sub ledger.
inline const QString kNoSubLedger = QStringLiteral("NSL");

// One voucher line as typed: the cells as text, the balance as a number.
struct VoucherLine {
    QString accountId;
    QString subId;
    QString accountTitle;
    QString subTitle;
    QString narration;
    QString chequeNo;
    QString debit;
    QString credit;
    core::Decimal balance;

    QString cell(int column) const;
    void setCell(int column, const QString& text);
};

}  // namespace gl

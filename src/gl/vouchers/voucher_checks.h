#pragma once

#include "gl/vouchers/voucher_line_model.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace gl {

// The header of a voucher as the boxes hold it.
struct VoucherHeaderBoxes {
    QDate date;
    int month = 0;
    int year = 0;
    std::int32_t configId = 0;
};

// The date lies outside the voucher's month and year: the refusal, else empty.
QString periodRefusal(const QDate& date, int month, int year);

// The journal screen's voucher check: the first refusal, empty when the
// voucher may be saved. `configShown` for books other than "JV" in editing
// mode; `storedNormalEntry` is the book's (getNormalEntry).
QString journalRefusal(const VoucherHeaderBoxes& header, bool configShown, std::int16_t storedNormalEntry,
                       const VoucherTotals& totals);

// The defined-book screen's voucher check. `normalEntry` is the one the
// screen holds (2 unless the book is restricted), `storedNormalEntry` the
// book's own; `hasFixedAccount` whether a configuration gives the
// balancing line. Without one the lines must balance.
QString definedBookRefusal(const VoucherHeaderBoxes& header, std::int16_t normalEntry, std::int16_t storedNormalEntry,
                           bool hasFixedAccount, const VoucherTotals& totals);

inline const QString kDocumentOutOfBalance = QStringLiteral("Out of balance document can not be saved.");

}  // namespace gl

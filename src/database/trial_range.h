#pragma once

#include "platform/db/backend.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace database {

// The ranges the trial balance sources take from their report files: dates
// as "dd/mm/yyyy" (both ends included), account codes as the masked boxes
// hand them on ("12-___-____": a "_" counts as 0 in the lower bound and as
// 9 in the upper) and, where a source takes them, sub ledgers as whole
// numbers (0 for lines without one). Only posted vouchers count.
struct TrialRange {
    struct SubLedgers {
        std::int64_t from = 0;
        std::int64_t to = 0;
    };

    QDate fromDate;
    QDate toDate;
    QString fromAccount;
    QString toAccount;
    std::optional<SubLedgers> subLedgers;

    // The date of a "dd/mm/yyyy" text; anything else throws core::Error
    // naming the parameter.
    static QDate parseDate(const QString& parameter, const QString& text);

    QString lowerAccount() const;
    QString upperAccount() const;
    // Whether the bounds take in every code of the mask ("__-___-____" or
    // "00-000-0000" to "99-999-9999"): such a range needs no condition,
    // which spares comparing every line's code as case-insensitive text.
    bool coversEveryAccount() const;
    // " AND <column> BETWEEN ? AND ?" with its two values, or nothing for
    // a range that covers every account.
    QString accountCondition(const QString& column, std::vector<db::Value>& values) const;
    // " FROM ... WHERE ..." of the posted lines `d` up to toDate in the
    // ranges, each with its header `h`; its values are appended to `values`.
    QString postedLinesSql(db::Backend backend, std::vector<db::Value>& values) const;

    // Where movementsSql groups the lines.
    enum class Grouping { PerAccount, PerSubLedger };
    // One grouped query over the posted lines up to toDate in the ranges,
    // per AccountID (and SubAccID when asked): Opening (before fromDate),
    // Debit and Credit (the lines from fromDate on, each side positive) and
    // Amount (the closing, signed as the lines). Its values, in the order
    // of its placeholders, are appended to `values`.
    QString movementsSql(Grouping grouping, db::Backend backend, std::vector<db::Value>& values) const;
};

}  // namespace database

#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace gl {

// The voucher lines to move: of one account and party (0 none), dated
// within the range (by day, both ends included), optionally of one book
// and of a voucher-number range.
struct TransferSelection {
    QString accountId;
    std::int64_t subAccId = 0;
    QDate from;
    QDate to;
    QString bookId;  // empty: every book
    std::optional<std::int64_t> firstDocNo;
    std::optional<std::int64_t> lastDocNo;  // the range counts only with both
};

struct TransferLine {
    QString bookId;
    std::int64_t configId = 0;
    std::int64_t docNo = 0;
    std::int64_t docMonth = 0;
    QDate docDate;
    QString bookName;
    QString accountId;
    std::int64_t subAccId = 0;
    QString accountName;
    QString subAccName;
    QString narration;
    core::Decimal debit;
    core::Decimal credit;
};

// Moves voucher lines to another account and party. Only GLTRD's
// AccountID and SubAccID change, so every voucher stays balanced.
class AccountTransferStore {
public:
    explicit AccountTransferStore(db::Connection& connection) : connection_(connection) {}

    QStringList bookIds() const;
    std::vector<TransferLine> lines(const TransferSelection& selection) const;
    int lineCount(const TransferSelection& selection) const;
    // Why the target can not take the lines, or empty text: an empty
    // target, one not in the chart or the sub ledger, or the source itself.
    QString targetMessage(const TransferSelection& selection, const QString& accountId,
                          std::int64_t subAccId) const;
    // Moves every line the selection matches now, in one transaction;
    // throws core::Error with targetMessage's text. Returns the lines moved.
    int move(const TransferSelection& selection, const QString& accountId, std::int64_t subAccId);

private:
    db::Connection& connection_;
};

}  // namespace gl

#pragma once

#include "core/decimal.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace gl::accountposting {

class StatementCache;

// The account columns of ICACCS that posting reads.
enum class SegmentAccount { AccRec, AccRet, AccCost, SalesAcc, SalesRetAcc, COGSACC };
inline constexpr std::array<SegmentAccount, 6> kSegmentAccountColumns = {
    SegmentAccount::AccRec,   SegmentAccount::AccRet,      SegmentAccount::AccCost,
    SegmentAccount::SalesAcc, SegmentAccount::SalesRetAcc, SegmentAccount::COGSACC};

// The ICACCS row of a location and item segment.
class SegmentAccountRow {
public:
    SegmentAccountRow(int locId, QString segment, std::array<QString, 6> accounts);

    int locId() const { return locId_; }
    const QString& segment() const { return segment_; }
    // The column as stored.
    const QString& stored(SegmentAccount column) const;
    // The account of a line of `amount`: an unset one on a line that is not
    // zero fails the document (settledAccount), naming the column.
    QString account(SegmentAccount column, core::Decimal amount) const;

    static QString columnName(SegmentAccount column);

private:
    int locId_;
    QString segment_;
    std::array<QString, 6> accounts_;
};

// A location and item segment whose ICACCS row a document needs.
struct SegmentAccountAsk {
    int locId = 0;
    QString segment;
};

// The ICACCS rows of a document's asks, read in one statement, so a
// document costs one round trip for them however many segments and
// locations its lines cover. Each ask is matched as findSegmentAccountRow
// matches it. Read within the document's transaction: a row changed
// between two documents is read as it is now.
class SegmentAccountRows {
public:
    SegmentAccountRows(db::Connection& company, const std::vector<SegmentAccountAsk>& asks,
                       StatementCache* statements = nullptr);
    // Rows read already, one (or nothing) per ask in order.
    explicit SegmentAccountRows(std::vector<std::optional<SegmentAccountRow>> rows) : rows_(std::move(rows)) {}

    // The row of the ask at `index`; nothing when there is none.
    const std::optional<SegmentAccountRow>& found(std::size_t index) const { return rows_.at(index); }
    // As found; a missing row fails the document with
    // PostingFailure(missingMessage), the rule's own wording.
    const SegmentAccountRow& row(std::size_t index, const QString& missingMessage) const;

private:
    std::vector<std::optional<SegmentAccountRow>> rows_;
};

// The row whose LocID is `locId` and whose SegID, trailing blanks removed,
// equals `segment`; nothing when there is none. The statement is kept in
// `statements` when given.
std::optional<SegmentAccountRow> findSegmentAccountRow(db::Connection& company, int locId, const QString& segment,
                                                       StatementCache* statements = nullptr);

// As findSegmentAccountRow; a missing row fails the document with
// PostingFailure(missingMessage), the rule's own wording.
SegmentAccountRow segmentAccountRow(db::Connection& company, int locId, const QString& segment,
                                    const QString& missingMessage, StatementCache* statements = nullptr);

}  // namespace gl::accountposting

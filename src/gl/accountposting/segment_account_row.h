#pragma once

#include "core/decimal.h"

#include <QString>

#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace gl::accountposting {

class StatementCache;

// The account columns of ICACCS that posting reads.
enum class SegmentAccount { AccRec, AccRet, AccCost, SalesAcc, SalesRetAcc, COGSACC };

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

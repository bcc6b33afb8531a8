#pragma once

#include "gl/accountposting/segment_account_row.h"

#include "common/segment_link_on.h"
#include "core/decimal.h"
#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace db {
class Connection;
class Query;
}

namespace gl::accountposting {

class StatementCache;

// What a rule sums over one document's lines, grouped by the item segment
// that selects the inventory accounts.
struct SegmentSummarySpec {
    QString detailTable;
    // The document's key in the detail table and its values, in order.
    QStringList keyColumns;
    std::vector<db::Value> keyValues;
    // The sums, each an SQL expression over the detail table's columns
    // written in code ("Amount", "Qty * Cost"), never taken from input.
    QStringList sums;
    // A second grouping column of the detail table (an assembly's
    // TransType); empty for none.
    QString alsoGroupedBy;
    // Leaves out the groups whose first sum is 0.
    bool nonZeroOnly = false;
};

// One group: its segment id, the second grouping column's value (0 without
// one) and the sums in the order `sums` names them.
struct SegmentSummaryRow {
    QString segment;
    std::int64_t group = 0;
    std::vector<core::Decimal> sums;
};

// The document's lines joined with ICITEM on ItemID (a line whose item is
// missing takes no part), one row per segment id of the column `linkOn`
// chooses (Seg1ID, Seg2ID, Seg3ID), in segment order. The statement is
// kept in `statements` when given.
std::vector<SegmentSummaryRow> segmentSummary(db::Connection& company, common::QvSegmentLinkOn linkOn,
                                              const SegmentSummarySpec& spec, StatementCache* statements = nullptr);

// Another read of the document's lines that rides with the summary on
// PostgreSQL (a round trip fewer): `select`, written in code, binds the
// key values; its first column orders its rows, and each row reaches
// `read` with the index of that column, of `columns` in all. `sent` tells
// whether it went with the summary; elsewhere the caller reads it apart.
struct SummaryRider {
    QString select;
    int columns = 0;
    std::function<void(const db::Query&, int first)> read;
    bool sent = false;
};

// The summary and the ICACCS rows of its segments at `locations`: ask
// i × locations.size() + k is row i's segment at location k, matched as
// SegmentAccountRows matches it. On PostgreSQL in one statement.
struct SummaryAccounts {
    std::vector<SegmentSummaryRow> summary;
    SegmentAccountRows accounts;
};
SummaryAccounts segmentSummaryWithAccounts(db::Connection& company, common::QvSegmentLinkOn linkOn,
                                           const SegmentSummarySpec& spec, const std::vector<int>& locations,
                                           StatementCache* statements, SummaryRider* rider = nullptr);

}  // namespace gl::accountposting

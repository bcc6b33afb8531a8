/*
 * Builds and runs the grouped sums of one document's lines per item segment, alone or together
 * with the segments' ICACCS accounts. On PostgreSQL the accounts are joined laterally to the
 * summary, and a rider's rows may follow in the same result; on other back ends the summary is
 * read first and its segments are then asked for in batches. Result columns are read by position,
 * so the SQL builders and the reading loops must change together. The order in which values are
 * bound must likewise follow the placeholders in the text.
 */
#include "gl/accountposting/segment_summary.h"

#include "core/error.h"
#include "gl/accountposting/statement_cache.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QHash>

namespace gl::accountposting {

namespace {

// An unknown link throws here, before any SQL is built around an empty column name.
QString segmentColumnOf(common::QvSegmentLinkOn linkOn)
{
    switch (linkOn) {
    case common::QvSegmentLinkOn::SEGMENT_1:
        return QStringLiteral("i.seg1id");
    case common::QvSegmentLinkOn::SEGMENT_2:
        return QStringLiteral("i.seg2id");
    case common::QvSegmentLinkOn::SEGMENT_3:
        return QStringLiteral("i.seg3id");
    }
    throw core::Error(QStringLiteral("Unknown segment link"));
}

// The summary's statement, and the groups it is ordered by.
struct SummarySql {
    QString select;
    QString order;
};

// With a second grouping column TransType and the sums "Amount" and "Qty * Cost" the list becomes
// Segment, SummaryGroup, Sum0, Sum1. At least one key column is needed, or WHERE stands empty.
// nonZeroOnly tests just the first sum: a group where it rounds to 0 is dropped even if a later
// sum is not zero.
SummarySql segmentSummaryParts(common::QvSegmentLinkOn linkOn, const SegmentSummarySpec& spec)
{
    const QString segment = segmentColumnOf(linkOn);
    QString groups = segment;
    QString sql = QStringLiteral("SELECT ") + segment + QStringLiteral(" AS Segment");
    if (!spec.alsoGroupedBy.isEmpty()) {
        sql += QStringLiteral(", d.") + spec.alsoGroupedBy + QStringLiteral(" AS SummaryGroup");
        groups += QStringLiteral(", d.") + spec.alsoGroupedBy;
    }
    for (qsizetype index = 0; index < spec.sums.size(); ++index)
        sql += QStringLiteral(", SUM(%1) AS Sum%2").arg(spec.sums[index]).arg(index);
    sql += QStringLiteral(" FROM ") + spec.detailTable +
           QStringLiteral(" d INNER JOIN ICITEM i ON i.ItemID = d.ItemID WHERE ");
    // Placeholders follow keyColumns, so keyValues must have the same order and count.
    QStringList conditions;
    for (const QString& column : spec.keyColumns)
        conditions << QStringLiteral("d.") + column + QStringLiteral(" = ?");
    sql += conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY ") + groups;
    // SQLite sums amounts as floats: round before testing for zero.
    if (spec.nonZeroOnly && !spec.sums.isEmpty())
        sql += QStringLiteral(" HAVING ROUND(SUM(%1), 4) <> 0").arg(spec.sums.front());
    return {sql, groups};
}

// By position, as the summary's statement lists them (a read by name a
// cell costs more than the rest of the row): the segment, the group, the
// sums.
SegmentSummaryRow summaryRow(const db::Query& query, const SegmentSummarySpec& spec)
{
    SegmentSummaryRow row;
    row.segment = query.text(0);
    // Without a second grouping column the sums start at column 1 and group stays 0; with one they
    // start at 2.
    int column = 1;
    if (!spec.alsoGroupedBy.isEmpty())
        row.group = query.integer(column++);
    for (qsizetype index = 0; index < spec.sums.size(); ++index)
        row.sums.push_back(query.decimal(column++));
    return row;
}

// Each location adds one lateral join. LIMIT 1 keeps duplicate ICACCS matches from multiplying a
// summary row, and LEFT JOIN keeps a row that has no match. Found is 1 on a match and NULL
// otherwise, which tells a missing row from one whose accounts are NULL.
QString makeSummaryWithAccountsSql(common::QvSegmentLinkOn linkOn, const SegmentSummarySpec& spec,
                                  std::size_t locations, const SummaryRider* rider, int riderKind)
{
    const SummarySql parts = segmentSummaryParts(linkOn, spec);
    QString columns = QStringLiteral("s.*");
    QString joins;
    for (std::size_t at = 0; at < locations; ++at) {
        const QString alias = QStringLiteral("a%1").arg(at);
        columns += QStringLiteral(", %1.Found AS %1Found").arg(alias);
        for (const SegmentAccount column : kSegmentAccountColumns)
            columns += QStringLiteral(", %1.%2 AS %1%2").arg(alias, SegmentAccountRow::columnName(column));
        joins += QStringLiteral(" LEFT JOIN LATERAL (SELECT 1 AS Found, AccRec, AccRet, AccCost, SalesAcc, SalesRetAcc,"
                                " COGSACC FROM ICACCS WHERE LocID = ? AND RTRIM(SegID) = CAST(s.Segment AS TEXT)"
                                " LIMIT 1) %1 ON TRUE")
                     .arg(alias);
    }
    // Outside the WITH only the aliases of s are visible, not the columns of i and d.
    const QString order = spec.alsoGroupedBy.isEmpty() ? QStringLiteral("s.Segment")
                                                        : QStringLiteral("s.Segment, s.SummaryGroup");
    if (!rider)
        return QStringLiteral("WITH s AS (%1) SELECT %2 FROM s%3 ORDER BY %4").arg(parts.select, columns, joins, order);
    // The rider's rows after the summary's, told apart by a kind column,
    // each part in its own order; the columns of the other are NULL.
    const auto nulls = [](int count) { return QStringList(count, QStringLiteral("NULL")).join(QStringLiteral(", ")); };
    // Both halves have riderKind + 1 + rider->columns columns. ORDER BY counts from 1: with one
    // sum, no group and one location riderKind is 9, so the rows are ordered by columns 10 (the
    // kind) and 11. Column 11 holds the row number in the summary's half and the rider's first
    // column in the other, so the two must have types a UNION can combine.
    return QStringLiteral("WITH s AS (%1) SELECT %2, 0, ROW_NUMBER() OVER (ORDER BY %4), %5 FROM s%3"
                          " UNION ALL SELECT %6, 1, r.* FROM (%7) r ORDER BY %8, %9")
        .arg(parts.select, columns, joins, order, nulls(rider->columns - 1), nulls(riderKind), rider->select)
        .arg(riderKind + 1)
        .arg(riderKind + 2);
}

// The statement's text is made once for each shape of summary: formatting
// it costs more than the rest of a document's reading on the client.
QString summaryWithAccountsSql(common::QvSegmentLinkOn linkOn, const SegmentSummarySpec& spec, std::size_t locations,
                               const SummaryRider* rider, int riderKind)
{
    // The separator keeps neighbouring parts from running together, as "ab" + "c" and "a" + "bc"
    // would. Whatever changes the text must be in the key; riderKind may stay out because it
    // follows from the locations, the sums and the grouping column.
    const QChar unit(0x1f);
    QString key = QString::number(int(linkOn)) + unit + QString::number(locations) + unit + spec.detailTable + unit +
                  spec.keyColumns.join(unit) + unit + spec.sums.join(unit) + unit + spec.alsoGroupedBy + unit +
                  (spec.nonZeroOnly ? u'1' : u'0');
    if (rider)
        key += unit + QString::number(rider->columns) + unit + rider->select;
    // One table per thread, so no lock is needed.
    thread_local QHash<QString, QString> made;
    QString& sql = made[key];
    if (sql.isEmpty())
        sql = makeSummaryWithAccountsSql(linkOn, spec, locations, rider, riderKind);
    return sql;
}

}  // namespace

std::vector<SegmentSummaryRow> segmentSummary(db::Connection& company, common::QvSegmentLinkOn linkOn,
                                              const SegmentSummarySpec& spec, StatementCache* statements)
{
    const SummarySql sql = segmentSummaryParts(linkOn, spec);
    std::optional<db::Query> own;
    db::Query& query =
        statementFor(statements, own, company, sql.select + QStringLiteral(" ORDER BY ") + sql.order);
    query.exec(spec.keyValues);
    std::vector<SegmentSummaryRow> rows;
    while (query.next())
        rows.push_back(summaryRow(query, spec));
    return rows;
}

SummaryAccounts segmentSummaryWithAccounts(db::Connection& company, common::QvSegmentLinkOn linkOn,
                                           const SegmentSummarySpec& spec, const std::vector<int>& locations,
                                           StatementCache* statements, SummaryRider* rider)
{
    // The rider is left untouched here, so its sent stays false and the caller knows to read it
    // apart.
    if (company.backend() != db::Backend::PostgreSQL) {
        std::vector<SegmentSummaryRow> summary = segmentSummary(company, linkOn, spec, statements);
        // Row by row, then location by location: with two locations, row 3 at location 1 is ask 3
        // × 2 + 1 = 7.
        std::vector<SegmentAccountAsk> asks;
        for (const SegmentSummaryRow& row : summary)
            for (const int locId : locations)
                asks.push_back({locId, row.segment});
        SegmentAccountRows accounts(company, asks, statements);
        return {std::move(summary), std::move(accounts)};
    }
    // Each location's row by the same match as an ask's, the first found.
    if (rider)
        rider->sent = true;
    // Bound in the order of the text: the summary's keys, one LocID per join, then the keys again
    // for the rider.
    std::vector<db::Value> values = spec.keyValues;
    for (const int locId : locations)
        values.emplace_back(locId);
    if (rider)
        values.insert(values.end(), spec.keyValues.begin(), spec.keyValues.end());
    // Each location's columns by position, after the summary's own.
    const int firstAccounts = 1 + (spec.alsoGroupedBy.isEmpty() ? 0 : 1) + int(spec.sums.size());
    // Found and the six accounts. With a group, two sums and two locations the accounts start at
    // columns 4 and 11, the kind is column 18 and the rider's first column is 19.
    constexpr int kColumnsALocation = 1 + int(kSegmentAccountColumns.size());
    const int riderKind = firstAccounts + int(locations.size()) * kColumnsALocation;
    const QString sql = summaryWithAccountsSql(linkOn, spec, locations.size(), rider, riderKind);
    std::optional<db::Query> own;
    db::Query& query = statementFor(statements, own, company, sql);
    query.exec(values);
    SummaryAccounts made{{}, SegmentAccountRows({})};
    std::vector<std::optional<SegmentAccountRow>> found;
    while (query.next()) {
        // Checked before the summary is read, because a rider's row has NULL in the summary's
        // columns.
        if (rider && query.integer(riderKind) == 1) {
            rider->read(query, riderKind + 1);
            continue;
        }
        made.summary.push_back(summaryRow(query, spec));
        for (std::size_t at = 0; at < locations.size(); ++at) {
            const int first = firstAccounts + int(at) * kColumnsALocation;
            // The empty entry holds the place of the missing row, so later asks keep their index.
            if (query.isNull(first)) {
                found.emplace_back();
                continue;
            }
            std::array<QString, 6> accounts;
            for (std::size_t column = 0; column < accounts.size(); ++column)
                accounts[static_cast<std::size_t>(kSegmentAccountColumns[column])] =
                    query.text(first + 1 + int(column));
            found.emplace_back(std::in_place, locations[at], made.summary.back().segment, std::move(accounts));
        }
    }
    made.accounts = SegmentAccountRows(std::move(found));
    return made;
}

}  // namespace gl::accountposting

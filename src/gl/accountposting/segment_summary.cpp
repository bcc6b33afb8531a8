#include "gl/accountposting/segment_summary.h"

#include "core/error.h"
#include "gl/accountposting/statement_cache.h"
#include "platform/db/query.h"

namespace gl::accountposting {

namespace {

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

QString segmentSummarySql(common::QvSegmentLinkOn linkOn, const SegmentSummarySpec& spec)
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
    QStringList conditions;
    for (const QString& column : spec.keyColumns)
        conditions << QStringLiteral("d.") + column + QStringLiteral(" = ?");
    sql += conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY ") + groups;
    // SQLite sums amounts as floats: round before testing for zero.
    if (spec.nonZeroOnly && !spec.sums.isEmpty())
        sql += QStringLiteral(" HAVING ROUND(SUM(%1), 4) <> 0").arg(spec.sums.front());
    return sql + QStringLiteral(" ORDER BY ") + groups;
}

}  // namespace

std::vector<SegmentSummaryRow> segmentSummary(db::Connection& company, common::QvSegmentLinkOn linkOn,
                                              const SegmentSummarySpec& spec, StatementCache* statements)
{
    std::optional<db::Query> own;
    db::Query& query = statementFor(statements, own, company, segmentSummarySql(linkOn, spec));
    query.exec(spec.keyValues);
    std::vector<SegmentSummaryRow> rows;
    while (query.next()) {
        SegmentSummaryRow row;
        row.segment = query.text(QStringLiteral("Segment"));
        if (!spec.alsoGroupedBy.isEmpty())
            row.group = query.integer(QStringLiteral("SummaryGroup"));
        for (qsizetype index = 0; index < spec.sums.size(); ++index)
            row.sums.push_back(query.decimal(QStringLiteral("Sum%1").arg(index)));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace gl::accountposting

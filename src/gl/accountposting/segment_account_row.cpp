/*
 * Reads ICACCS account columns for pairs of location and item segment and hands out single
 * accounts from them. The batch read turns the asks into UNION ALL branches, each tagged with its
 * ask's position, and files what comes back under that position, so results line up with the asks
 * in whatever order the rows arrive. The two free functions are the same read with a single ask;
 * they differ only in answering a missing row with an empty optional or with a PostingFailure.
 */
#include "gl/accountposting/segment_account_row.h"

#include "gl/accountposting/posting_failure.h"
#include "gl/accountposting/statement_cache.h"
#include "gl/accountposting/unset_account.h"
#include "platform/db/query.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace gl::accountposting {

SegmentAccountRow::SegmentAccountRow(int locId, QString segment, std::array<QString, 6> accounts)
    : locId_(locId), segment_(std::move(segment)), accounts_(std::move(accounts))
{
}

// The enum's value is the array index, so whoever fills the accounts must place them in the order
// SegmentAccount declares.
const QString& SegmentAccountRow::stored(SegmentAccount column) const
{
    return accounts_[static_cast<std::size_t>(column)];
}

// A zero amount gets the stored text back even when it is unset. Otherwise the failure reads, for
// example, "ICACCS.AccCost is not set for location 3, segment 10".
QString SegmentAccountRow::account(SegmentAccount column, core::Decimal amount) const
{
    return settledAccount(stored(column), amount, QStringLiteral("ICACCS.") + columnName(column),
                          QStringLiteral("location %1, segment %2").arg(locId_).arg(segment_));
}

QString SegmentAccountRow::columnName(SegmentAccount column)
{
    switch (column) {
    case SegmentAccount::AccRec:
        return QStringLiteral("AccRec");
    case SegmentAccount::AccRet:
        return QStringLiteral("AccRet");
    case SegmentAccount::AccCost:
        return QStringLiteral("AccCost");
    case SegmentAccount::SalesAcc:
        return QStringLiteral("SalesAcc");
    case SegmentAccount::SalesRetAcc:
        return QStringLiteral("SalesRetAcc");
    case SegmentAccount::COGSACC:
        return QStringLiteral("COGSACC");
    }
    // Reached only by a value outside the enum.
    return {};
}

SegmentAccountRows::SegmentAccountRows(db::Connection& company, const std::vector<SegmentAccountAsk>& asks,
                                       StatementCache* statements)
    : rows_(asks.size())
{
    // Few enough values for any back end's limit on one statement.
    constexpr std::size_t kAsksAStatement = 200;
    // 450 asks go out as statements of 200, 200 and 50. The text depends only on the count, so
    // with a cache the full batches share one statement. No asks means no statement at all.
    for (std::size_t first = 0; first < asks.size(); first += kAsksAStatement) {
        const std::size_t count = std::min(kAsksAStatement, asks.size() - first);
        QStringList branches;
        std::vector<db::Value> values;
        for (std::size_t index = 0; index < count; ++index) {
            branches << QStringLiteral("SELECT %1 AS Ask, AccRec, AccRet, AccCost, SalesAcc, SalesRetAcc, COGSACC"
                                       " FROM ICACCS WHERE LocID = ? AND RTRIM(SegID) = ?")
                            .arg(index);
            values.emplace_back(asks[first + index].locId);
            values.emplace_back(asks[first + index].segment);
        }
        std::optional<db::Query> own;
        db::Query& query = statementFor(statements, own, company, branches.join(QStringLiteral(" UNION ALL ")));
        query.exec(values);
        // By position, as the branches list them: the ask, then the accounts.
        while (query.next()) {
            // The tag counts within its statement: Ask 7 of the second batch is ask 207.
            const std::size_t index = first + static_cast<std::size_t>(query.integer(0));
            // Several SegIDs can be equal once trimmed; the first row read wins and the others are
            // passed over.
            if (index >= first + count || rows_[index])
                continue;
            std::array<QString, 6> accounts;
            // Result column 0 is the tag, so the accounts start at 1.
            for (std::size_t column = 0; column < accounts.size(); ++column)
                accounts[static_cast<std::size_t>(kSegmentAccountColumns[column])] = query.text(1 + int(column));
            rows_[index].emplace(asks[index].locId, asks[index].segment, std::move(accounts));
        }
    }
}

const SegmentAccountRow& SegmentAccountRows::row(std::size_t index, const QString& missingMessage) const
{
    // An index beyond the asks throws from at(), not as a PostingFailure.
    const auto& row = found(index);
    if (!row)
        throw PostingFailure(missingMessage);
    return *row;
}

std::optional<SegmentAccountRow> findSegmentAccountRow(db::Connection& company, int locId, const QString& segment,
                                                       StatementCache* statements)
{
    // The return by value copies the row out before the temporary that owns it goes away.
    return SegmentAccountRows(company, {{locId, segment}}, statements).found(0);
}

SegmentAccountRow segmentAccountRow(db::Connection& company, int locId, const QString& segment,
                                    const QString& missingMessage, StatementCache* statements)
{
    return SegmentAccountRows(company, {{locId, segment}}, statements).row(0, missingMessage);
}

}  // namespace gl::accountposting

#include "gl/accountposting/segment_account_row.h"

#include "gl/accountposting/posting_failure.h"
#include "gl/accountposting/statement_cache.h"
#include "gl/accountposting/unset_account.h"
#include "platform/db/query.h"

#include <utility>

namespace gl::accountposting {

namespace {

constexpr std::array<SegmentAccount, 6> kSegmentAccountColumns = {
    SegmentAccount::AccRec,   SegmentAccount::AccRet,      SegmentAccount::AccCost,
    SegmentAccount::SalesAcc, SegmentAccount::SalesRetAcc, SegmentAccount::COGSACC};

}  // namespace

SegmentAccountRow::SegmentAccountRow(int locId, QString segment, std::array<QString, 6> accounts)
    : locId_(locId), segment_(std::move(segment)), accounts_(std::move(accounts))
{
}

const QString& SegmentAccountRow::stored(SegmentAccount column) const
{
    return accounts_[static_cast<std::size_t>(column)];
}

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
    return {};
}

std::optional<SegmentAccountRow> findSegmentAccountRow(db::Connection& company, int locId, const QString& segment,
                                                       StatementCache* statements)
{
    std::optional<db::Query> own;
    db::Query& query = statementFor(statements, own, company,
                                    QStringLiteral("SELECT AccRec, AccRet, AccCost, SalesAcc, SalesRetAcc, COGSACC FROM ICACCS"
                                                   " WHERE LocID = ? AND RTRIM(SegID) = ?"));
    query.exec({locId, segment});
    if (!query.next())
        return std::nullopt;
    std::array<QString, 6> accounts;
    for (SegmentAccount column : kSegmentAccountColumns)
        accounts[static_cast<std::size_t>(column)] = query.text(SegmentAccountRow::columnName(column));
    endQuery(query);
    return SegmentAccountRow(locId, segment, std::move(accounts));
}

SegmentAccountRow segmentAccountRow(db::Connection& company, int locId, const QString& segment,
                                    const QString& missingMessage, StatementCache* statements)
{
    auto row = findSegmentAccountRow(company, locId, segment, statements);
    if (!row)
        throw PostingFailure(missingMessage);
    return *std::move(row);
}

}  // namespace gl::accountposting

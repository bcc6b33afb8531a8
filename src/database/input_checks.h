#pragma once

#include "core/decimal.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Connection;
class Query;
}

namespace database {

// What every store refuses before it writes, whoever calls it. Each check
// throws core::Error with a message naming the field; nothing is written.

// The earliest and latest dates a document may carry: within the range of
// the original server's date type, so an exchanged document opens there
// too, and a year short of its end, so the fiscal year that a year end
// moves one year on is still a date both back ends store.
inline const QDate kEarliestDate{1753, 1, 1};
inline const QDate kLatestDate{9998, 12, 31};

// A date in the range.
bool isStorableDate(const QDate& date);
// "<field> is not a valid date." for an invalid date or one outside the range.
void refuseInvalidDate(const QDate& date, const QString& field);
// As above, an invalid (empty) date allowed: a column that may stay NULL.
void refuseInvalidOptionalDate(const QDate& date, const QString& field);

// Figures are kept exactly on both back ends below 10^11 (SQLite holds
// NUMERIC as an 8-byte float).
inline constexpr core::Decimal kFigureLimit = core::Decimal::fromUnits(100'000'000'000LL * core::Decimal::kScale);

// "<field> is out of range." when |value| is 10^11 or more.
void refuseOutOfRange(core::Decimal value, const QString& field);
// "<field> can not be less than zero." for a negative value.
void refuseNegative(core::Decimal value, const QString& field);

// The rows that ids must name: `column` of `table`, within the scope's
// equal columns (a location, an account).
struct IdLookup {
    QString field;
    QString table;
    QString column;
    std::vector<std::pair<QString, db::Value>> scope{};
};

// One statement for all the ids (repeats and NULLs left out): "<field> <id>
// not found." for the first id that names no row. Texts compare without
// regard to case, as the schema's text type does.
void refuseUnknownIds(db::Connection& connection, const IdLookup& lookup, const std::vector<db::Value>& ids);
inline void refuseUnknownId(db::Connection& connection, const IdLookup& lookup, const db::Value& id)
{
    refuseUnknownIds(connection, lookup, {id});
}

// "?, ?, …": the placeholders of an IN list of `count` values (at least one).
QString listPlaceholders(std::size_t count);
// The statement of a read over a list of ids. A document names a few: its
// statements are kept on the connection, one for each count, and not
// prepared at every save. A long list (an import's) is prepared once into
// `once` and dropped with it.
db::Query& idListQuery(db::Connection& connection, const QString& sql, std::size_t ids, std::optional<db::Query>& once);

// The masters documents name. A location 0 names none.
IdLookup itemLookup();
IdLookup locationLookup(const QString& field = QStringLiteral("Location"));
IdLookup accountLookup(const QString& field = QStringLiteral("Account"));
// The sub-ledgers of one account: one of another account names none here.
IdLookup subLedgerLookup(const QString& accountId, const QString& field = QStringLiteral("Sub-ledger"));
IdLookup transactionTypeLookup();

// A store's checks run in one go: the message of the first refusal they
// throw, nothing when all pass.
std::optional<QString> refusalOf(const std::function<void()>& checks);

}  // namespace database

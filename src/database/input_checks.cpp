/*
 * Checks values before a store writes them, and looks up whether the ids a document names exist. A
 * refusal is thrown as core::Error, which refusalOf turns into a plain message for callers that
 * want text. The lookup functions only describe a table and column; refuseUnknownIds builds and
 * runs the statement from that description.
 */
#include "database/input_checks.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QSet>
#include <QStringList>

#include <optional>

namespace database {

namespace {

// The id as a message shows it: trimmed, but in the case it was given. A value of another kind
// than these three gives an empty text.
QString idText(const db::Value& value)
{
    const auto& data = value.data();
    if (const auto* text = std::get_if<QString>(&data))
        return text->trimmed();
    if (const auto* whole = std::get_if<std::int64_t>(&data))
        return QString::number(*whole);
    if (const auto* figure = std::get_if<core::Decimal>(&data))
        return figure->toPlainString();
    return {};
}

// The key an id is compared by: its text in capitals, as a whole number
// when it reads as one (a back end may hand a key back as a float).
QString idKey(const QString& text)
{
    const auto number = core::Decimal::parse(text);
    return number ? number->toPlainString() : text.trimmed().toUpper();
}

}  // namespace

bool isStorableDate(const QDate& date)
{
    return date.isValid() && date >= kEarliestDate && date <= kLatestDate;
}

void refuseInvalidDate(const QDate& date, const QString& field)
{
    if (!isStorableDate(date))
        throw core::Error(QStringLiteral("%1 is not a valid date.").arg(field));
}

void refuseInvalidOptionalDate(const QDate& date, const QString& field)
{
    // QDate does not tell null from invalid, so a day such as 30 February counts as empty here.
    // Only a real date outside the range is refused.
    if (!date.isNull())
        refuseInvalidDate(date, field);
}

void refuseOutOfRange(core::Decimal value, const QString& field)
{
    if (value.abs() >= kFigureLimit)
        throw core::Error(QStringLiteral("%1 is out of range.").arg(field));
}

void refuseNegative(core::Decimal value, const QString& field)
{
    if (value.isNegative())
        throw core::Error(QStringLiteral("%1 can not be less than zero.").arg(field));
}

IdLookup itemLookup()
{
    return {QStringLiteral("Item"), QStringLiteral("ICITEM"), QStringLiteral("ItemID")};
}

IdLookup locationLookup(const QString& field)
{
    return {field, QStringLiteral("ICLOC"), QStringLiteral("LocID")};
}

IdLookup accountLookup(const QString& field)
{
    return {field, QStringLiteral("GLAMF"), QStringLiteral("AccountID")};
}

IdLookup subLedgerLookup(const QString& accountId, const QString& field)
{
    return {field, QStringLiteral("GLAMFSL"), QStringLiteral("SubAccID"), {{QStringLiteral("AccountID"), accountId}}};
}

IdLookup transactionTypeLookup()
{
    return {QStringLiteral("Transaction type"), QStringLiteral("ICTRTYP"), QStringLiteral("TypeID")};
}

std::optional<QString> refusalOf(const std::function<void()>& checks)
{
    // Only core::Error becomes a message; any other exception passes through to the caller.
    try {
        checks();
    } catch (const core::Error& error) {
        return error.description();
    }
    return std::nullopt;
}

QString listPlaceholders(std::size_t count)
{
    // For a count of 3, "?, " is repeated twice and the last "?" closes the list.
    return QStringLiteral("?, ").repeated(qsizetype(count) - 1) + QLatin1Char('?');
}

db::Query& idListQuery(db::Connection& connection, const QString& sql, std::size_t ids, std::optional<db::Query>& once)
{
    constexpr std::size_t kMostKeptIds = 32;
    // The reference points either to a statement the connection keeps or into `once`, so the
    // caller's `once` must live as long as the query is used.
    return ids <= kMostKeptIds ? connection.prepared(sql) : once.emplace(connection, sql);
}

void refuseUnknownIds(db::Connection& connection, const IdLookup& lookup, const std::vector<db::Value>& ids)
{
    // A document's lines may name hundreds of ids: looked up by hash, not
    // by a walk of the list for each.
    std::vector<db::Value> wanted;
    // `keys` and `wanted` grow together, so one index serves both. The ids ab, NULL, AB and x
    // leave the keys AB and X beside the values ab and x.
    QStringList keys;
    QSet<QString> named;
    for (const db::Value& id : ids) {
        if (id.isNull())
            continue;
        QString key = idKey(idText(id));
        if (named.contains(key))
            continue;
        named.insert(key);
        keys << std::move(key);
        wanted.push_back(id);
    }
    // Nothing to look up, and an IN list without values would not be valid SQL.
    if (wanted.empty())
        return;
    QStringList conditions;
    std::vector<db::Value> values;
    for (const auto& [column, value] : lookup.scope) {
        conditions << column + QStringLiteral(" = ?");
        values.push_back(value);
    }
    // The scope's values go before the ids, in the order their placeholders stand in the
    // statement.
    values.insert(values.end(), wanted.begin(), wanted.end());
    conditions << QStringLiteral("%1 IN (%2)").arg(lookup.column, listPlaceholders(wanted.size()));
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(lookup.column, lookup.table, conditions.join(QStringLiteral(" AND ")));
    std::optional<db::Query> once;
    db::Query& query = idListQuery(connection, sql, wanted.size(), once);
    query.exec(values);
    QSet<QString> found;
    found.reserve(keys.size());
    while (query.next())
        found.insert(idKey(query.value(0).toString()));
    // Walks the ids in the order given, not the order of the rows, so the message names the first
    // unknown one, written as the caller wrote it.
    for (int i = 0; i < keys.size(); ++i) {
        if (!found.contains(keys.at(i)))
            throw core::Error(QStringLiteral("%1 %2 not found.").arg(lookup.field, idText(wanted.at(i))));
    }
}

}  // namespace database

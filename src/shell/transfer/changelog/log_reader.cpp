/*
 * Reads the change log for display and finds the present state of the row a log entry speaks of.
 * readLog lists xMasterLog as texts; presentRow takes the table and filter of an entry, splits the
 * filter into columns and values with splitFilter, and queries that table with the values bound.
 * Both pass their results through displayText, so log and row are formatted alike. A failing query
 * gives an empty list, not an error.
 */
#include "shell/transfer/changelog/log_reader.h"

#include "core/error.h"
#include "database/catalogue.h"
#include "database/change_log.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace shell::transfer::log_reader {

namespace {

QStringList fieldsOf(const db::Query& query)
{
    QStringList fields;
    for (int i = 0; i < query.columnCount(); ++i)
        fields << query.columnName(i);
    return fields;
}

// Values are taken by position, so fields must come from fieldsOf on the same query.
QStringList rowOf(const db::Query& query, const QStringList& fields)
{
    QStringList texts;
    for (int i = 0; i < fields.size(); ++i)
        texts << displayText(fields[i], query.value(i));
    return texts;
}

// The catalogue's spelling of `column` in `table`, or nothing.
std::optional<QString> columnNamed(const std::vector<database::CatalogueColumn>& columns, const QString& column)
{
    // Compared without regard to case, because a filter may spell a column differently from a
    // database that folds its names.
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const database::CatalogueColumn& c) {
        return c.name.compare(column, Qt::CaseInsensitive) == 0;
    });
    if (found == columns.end())
        return std::nullopt;
    return found->name;
}

}  // namespace

// The field name is tested before null, so a null TranType is read as 0 and goes through the
// switch like any other code. A code that is none of the three gives an empty text. The rule goes
// by name alone and so also applies to a TranType column of a table shown by presentRow.
QString displayText(const QString& field, const QVariant& value)
{
    if (field == u"TranType") {
        switch (value.toInt()) {
        case database::changelog::kDeleted: return kDeletedText;
        case database::changelog::kInserted: return QStringLiteral("Inseted");
        case database::changelog::kUpdated: return QStringLiteral("Updated");
        default: return {};
        }
    }
    if (value.isNull())
        return {};
    // Dates and doubles follow the user's locale; other types keep Qt's plain text form.
    const QLocale locale;
    switch (value.metaType().id()) {
    case QMetaType::QDate: return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: return locale.toString(value.toDateTime(), QLocale::ShortFormat);
    case QMetaType::Double: return locale.toString(value.toDouble());
    default: return value.toString();
    }
}

ListedRows readLog(db::Connection& connection)
{
    ListedRows listed;
    try {
        // Named as the table spells them, also where PostgreSQL folds them.
        QStringList columns;
        // The quoted alias matters to displayText, which compares with "TranType" exactly: a
        // column returned as "trantype" would show its bare number.
        for (const char* name : {"LocID", "LogID", "LogDate", "LogTable", "TranType", "Filter", "UserID", "MachineID",
                                 "Exported"})
            columns << QStringLiteral("%1 AS \"%1\"").arg(QLatin1String(name));
        // LogID settles the order of entries that share a LogDate.
        db::Query rows(connection, QStringLiteral("SELECT %1 FROM xMasterLog ORDER BY LogDate, LogID")
                                       .arg(columns.join(QStringLiteral(", "))));
        rows.exec();
        listed.fields = fieldsOf(rows);
        while (rows.next())
            listed.rows.push_back(rowOf(rows, listed.fields));
    } catch (const core::Error&) {
        // Drops the rows already read as well, so a log that fails half way is shown as empty and
        // not as a shorter one.
        return {};
    }
    return listed;
}

// Walks the text once from left to right, with `at` on the start of the next column name.
// Name='A''B and C' and LocID=3 gives the pairs Name, A'B and C, and LocID, 3. Text that does not
// fit this form gives nothing at all, not the pairs found so far, since a shortened condition
// could match a different row.
std::optional<std::vector<std::pair<QString, QString>>> splitFilter(const QString& filter)
{
    static const QString joint = QStringLiteral(" and ");
    std::vector<std::pair<QString, QString>> pairs;
    qsizetype at = 0;
    while (at < filter.size()) {
        const qsizetype equals = filter.indexOf(u'=', at);
        // Catches two cases at once: no further equals sign, where indexOf returns -1, and an
        // equals sign with no column name before it.
        if (equals <= at)
            return std::nullopt;
        const QString column = filter.mid(at, equals - at);
        QString value;
        at = equals + 1;
        if (at < filter.size() && filter[at] == u'\'') {
            // Inside quotes a doubled quote stands for one, and a single quote ends the value. An
            // " and " in here is part of the value, which is why the text cannot simply be split
            // at the joints.
            for (++at;; ++at) {
                if (at >= filter.size())
                    return std::nullopt;  // cut inside the value
                if (filter[at] == u'\'') {
                    if (at + 1 < filter.size() && filter[at + 1] == u'\'') {
                        value += u'\'';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                value += filter[at];
            }
        } else {
            // An unquoted value runs to the next joint, or to the end of the text when there is
            // none; mid with -1 takes the rest.
            const qsizetype end = filter.indexOf(joint, at);
            value = filter.mid(at, end < 0 ? -1 : end - at);
            at = end < 0 ? filter.size() : end;
        }
        pairs.emplace_back(column, value);
        if (at < filter.size()) {
            // Matters after a quoted value, where anything may follow the closing quote: 'A'x is
            // refused here. An unquoted value already stops at a joint or at the end.
            if (!QStringView(filter).mid(at).startsWith(joint))
                return std::nullopt;
            at += joint.size();
        }
    }
    // An empty filter ends here, so presentRow never builds a WHERE without conditions.
    if (pairs.empty())
        return std::nullopt;
    return pairs;
}

// Only the query itself is inside the try block; an error from the catalogue calls before it goes
// on to the caller.
ListedRows presentRow(db::Connection& connection, const QString& table, const QString& filter)
{
    const auto pairs = splitFilter(filter);
    if (!pairs || !database::catalogue::hasUserTable(connection, table))
        return {};
    const std::vector<database::CatalogueColumn> columns = database::catalogue::columns(connection, table);
    const db::Dialect& dialect = connection.dialect();
    QStringList conditions;
    std::vector<db::Value> values;
    // Names cannot be bound, so each is replaced by the catalogue's spelling and quoted, while the
    // values go in as parameters. One unknown column gives an empty result, because leaving it out
    // would widen the condition.
    for (const auto& [column, value] : *pairs) {
        const std::optional<QString> name = columnNamed(columns, column);
        if (!name)
            return {};
        conditions << dialect.quoteIdentifier(*name) + QStringLiteral(" = ?");
        values.emplace_back(value);
    }
    try {
        db::Query row(connection, QStringLiteral("SELECT * FROM %1 WHERE %2")
                                      .arg(dialect.quoteIdentifier(table), conditions.join(QStringLiteral(" AND "))) +
                                      dialect.limit(1));
        row.exec(values);
        ListedRows listed;
        // Without a row the fields stay empty too, so a row that no longer exists gives a list
        // without headings.
        if (row.next()) {
            listed.fields = fieldsOf(row);
            listed.rows.push_back(rowOf(row, listed.fields));
        }
        row.readToEnd();
        return listed;
    } catch (const core::Error&) {
        // a table or filter that cannot be read leaves the list empty
        return {};
    }
}

}  // namespace shell::transfer::log_reader

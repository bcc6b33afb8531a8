/*
 * Builds and runs the SQL that makes a database record its own row changes. createLogTriggers is
 * the centre: it picks the columns that identify a row, filterExpression turns them into an SQL
 * expression, logInsert puts that into an INSERT, and createStatements wraps the INSERT in the
 * backend's form of trigger. The kinds array drives creating, dropping and naming alike, which
 * keeps the three in step. createLogTables has to run first on a new database, since
 * createLogTriggers throws without the master log.
 */
#include "database/change_log.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "database/catalogue.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <map>

namespace database::changelog {

namespace {

const QString masterLog = QStringLiteral("xMasterLog");
const QString importLog = QStringLiteral("xImportLog");

enum class Kind { Insert, Update, Delete };

// `row` is the name under which the trigger sees the changed row: a delete has only OLD, while an
// insert or update is described from NEW. An update that alters the key is therefore logged under
// the new key.
struct TriggerKind {
    Kind kind;
    const char* suffix;
    const char* event;
    int tranType;
    const char* row;
};

// dropTrigger finds triggers by these suffixes, so changing one would leave the triggers created
// under the old suffix in place.
const TriggerKind kinds[] = {
    {Kind::Insert, "_insert_log", "INSERT", kInserted, "NEW"},
    {Kind::Update, "_update_log", "UPDATE", kUpdated, "NEW"},
    {Kind::Delete, "_delete_log", "DELETE", kDeleted, "OLD"},
};

// A deleted line of these documents is logged by its document's key.
const std::map<QString, QStringList>& documentOfLine()
{
    // The keys must be in upper case, because createLogTriggers looks up table.toUpper(). The
    // order of the columns is the order in which they appear in the filter.
    static const std::map<QString, QStringList> tables{
        {QStringLiteral("ICCNSD"), {QStringLiteral("DocNo")}},
        {QStringLiteral("ICRECD"), {QStringLiteral("LocID"), QStringLiteral("DocNo")}},
        {QStringLiteral("ICRETD"), {QStringLiteral("LocID"), QStringLiteral("DocNo")}},
        {QStringLiteral("PSSALED"), {QStringLiteral("LocID"), QStringLiteral("DocNo")}},
        {QStringLiteral("ICTRAND"), {QStringLiteral("FromLocID"), QStringLiteral("DocNo")}},
        {QStringLiteral("PSPYRECD"), {QStringLiteral("RecID"), QStringLiteral("LocID")}},
    };
    return tables;
}

// "C=value and D='text'": text between quotes, a quote inside doubled, so
// the viewer can take the filter apart again; at most 255 characters.
QString filterExpression(const db::Dialect& dialect, const std::vector<CatalogueColumn>& columns, const QString& row)
{
    // The parts are SQL source, evaluated later by the trigger for each row. An integer column C
    // and a text column D with row NEW give 'C=' || CAST(NEW.C AS TEXT) || ' and D=''' ||
    // REPLACE(NEW.D, '''', '''''') || ''''. For the values 5 and a'b the trigger then writes C=5
    // and D='a''b'. A null in one of the columns makes the whole filter null.
    QStringList parts;
    for (const CatalogueColumn& column : columns) {
        const QString name = dialect.quoteIdentifier(column.name);
        const QString label = (parts.isEmpty() ? QString() : QStringLiteral(" and ")) + column.name + u'=';
        if (column.kind == ColumnClass::Text)
            parts << QStringLiteral("'%1''' || REPLACE(%2.%3, '''', '''''') || ''''").arg(label, row, name);
        else
            parts << QStringLiteral("'%1' || CAST(%2.%3 AS TEXT)").arg(label, row, name);
    }
    return QStringLiteral("SUBSTR(%1, 1, 255)").arg(parts.join(QStringLiteral(" || ")));
}

std::vector<CatalogueColumn> documentColumns(db::Connection& connection, const QString& table,
                                             const QStringList& names)
{
    const std::vector<CatalogueColumn> all = catalogue::columns(connection, table);
    std::vector<CatalogueColumn> picked;
    // The outer loop runs over the names so that the result follows their order and not the
    // table's. A name the table lacks is passed over.
    for (const QString& name : names) {
        for (const CatalogueColumn& column : all) {
            if (column.name.compare(name, Qt::CaseInsensitive) == 0)
                picked.push_back(column);
        }
    }
    return picked;
}

QString triggerName(const QString& table, const TriggerKind& kind)
{
    return table + QLatin1String(kind.suffix);
}

// The location and TranType become literals in the trigger's text, so a new location takes effect
// only once the triggers are created again. LogID is left to the identity column, and Exported
// starts out null.
QString logInsert(const db::Dialect& dialect, const QString& table, long long location, const TriggerKind& kind,
                  const QString& filter)
{
    // The table name is a catalogue name that quoteIdentifier has accepted,
    // so it stands safely inside the quotes.
    return QStringLiteral("INSERT INTO %1 (LocID, LogDate, LogTable, TranType, Filter, UserID, MachineID)"
                          " VALUES (%2, %3, '%4', %5, %6, %7, %8);")
        .arg(dialect.quoteIdentifier(masterLog), QString::number(location), dialect.currentTimestamp(), table,
             QString::number(kind.tranType), filter, dialect.loginName(), dialect.hostName());
}

QStringList createStatements(const db::Dialect& dialect, const QString& table, long long location,
                             const TriggerKind& kind, const QString& filter)
{
    const QString name = dialect.quoteIdentifier(triggerName(table, kind));
    const QString target = dialect.quoteIdentifier(table);
    const QString insert = logInsert(dialect, table, location, kind, filter);
    // SQLite keeps the body in the trigger itself, and the semicolon it requires before END is the
    // one logInsert ends with.
    if (dialect.backend() == db::Backend::SQLite)
        return {QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW BEGIN %4 END")
                    .arg(name, QLatin1String(kind.event), target, insert)};
    // The function comes first because the trigger refers to it. Its body stands between $log$
    // marks, so the quotes in the INSERT need no further doubling, and NULL may be returned
    // because PostgreSQL ignores the result of an AFTER row trigger.
    return {QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $log$ BEGIN %2"
                           " RETURN NULL; END $log$")
                .arg(name, insert),
            QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                .arg(name, QLatin1String(kind.event), target)};
}

void dropTrigger(db::Connection& connection, const QString& table, const TriggerKind& kind)
{
    const db::Dialect& dialect = connection.dialect();
    const QString name = dialect.quoteIdentifier(triggerName(table, kind));
    if (connection.backend() == db::Backend::SQLite) {
        db::execute(connection, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
        return;
    }
    // The trigger goes before its function, which PostgreSQL will not drop while a trigger still
    // depends on it.
    db::execute(connection,
                QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(name, dialect.quoteIdentifier(table)));
    db::execute(connection, QStringLiteral("DROP FUNCTION IF EXISTS %1()").arg(name));
}

QString createMasterLog(const db::Dialect& dialect)
{
    const QString text = dialect.caseInsensitiveText();
    return QStringLiteral("CREATE TABLE %1 (LocID INTEGER NOT NULL, LogID %2, LogDate TIMESTAMP,"
                          " LogTable %3, TranType SMALLINT, Filter %3, UserID %3, MachineID %3, Exported SMALLINT)")
        .arg(dialect.quoteIdentifier(masterLog), dialect.identityColumn(), text);
}

// Unlike in the master log, LogID is not generated here: whoever inserts a row must supply it, and
// the same number may occur once for each location.
QString createImportLog(const db::Dialect& dialect)
{
    const QString text = dialect.caseInsensitiveText();
    return QStringLiteral("CREATE TABLE %1 (LocID INTEGER NOT NULL, LogID INTEGER NOT NULL, LogDate TIMESTAMP,"
                          " LogTable %2, TranType SMALLINT, Filter %2, UserID %2, MachineID %2, Exported SMALLINT,"
                          " Description %2, CONSTRAINT PK_xImportLog PRIMARY KEY (LocID, LogID))")
        .arg(dialect.quoteIdentifier(importLog), text);
}

}  // namespace

bool logTableExists(db::Connection& connection)
{
    return catalogue::hasUserTable(connection, masterLog);
}

void createLogTables(db::Connection& connection)
{
    const db::Dialect& dialect = connection.dialect();
    if (!catalogue::hasUserTable(connection, masterLog))
        db::execute(connection, createMasterLog(dialect));
    if (!catalogue::hasUserTable(connection, importLog))
        db::execute(connection, createImportLog(dialect));
}

void createLogTriggers(db::Connection& connection, const QString& table, const QString& locationText)
{
    if (!logTableExists(connection))
        throw core::Error(QStringLiteral("The log table %1 does not exist.").arg(masterLog));
    // Read before the transaction opens and the first trigger is dropped, so a table without a key
    // is refused with nothing touched.
    const std::vector<CatalogueColumn> key = catalogue::keyColumns(connection, table);
    if (key.empty())
        throw core::Error(QStringLiteral("The table %1 has no primary key.").arg(table));
    const db::Dialect& dialect = connection.dialect();
    const long long location = core::leadingNumber(locationText);
    const auto line = documentOfLine().find(table.toUpper());
    // A statement refused leaves the table's triggers as they were.
    db::Transaction transaction(connection);
    for (const TriggerKind& kind : kinds) {
        // Only the delete trigger of a listed table uses the document's columns. Its insert and
        // update triggers keep the table's own primary key, so they still point at the single
        // line.
        const std::vector<CatalogueColumn> filterColumns =
            kind.kind == Kind::Delete && line != documentOfLine().end()
                ? documentColumns(connection, table, line->second)
                : key;
        // CREATE TRIGGER fails on a name already in use, so the old trigger has to go first.
        dropTrigger(connection, table, kind);
        for (const QString& statement :
             createStatements(dialect, table, location, kind, filterExpression(dialect, filterColumns, kind.row)))
            db::execute(connection, statement);
    }
    transaction.commit();
}

void dropLogTriggers(db::Connection& connection, const QString& table)
{
    // This opens no transaction of its own; a caller that needs all three dropped or none has to
    // provide one.
    for (const TriggerKind& kind : kinds)
        dropTrigger(connection, table, kind);
}

QStringList triggerNames(const QString& table)
{
    QStringList names;
    // The names are neither quoted nor folded; catalogue::triggerDefinition lower-cases the name
    // it is given before comparing.
    for (const TriggerKind& kind : kinds)
        names << triggerName(table, kind);
    return names;
}

}  // namespace database::changelog

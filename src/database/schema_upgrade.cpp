#include "database/schema_upgrade.h"

#include "database/database_objects.h"
#include "database/schema_object.h"
#include "database/schema_runner.h"
#include "database/schema_script.h"
#include "database/schema_version.h"
#include "database/upgrade_steps.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QStringList>

#include <optional>
#include <set>
#include <vector>

namespace database {

namespace {

// Two workstations opening one old PostgreSQL database upgrade it one after
// the other (SQLite's BEGIN IMMEDIATE does the same there).
constexpr long long kUpgradeLock = 0x6b78536368656d61;

QString databaseLabel(const db::Connection& connection)
{
    const QString source = connection.property(QStringLiteral("Data Source"));
    if (connection.backend() == db::Backend::SQLite)
        return QDir::toNativeSeparators(source);
    return QString("%1 on %2").arg(connection.property(QStringLiteral("Initial Catalog")), source);
}

struct PlannedStatement {
    SchemaStatement statement;
    SchemaObject object;
};

class Upgrader {
public:
    Upgrader(db::Connection& connection, const QString& schemaPath, const QString& kind)
        : connection_(connection), schemaPath_(schemaPath), kind_(kind), label_(databaseLabel(connection))
    {
    }

    SchemaUpgrade run()
    {
        readSteps();
        if (const auto stored = storedSchemaVersion(connection_, DatabaseObjects::read(connection_));
            stored == latest()) {
            return {latest(), latest()};
        }
        db::Transaction transaction(connection_);
        if (connection_.backend() == db::Backend::PostgreSQL)
            db::execute(connection_, QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kUpgradeLock});
        // Read again under the lock: another workstation may have been first.
        const DatabaseObjects before = DatabaseObjects::read(connection_);
        const int from = versionToUpgrade(before);
        if (from == latest())
            return {from, from};
        // The schema itself is read only for an upgrade: most openings find
        // the database current.
        readSchema();
        try {
            apply(from, before);
            transaction.commit();
        } catch (const core::Error& error) {
            throw UpgradeError(QString("The %1 %2 could not be upgraded from schema version %3 to %4; nothing "
                                       "was changed. %5")
                                   .arg(kind_, label_, QString::number(from), QString::number(latest()),
                                        error.description()));
        }
        return {from, latest()};
    }

private:
    int latest() const { return steps_.back().version; }

    // The version the database stands at: 1 without one. Throws for a
    // newer one and for a database that holds nothing.
    int versionToUpgrade(const DatabaseObjects& objects)
    {
        const auto stored = storedSchemaVersion(connection_, objects);
        if (stored > latest())
            throw UpgradeError(QString("The %1 %2 has schema version %3, which a newer program made; this "
                                       "program knows versions up to %4. Nothing was changed.")
                                   .arg(kind_, label_, QString::number(*stored), QString::number(latest())));
        if (!stored && !objects.holdsAnyTable())
            throw core::Error(QString("The database %1 is not a %2: it holds neither a schema version nor any "
                                      "table. Nothing was changed.")
                                  .arg(label_, kind_));
        return stored.value_or(1);
    }

    void readSteps()
    {
        checkingAgainstSchema([&] { steps_ = readUpgradeStepsBeside(schemaPath_, connection_.dialect()); });
    }

    void readSchema()
    {
        checkingAgainstSchema([&] {
            for (SchemaStatement& statement : readSchemaFile(schemaPath_, connection_.dialect())) {
                const SchemaObject object = schemaObjectOf(statement);
                schema_.push_back({std::move(statement), object});
            }
        });
    }

    template <typename Read>
    void checkingAgainstSchema(const Read& read)
    {
        try {
            read();
        } catch (const core::Error& error) {
            throw UpgradeError(QString("The %1 %2 cannot be checked against this program's schema: %3")
                                   .arg(kind_, label_, error.description()));
        }
    }

    void apply(int from, const DatabaseObjects& before)
    {
        prepareSchemaBackend(connection_);
        dropViews(before);
        createMissingTables(before);
        for (const UpgradeStep& step : steps_) {
            if (step.version <= from || (!step.table.isEmpty() && !before.has(SchemaObjectKind::Table, step.table)))
                continue;
            for (const SchemaStatement& statement : step.statements)
                runSchemaStatement(connection_, statement);
        }
        // Read again: a step that rebuilds a table drops the table's indexes.
        const DatabaseObjects afterSteps = DatabaseObjects::read(connection_);
        for (const PlannedStatement& planned : schema_)
            if (planned.object.kind == SchemaObjectKind::Index &&
                !afterSteps.has(SchemaObjectKind::Index, planned.object.name))
                runSchemaStatement(connection_, planned.statement);
        for (const PlannedStatement& planned : schema_)
            if (planned.object.kind == SchemaObjectKind::View)
                runSchemaStatement(connection_, planned.statement);
        writeSchemaVersion(connection_, latest());
    }

    // Every view of the schema goes, as its body may have changed and as a
    // view would stand in the way of the steps' column changes; so does a
    // view whose name the schema now gives a table. PostgreSQL drops them
    // in one statement, which lets them depend on each other; SQLite does
    // not check what a view depends on.
    void dropViews(const DatabaseObjects& before)
    {
        QStringList views;
        for (const PlannedStatement& planned : schema_)
            if (planned.object.kind != SchemaObjectKind::Rows && before.has(SchemaObjectKind::View, planned.object.name))
                views << connection_.dialect().quoteIdentifier(planned.object.name);
        if (views.isEmpty())
            return;
        if (connection_.backend() == db::Backend::PostgreSQL) {
            db::execute(connection_, QStringLiteral("DROP VIEW ") + views.join(QStringLiteral(", ")));
            return;
        }
        for (const QString& view : views)
            db::execute(connection_, QStringLiteral("DROP VIEW ") + view);
    }

    void createMissingTables(const DatabaseObjects& before)
    {
        std::set<QString> created;
        for (const PlannedStatement& planned : schema_) {
            const QString table = planned.object.name.toLower();
            if (planned.object.kind == SchemaObjectKind::Table && !before.has(SchemaObjectKind::Table, table)) {
                runSchemaStatement(connection_, planned.statement);
                created.insert(table);
            } else if (planned.object.kind == SchemaObjectKind::Rows && created.count(table) > 0) {
                runSchemaStatement(connection_, planned.statement);
            }
        }
    }

    db::Connection& connection_;
    QString schemaPath_;
    QString kind_;
    QString label_;
    std::vector<UpgradeStep> steps_;
    std::vector<PlannedStatement> schema_;
};

}  // namespace

SchemaUpgrade upgradeDatabase(db::Connection& connection, const QString& schemaPath, const QString& kind)
{
    return Upgrader(connection, schemaPath, kind).run();
}

SchemaUpgrade upgradeCompanyDatabase(db::Connection& connection)
{
    return upgradeDatabase(connection, companySchemaScriptPath(), QStringLiteral("company database"));
}

}  // namespace database

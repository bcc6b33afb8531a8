/*
 * Picks the parent columns of inner join links that can be written as `+parent`, which in SQLite
 * keeps a column from being looked up through its index. A link qualifies when the filter names
 * the parent's table, pushed conditions pin neither the joined table nor the parent column, and
 * the comparison gives the same result with the plus. That last check reads the declared column
 * types from the database.
 */
#include "report/engine/parent_links.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "report/engine/field_catalog.h"
#include "report/formula/sql_translator.h"
#include "report/model/data_source.h"

#include <algorithm>
#include <optional>

namespace report {

namespace {

bool namesTable(const QStringList& fields, const QString& alias)
{
    return std::any_of(fields.begin(), fields.end(),
                       [&](const QString& f) { return FieldCatalog::sameName(FieldCatalog::tableOf(f), alias); });
}

enum class Affinity { None, Text, Numeric };

// SQLite's rules for a declared column type.
Affinity affinityOf(const QString& declared)
{
    // The order of the tests matters: a type holding both INT and CHAR is numeric. Integer, real
    // and numeric types share one value because SQLite compares them alike; DECIMAL(10,2) matches
    // no test and ends up there.
    const QString type = declared.toUpper();
    if (type.contains(QLatin1String("INT")))
        return Affinity::Numeric;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
        || type.contains(QLatin1String("TEXT")))
        return Affinity::Text;
    if (type.isEmpty() || type.contains(QLatin1String("BLOB")))
        return Affinity::None;
    return Affinity::Numeric;
}

// nullopt for a select statement's column or a column SQLite does not know.
std::optional<Affinity> affinityOf(const DataSource& source, const QString& field, db::Connection& connection)
{
    const auto table = std::find_if(source.tables.begin(), source.tables.end(), [&](const SourceTable& t) {
        return FieldCatalog::sameName(t.alias, FieldCatalog::tableOf(field));
    });
    if (table == source.tables.end() || !table->statement.isEmpty())
        return std::nullopt;
    db::Query column(connection, QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"));
    column.exec({table->table, FieldCatalog::columnOf(field)});
    if (!column.next())
        return std::nullopt;
    return affinityOf(column.text(0));
}

// `+parent = child` compares as `parent = child` did: the child's affinity
// now applies to the parent's values, which changes nothing when theirs is
// the same or the parent had none.
bool comparesAlike(const DataSource& source, const QString& parent, const QString& child,
                   db::Connection& connection)
{
    const auto p = affinityOf(source, parent, connection);
    const auto c = p ? affinityOf(source, child, connection) : std::nullopt;
    // A numeric parent with a text child is refused: 7 = '007' holds as numbers, but with the plus
    // 7 is compared as the text '7' and the match is lost.
    return c && (*p == *c || *p == Affinity::None);
}

}  // namespace

QStringList parentLinksOffIndexes(const DataSource& source, const SelectionPlan& plan, const SqlTranslator& translator,
                                  db::Connection& connection)
{
    QStringList off;
    if (connection.backend() != db::Backend::SQLite || source.kind != DataSource::Kind::Tables || !plan.where)
        return off;
    std::optional<QStringList> pinned;
    for (std::size_t i = 1; i < source.tables.size(); ++i) {
        const SourceTable& t = source.tables[i];
        if (t.join != SourceTable::Join::Inner)
            continue;
        // Worked out at the first inner join and kept for the rest, so a report without one skips
        // the translation.
        if (!pinned) {
            pinned.emplace();
            for (const Node* part : plan.pushed) {
                if (const auto field = translator.pinnedField(*part))
                    *pinned << *field;
            }
        }
        if (namesTable(*pinned, t.alias))
            continue;
        for (const auto& [left, right] : t.links) {
            // A link may name its two sides in either order; the side in the table being joined is
            // the child.
            const bool leftIsChild = FieldCatalog::sameName(FieldCatalog::tableOf(left), t.alias);
            const QString& parent = leftIsChild ? right : left;
            const QString& child = leftIsChild ? left : right;
            const QString parentTable = FieldCatalog::tableOf(parent);
            // The type check comes last because it queries the database; the tests before it spare
            // that for links already ruled out or listed.
            if (FieldCatalog::sameName(parentTable, t.alias) || !namesTable(plan.where->fields, parentTable)
                || pinned->contains(parent, Qt::CaseInsensitive) || off.contains(parent, Qt::CaseInsensitive)
                || !comparesAlike(source, parent, child, connection))
                continue;
            off << parent;
        }
    }
    return off;
}

}  // namespace report

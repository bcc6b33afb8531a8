/*
 * Looks up an area's name by its number and saves it, adding or replacing the ICAREAS row.
 */
#include "inventory/locations/area_store.h"

#include "core/error.h"
#include "core/text_width.h"
#include "database/row_stamps.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace inventory {

std::optional<QString> AreaStore::name(std::int64_t id) const
{
    db::Query query(connection_, "SELECT AreaName FROM ICAREAS WHERE AreaID = ?");
    query.exec({static_cast<long long>(id)});
    // A missing row gives nothing, whereas an area with a blank name still gives a string, so
    // callers can tell them apart.
    if (!query.next())
        return std::nullopt;
    return query.text("AreaName");
}

void AreaStore::save(std::int64_t id, const QString& name)
{
    // Refused before the transaction opens: 0 and 100 both fail, 1 and 99 pass.
    if (id < 1 || id > 99)
        throw core::Error(QStringLiteral("An area number is 1 to 99."));
    core::requireWidth(name, 50, QStringLiteral("The description"));
    db::Transaction transaction(connection_);
    db::RowWriter(connection_, "ICAREAS")
        .upsert(database::stamped(connection_, {{"AreaName", name}}, {.dbId = "dbid"}),
                {{"AreaID", static_cast<long long>(id)}});
    transaction.commit();
}

}  // namespace inventory

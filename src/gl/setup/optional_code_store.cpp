/*
 * Reads and writes the description of an optional code in GLOPT, with OptID as the key of both the
 * query and the upsert.
 */
#include "gl/setup/optional_code_store.h"

#include "core/error.h"
#include "database/row_stamps.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace gl {

std::optional<QString> OptionalCodeStore::name(std::int64_t code) const
{
    db::Query query(connection_, "SELECT OptName FROM GLOPT WHERE OptID = ?");
    query.exec({static_cast<long long>(code)});
    // No row is kept apart from a row whose description is empty.
    if (!query.next())
        return std::nullopt;
    return query.text("OptName");
}

void OptionalCodeStore::save(std::int64_t code, const QString& name)
{
    // Refused before the transaction opens, so nothing has been written.
    if (code == 0)
        throw core::Error("An optional code of 0 can not be saved.");
    db::Transaction transaction(connection_);
    db::RowWriter(connection_, "GLOPT")
        .upsert(database::stamped(connection_, {{"OptName", name}}), {{"OptID", static_cast<long long>(code)}});
    transaction.commit();
}

}  // namespace gl

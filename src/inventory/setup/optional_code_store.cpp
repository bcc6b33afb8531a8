/*
 * Reads, writes and deletes the rows of one code table through SQL whose table name is fixed when
 * the object is built. The constructor's check comes first, and the other methods rely on it when
 * they put table_ into their statements.
 */
#include "inventory/setup/optional_code_store.h"

#include "core/error.h"
#include "database/usage_check.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace inventory {

namespace {
constexpr int kDescriptionWidth = 50;
}

OptionalCodeStore::OptionalCodeStore(db::Connection& connection, const QString& table)
    : connection_(connection), table_(table.toUpper())
{
    // The name is already in capitals, so icopt5 is accepted and gives the item column opt5.
    if (table_ != "ICOPT4" && table_ != "ICOPT5")
        throw core::Error(QString("%1 is not a table of optional codes.").arg(table));
    itemColumn_ = table_ == "ICOPT4" ? QStringLiteral("opt4") : QStringLiteral("opt5");
}

std::optional<QString> OptionalCodeStore::description(std::int64_t id) const
{
    db::Query row(connection_, QString("SELECT OptDesc FROM %1 WHERE OptID = ?").arg(table_));
    row.exec({static_cast<long long>(id)});
    if (!row.next())
        return std::nullopt;
    return row.text("OptDesc");
}

void OptionalCodeStore::save(std::int64_t id, const QString& description)
{
    // Checked before the transaction opens: 50 characters pass, 51 throw and nothing is written.
    if (description.size() > kDescriptionWidth)
        throw core::Error(QString("The description is longer than %1 characters.").arg(kDescriptionWidth));
    db::Transaction transaction(connection_);
    db::RowWriter(connection_, table_).upsert({{"OptDesc", description}}, {{"OptID", static_cast<long long>(id)}});
    transaction.commit();
}

void OptionalCodeStore::remove(std::int64_t id)
{
    // The usage check and the delete share one transaction, and a refusal leaves before the
    // commit. An id without a row deletes nothing.
    db::Transaction transaction(connection_);
    database::refuseWhenInUse(connection_, QString("The code %1").arg(id),
                              {{"ICITEM", itemColumn_ + " = ?", {static_cast<long long>(id)}, "items"}});
    db::execute(connection_, QString("DELETE FROM %1 WHERE OptID = ?").arg(table_), {static_cast<long long>(id)});
    transaction.commit();
}

}  // namespace inventory

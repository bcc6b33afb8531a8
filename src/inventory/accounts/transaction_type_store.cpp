/*
 * Reads and writes transaction types by TypeID in ICTRTYP. find gives nothing when no row has the
 * ID, and save checks both widths before it opens its transaction, so a refused value never
 * reaches the table.
 */
#include "inventory/accounts/transaction_type_store.h"

#include "core/text_width.h"
#include "database/row_stamps.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace inventory {

const QStringList& TransactionTypeStore::natureNames()
{
    // The position in this list is the number stored in Nature, so names may be added at the end
    // but not reordered.
    static const QStringList names{"Retail", "Whole Sale"};
    return names;
}

std::optional<TransactionType> TransactionTypeStore::find(const QString& typeId) const
{
    db::Query query(connection_, "SELECT Descp, Nature FROM ICTRTYP WHERE TypeID = ?");
    query.exec({typeId});
    if (!query.next())
        return std::nullopt;
    return TransactionType{query.text("Descp"), int(query.integer("Nature"))};
}

void TransactionTypeStore::save(const QString& typeId, const TransactionType& type)
{
    core::requireWidth(typeId, 4, QStringLiteral("The type ID"));
    core::requireWidth(type.description, 50, QStringLiteral("The description"));
    db::Transaction transaction(connection_);
    db::RowWriter(connection_, "ICTRTYP")
        .upsert(database::stamped(connection_, {{"Descp", type.description}, {"Nature", type.nature}}, {.dbId = "dbid"}),
                {{"TypeID", typeId}});
    transaction.commit();
}

}  // namespace inventory

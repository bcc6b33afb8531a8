/*
 * Reads, writes and deletes PSCOLL rows keyed by location and transaction type. Reading and
 * writing walk the same collectionAccountColumns() list, so a column added there travels both
 * ways. Saving checks the key and the rules before it opens a transaction, while deleting opens
 * one first so that its reference check and DELETE share it.
 */
#include "pos/setup/collection_type_store.h"

#include "database/row_stamps.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"
#include "pos/setup/setup_references.h"
#include "pos/setup/stored_text.h"

namespace pos {

std::optional<CollectionType> CollectionTypeStore::find(std::int64_t locId, const QString& typeId) const
{
    db::Query query(connection_, "SELECT * FROM PSCOLL WHERE LocID = ? AND TypeID = ?");
    query.exec({static_cast<long long>(locId), typeId});
    if (!query.next())
        return std::nullopt;
    CollectionType type;
    type.locId = query.integer("LocID");
    type.typeId = query.text("TypeID");
    for (const QString& column : collectionAccountColumns())
        type.accounts[column] = query.text(column);
    // Any non-zero value reads as true, while save() writes back 1 or 0.
    type.hireSale = query.integer("HireSale") != 0;
    type.surchargeAmount = query.decimal("SurAmt");
    type.surchargePercent = query.decimal("SurPer");
    type.graceDays = query.integer("GraceDays");
    return type;
}

SaveOutcome CollectionTypeStore::save(const CollectionType& type, int nature)
{
    if (type.locId == 0 || type.typeId.isEmpty())
        return SaveOutcome::ignored();
    // An empty text means the rules passed; otherwise the same text is the warning handed to the
    // caller.
    if (const QString refusal = collectionTypeRefusal(type, nature); !refusal.isEmpty())
        return SaveOutcome::refused(refusal);
    db::Fields fields;
    for (const QString& column : collectionAccountColumns())
        fields.emplace_back(column, storedText(type.account(column)));
    fields.emplace_back("HireSale", type.hireSale ? 1 : 0);
    fields.emplace_back("SurAmt", type.surchargeAmount);
    fields.emplace_back("SurPer", type.surchargePercent);
    fields.emplace_back("GraceDays", static_cast<long long>(type.graceDays));
    db::Transaction transaction(connection_);
    // The key pair is passed apart from the stamped fields because it identifies the row to
    // rewrite or add.
    db::RowWriter(connection_, "PSCOLL")
        .upsert(database::stamped(connection_, fields), {{"LocID", static_cast<long long>(type.locId)},
                                                           {"TypeID", type.typeId}});
    transaction.commit();
    return SaveOutcome::saved();
}

void CollectionTypeStore::remove(std::int64_t locId, const QString& typeId)
{
    db::Transaction transaction(connection_);
    const std::optional<CollectionType> type = find(locId, typeId);
    // The row is read first because the reference check needs its control account. A throw here
    // skips the DELETE and the commit; with no row, the DELETE simply matches nothing.
    if (type)
        refuseWhileNamed(connection_, QString("The collection type %1 of location %2").arg(typeId).arg(locId),
                        collectionTypeReferences(locId, typeId, type->controlAccount()));
    db::execute(connection_, "DELETE FROM PSCOLL WHERE LocID = ? AND TypeID = ?",
                {static_cast<long long>(locId), typeId});
    transaction.commit();
}

}  // namespace pos

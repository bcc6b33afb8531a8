#include "inventory/incentives/incentive_store.h"

#include "core/error.h"
#include "core/text_width.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace inventory {

std::optional<IncentiveScheme> IncentiveStore::find(std::int64_t id) const
{
    db::Query query(connection_, "SELECT Descp, FromDate, ToDate, TItemid, TQty, SItemID, SQty FROM ICINCNTQ"
                                 " WHERE IncentiveID = ?");
    query.exec({static_cast<long long>(id)});
    if (!query.next())
        return std::nullopt;
    return IncentiveScheme{query.text("Descp"),    query.date("FromDate"), query.date("ToDate"),
                           query.text("TItemid"),  query.decimal("TQty"),  query.text("SItemID"),
                           query.decimal("SQty")};
}

void IncentiveStore::save(std::int64_t id, const IncentiveScheme& scheme)
{
    if (id <= 0)
        throw core::Error(QStringLiteral("An incentive scheme is numbered from 1."));
    core::requireWidth(scheme.description, 50, QStringLiteral("The description"));
    db::Transaction transaction(connection_);
    db::RowWriter(connection_, "ICINCNTQ")
        .upsert({{"Descp", scheme.description},
                 {"FromDate", scheme.from},
                 {"ToDate", scheme.to},
                 {"TItemid", scheme.targetItem},
                 {"TQty", scheme.targetQuantity},
                 {"SItemID", scheme.sourceItem},
                 {"SQty", scheme.sourceQuantity}},
                {{"IncentiveID", static_cast<long long>(id)}});
    transaction.commit();
}

std::vector<SchemeDocument> IncentiveStore::documents(const QString& table, std::int64_t id) const
{
    // The table is one of the two list tables named below.
    db::Query query(connection_, "SELECT LocID, DocNo FROM " + table + " WHERE IncentiveID = ? ORDER BY LocID, DocNo");
    query.exec({static_cast<long long>(id)});
    std::vector<SchemeDocument> list;
    while (query.next())
        list.push_back({query.integer("LocID"), query.integer("DocNo")});
    return list;
}

std::vector<SchemeDocument> IncentiveStore::countedDocuments(std::int64_t id) const
{
    return documents("ICINCNTQE", id);
}

std::vector<SchemeDocument> IncentiveStore::createdDocuments(std::int64_t id) const
{
    return documents("ICINCNTQI", id);
}

void IncentiveStore::remove(std::int64_t id)
{
    db::Transaction transaction(connection_);
    if (db::scalar(connection_, "SELECT COUNT(*) FROM ICINCNTQI WHERE IncentiveID = ?", {static_cast<long long>(id)})
            .toInt()
        > 0)
        throw core::Error(QStringLiteral("The scheme %1 has created sales, which sale entry must remove first.").arg(id));
    for (const char* sql : {"DELETE FROM ICINCNTQE WHERE IncentiveID = ?", "DELETE FROM ICINCNTQ WHERE IncentiveID = ?"})
        db::execute(connection_, sql, {static_cast<long long>(id)});
    transaction.commit();
}

}  // namespace inventory

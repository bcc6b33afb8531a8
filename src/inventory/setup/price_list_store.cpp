/*
 * Keeps the price-list rows of ICPRC: looks up a name by code, writes by updating first and
 * inserting if needed, and deletes only after a usage check.
 */
#include "inventory/setup/price_list_store.h"

#include "core/error.h"
#include "database/row_stamps.h"
#include "database/usage_check.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace inventory {

namespace {
constexpr int kNameWidth = 50;
}

std::optional<QString> PriceListStore::name(const QString& code) const
{
    db::Query row(connection_, "SELECT PriceListName FROM ICPRC WHERE PriceList = ?");
    row.exec({code});
    if (!row.next())
        return std::nullopt;
    return row.text("PriceListName");
}

void PriceListStore::save(const QString& code, const QString& name)
{
    // Exactly 50 characters are still accepted; the check comes before any database work.
    if (name.size() > kNameWidth)
        throw core::Error(QString("The description is longer than %1 characters.").arg(kNameWidth));
    db::Transaction transaction(connection_);
    const db::Fields fields = database::stamped(connection_, {{"PriceListName", name}}, {.dbId = "dbid"});
    db::RowWriter writer(connection_, "ICPRC");
    // An update count of 0 means the code is new. Only then is the key written, in capitals, so a
    // new code ret becomes RET while an existing row keeps its key as stored. Both paths write the
    // same stamped fields.
    if (writer.update(fields, {{"PriceList", code}}) == 0) {
        db::Fields row{{"PriceList", code.toUpper()}};
        row.insert(row.end(), fields.begin(), fields.end());
        writer.insert(row);
    }
    transaction.commit();
}

void PriceListStore::remove(const QString& code)
{
    db::Transaction transaction(connection_);
    // Item prices, inventory accounts and sales are checked inside the transaction that deletes,
    // and a refusal skips both the delete and the commit.
    database::refuseWhenInUse(connection_, QString("The price list %1").arg(code),
                              {{"ICPRIC", "PriceList = ?", {code}, "item prices"},
                               {"ICACCS", "PriceList = ?", {code}, "inventory accounts"},
                               {"PSSALEH", "PriceList = ?", {code}, "sales"}});
    db::execute(connection_, "DELETE FROM ICPRC WHERE PriceList = ?", {code});
    transaction.commit();
}

}  // namespace inventory

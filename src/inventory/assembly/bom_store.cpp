/*
 * Numbers, saves, loads and deletes bills of materials in ICBOMH and ICBOMD. A save runs its
 * checks before calling database::saveDocument, so a refused bill writes nothing. A delete looks
 * for assemblies that use the bill and removes it within one transaction. Item lookups and loads
 * read through connection_, while saves and deletes use the connection that saving() returns.
 */
#include "inventory/assembly/bom_store.h"

#include "database/document_number.h"
#include "database/document_store.h"
#include "database/usage_check.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace inventory::assembly {

namespace {

using platform::MessageIcon;

// Bills carry only the audit stamps: they are never posted.
const database::DocumentTables kBomTables{"ICBOMH", "ICBOMD", "BomID", {}, false};

}  // namespace

BomStore::BomStore(db::Connection& connection) : connection_(connection) {}

BomStore::~BomStore() = default;

std::int64_t BomStore::nextBomId()
{
    return database::nextNumber(connection_, {kBomTables.header, kBomTables.numberColumn, {}});
}

std::optional<std::pair<QString, QString>> BomStore::item(const QString& itemId)
{
    db::Query item(connection_, "SELECT Descp, StockUnit FROM ICITEM WHERE ItemID = ?");
    item.exec({itemId});
    if (!item.next())
        return std::nullopt;
    return std::pair{item.text("Descp"), item.text("StockUnit")};
}

BomSave BomStore::save(BomDocument bill, const QString& user)
{
    // The checks go from the whole bill to its finished item and then to the lines, and the first
    // failure is returned.
    if (auto refusal = bomDocumentRefusal(bill))
        return {std::nullopt, refusal};
    if (!item(bill.itemId))
        return {std::nullopt, AssemblyRefusal{"Invalid input. Item code not found.", MessageIcon::Exclamation}};
    for (const BomLine& line : bill.lines)
        if (auto refusal = bomLineRefusal(line))
            return {std::nullopt, refusal};
    const database::DocumentContent content{
        {{"ItemID", bill.itemId}},
        [&](std::int64_t) {
            // The rows do not depend on the bill's number, so the callback ignores it; they hold
            // no BomID, which is left to saveDocument.
            std::vector<db::Fields> rows;
            rows.reserve(bill.lines.size());
            for (const BomLine& line : bill.lines)
                rows.push_back({{"ItemID", line.itemId},
                                {"Unit", line.unit},
                                {"Conver", line.conversion},
                                {"Qty", line.qty}});
            return rows;
        },
        user, true};
    // A bomId of 0 stores a new bill, any other number an existing one; an empty result means that
    // bill was not there.
    const auto number = database::saveDocument(saving(), kBomTables, {{}, bill.bomId}, content);
    if (!number)
        return {std::nullopt, AssemblyRefusal{"Document not found."}};
    return {number, std::nullopt};
}

std::optional<BomDocument> BomStore::load(std::int64_t bomId)
{
    db::Query header(connection_, "SELECT BomID, ItemID FROM ICBOMH WHERE BomID = ?");
    header.exec({qint64(bomId)});
    if (!header.next())
        return std::nullopt;
    BomDocument bill;
    bill.bomId = header.integer("BomID");
    bill.itemId = header.text("ItemID");
    // Ends the header's result before the lines are queried on the same connection.
    header.readToEnd();
    db::Query lines(connection_, "SELECT d.ItemID, i.Descp, d.Unit, d.Conver, d.Qty FROM ICBOMD d"
                                 " JOIN ICITEM i ON i.ItemID = d.ItemID WHERE d.BomID = ? ORDER BY d.DetailID");
    lines.exec({qint64(bomId)});
    while (lines.next())
        bill.lines.push_back({lines.text("ItemID"), lines.text("Descp"), lines.text("Unit"), lines.decimal("Conver"),
                              lines.decimal("Qty")});
    return bill;
}

std::optional<AssemblyRefusal> BomStore::remove(std::int64_t bomId)
{
    db::Connection& deleting = saving();
    // Opened before the usage check, so the check and the delete share one transaction. The return
    // for a bill in use leaves without a commit, with nothing deleted.
    db::Transaction transaction(deleting);
    // Bills are master data: one that assemblies name stays, so its number
    // never passes to an unrelated new bill.
    const QStringList uses =
        database::usesOf(deleting, {{"ICASMH", "BomID = ?", {qint64(bomId)}, "assemblies"}});
    if (!uses.isEmpty())
        return AssemblyRefusal{QString("Bill of Material %1 can not be deleted: it is used by %2.")
                                   .arg(bomId)
                                   .arg(uses.join(", ")),
                               MessageIcon::Exclamation, "Delete"};
    // This variant works inside the transaction already open here, so the commit below is what
    // makes the delete final.
    const bool found = database::deleteDocumentWithin(deleting, kBomTables, {{}, bomId});
    transaction.commit();
    if (!found)
        return AssemblyRefusal{"Document not found.", MessageIcon::Critical, "Delete"};
    return std::nullopt;
}

}  // namespace inventory::assembly

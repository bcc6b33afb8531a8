/*
 * Stores a transfer as one ICTRANH header and its ICTRAND lines, found by from-location and number
 * together. A save first runs the refusals that need no number, then gives the shared document
 * writer the header fields and a callback that checks stock and builds costed lines once the
 * number is known. Load and remove ask the same location check of both ends before they hand out
 * or delete anything. Refusals travel back as values, and a stock shortage thrown inside the
 * callback is turned into one; other exceptions pass through to the caller.
 */
#include "inventory/movements/transfers/transfer_store.h"

#include "common/inventory.h"
#include "core/decimal.h"
#include "costing/document_costing.h"
#include "costing/document_figures.h"
#include "database/document_number.h"
#include "database/document_store.h"
#include "inventory/movements/transfers/transfer_checks.h"
#include "inventory/movements/transfers/transfer_line_check.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace inventory::transfers {

namespace {

using core::Decimal;

// Numbering, saving and deleting take the table names from here, but the queries in loadLines,
// load and remove spell them out, so a renamed table must change in both places.
const database::DocumentTables kTables{QStringLiteral("ICTRANH"), QStringLiteral("ICTRAND"), QStringLiteral("DocNo"),
                                       QStringLiteral("DocDate")};

// The from-location is the scope of the number: transfer 7 of location 1 and transfer 7 of
// location 2 are different documents.
database::DocumentKey keyOf(std::int64_t docNo, std::int64_t fromLocId)
{
    return {{{QStringLiteral("FromLocID"), db::Value(fromLocId)}}, docNo};
}

// DocNo and FromLocID are left out because the key carries them. TotalQty is worked out from the
// lines at each save, so it can't drift from them.
db::Fields headerFields(const TransferDocument& document)
{
    const TransferHeader& h = document.header;
    return {
        {"DocDate", h.docDate},
        {"ToLocID", db::Value(h.toLocId)},
        {"Narration", h.narration},
        {"TotalQty", document.totalQty()},
        {"OrdNo", db::Value(h.ordNo)},
        {"ShowPrice", h.showPrice ? 1 : 0},
        {"ReqNo", db::Value(h.reqNo)},
    };
}

// The cost is per base unit, so the amount multiplies by the conversion too, and rounds once after
// the whole product: 3 cartons of 12 at 2.50 give 90. With prices not shown the line stores a zero
// price, and a price typed earlier is dropped.
db::Fields lineFields(const TransferLine& line, Decimal cost, bool showPrice)
{
    return {
        {"ItemID", line.itemId},
        {"Unit", line.unit},
        {"Conver", line.conversion},
        {"Qty", line.qty},
        {"Cost", cost},
        {"Amount", Decimal::product({line.qty, line.conversion, cost}, Decimal::kPlaces,
                                    Decimal::Rounding::HalfAwayFromZero)},
        {"SrNo", line.serialNo},
        {"EngNo", line.engineNo},
        {"Price", showPrice ? line.price : Decimal()},
    };
}

// The left join keeps a line whose item is gone from ICITEM, only without its description. The
// stored cost is not read back, since a save costs every line anew.
std::vector<TransferLine> loadLines(db::Connection& connection, std::int64_t docNo, std::int64_t fromLocId)
{
    db::Query rows(connection, "SELECT d.ItemID, i.Descp, d.Unit, d.Conver, d.Qty, d.SrNo, d.EngNo, d.Price"
                               " FROM ICTRAND d LEFT JOIN ICITEM i ON i.ItemID = d.ItemID"
                               " WHERE d.DocNo = ? AND d.FromLocID = ? ORDER BY d.DetID");
    rows.exec({db::Value(docNo), db::Value(fromLocId)});
    std::vector<TransferLine> lines;
    while (rows.next()) {
        TransferLine& line = lines.emplace_back();
        line.itemId = rows.text("ItemID");
        line.description = rows.text("Descp");
        line.unit = rows.text("Unit");
        line.conversion = rows.decimal("Conver");
        line.qty = rows.decimal("Qty");
        line.serialNo = rows.text("SrNo");
        line.engineNo = rows.text("EngNo");
        line.price = rows.decimal("Price");
    }
    return lines;
}

}  // namespace

TransferStore::TransferStore(db::Connection& connection, common::Inventory& inventory,
                             costing::DocumentCosting& costing)
    : connection_(connection), inventory_(inventory), costing_(costing)
{
}

TransferStore::~TransferStore() = default;

std::int64_t TransferStore::nextDocNo(std::int64_t fromLocId)
{
    // Only the scope of the key is used here, so the 0 is a mere filler for the number.
    return database::nextNumber(connection_, {kTables.header, kTables.numberColumn, keyOf(0, fromLocId).scope});
}

TransferLoad TransferStore::load(std::int64_t docNo, std::int64_t fromLocId, const QString& user)
{
    db::Query header(connection_, "SELECT * FROM ICTRANH WHERE DocNo = ? AND FromLocID = ?");
    header.exec({db::Value(docNo), db::Value(fromLocId)});
    if (!header.next())
        return {};
    LoadedTransfer loaded;
    TransferHeader& h = loaded.document.header;
    h.docNo = header.integer("DocNo");
    h.fromLocId = header.integer("FromLocID");
    h.toLocId = header.integer("ToLocID");
    h.docDate = header.date("DocDate");
    h.narration = header.text("Narration");
    h.ordNo = header.integer("OrdNo");
    h.reqNo = header.integer("ReqNo");
    h.showPrice = header.integer("ShowPrice") != 0;
    loaded.linkDetId = header.integer("LinkDetID");
    // The header's result is finished before loadLines runs its own query on the same connection.
    header.readToEnd();
    // The to-location is known only from the row, so the check has to follow the header read; it
    // still comes before any line is read.
    if (auto refusal = locationsRefusal(inventory_, user, h.fromLocId, h.toLocId))
        return {std::nullopt, refusal};
    loaded.document.lines = loadLines(connection_, h.docNo, h.fromLocId);
    return {std::move(loaded), std::nullopt};
}

TransferSave TransferStore::save(TransferDocument document, const QString& user)
{
    TransferHeader& h = document.header;
    // The date is replaced before the checks, so that they, the stock figures and the costs all
    // use the date that gets stored.
    if (inventory_.currentDateOnly() != 0)
        h.docDate = inventory_.currentDate();
    if (auto refusal = documentRefusal(document))
        return {std::nullopt, refusal};
    if (auto refusal = locationsRefusal(inventory_, user, h.fromLocId, h.toLocId))
        return {std::nullopt, refusal};
    if (auto refusal = inputRefusal(connection_, document))
        return {std::nullopt, refusal};
    const LineRules rules{inventory_.errorOnEmptySerial(), inventory_.allowNegative()};
    // The callback holds references to the document, the rules and this store, so it may run only
    // while this call is active.
    const database::DocumentContent content{
        headerFields(document),
        [&](std::int64_t number) {
            // Lines typed before a change of date or location were checked
            // against other stock: all are checked again as of this number,
            // behind the other saves issuing from the location.
            // The items' stock and cost by one read for all lines; serial
            // numbers one at a time.
            QStringList items;
            for (const TransferLine& line : document.lines)
                items << line.itemId;
            costing::DocumentFigures figures(items, [&](const QStringList& codes, std::int64_t docNo) {
                return costing_.figures(h.docDate, codes, h.fromLocId, docNo);
            });
            // Serial stock bypasses the shared read. A plain item missing from that read is asked
            // for singly instead of counting as having no stock.
            const auto stockOf = [&](const QString& code, bool serial) {
                const costing::ItemCost::IssueFigures* read = serial ? nullptr : figures.of(code, number);
                return read ? read->stock : costing_.itemStock(code, h.fromLocId, h.docDate, number, serial);
            };
            // Two gaps lead to the single query: the item is missing from the shared read, or it
            // was read but has no cost there.
            const auto costOf = [&](const QString& itemId) {
                const costing::ItemCost::IssueFigures* read = figures.of(itemId, number);
                return read && read->cost ? *read->cost : costing_.cost(h.docDate, itemId, h.fromLocId, number);
            };
            // Runs before any row is built; a shortage leaves by exception through saveDocument to
            // the catch below.
            costing::checkIssueWithin(saving(), h.fromLocId, costing::stockTakes(document.lines), rules, stockOf);
            std::vector<db::Fields> rows;
            rows.reserve(document.lines.size());
            for (const TransferLine& line : document.lines)
                rows.push_back(lineFields(line, costOf(line.itemId), h.showPrice));
            return rows;
        },
        user};
    try {
        return {database::saveDocument(saving(), kTables, keyOf(h.docNo, h.fromLocId), content), std::nullopt};
    } catch (const costing::StockShortageFound& found) {
        return {std::nullopt, TransferRefusal{costing::shortageMessage(found.shortage.shortage),
                                              platform::MessageIcon::Critical, {}, TransferField::Lines}};
    }
}

TransferDelete TransferStore::remove(std::int64_t docNo, std::int64_t fromLocId, const QString& user)
{
    // COALESCE turns an empty ToLocID into 0, so a null result can only mean that no such transfer
    // exists.
    const QVariant toLocId = db::scalar(connection_, "SELECT COALESCE(ToLocID, 0) FROM ICTRANH WHERE DocNo = ? AND FromLocID = ?",
                                        {db::Value(docNo), db::Value(fromLocId)});
    if (toLocId.isNull())
        return {};
    if (auto refusal = locationsRefusal(inventory_, user, fromLocId, toLocId.toLongLong()))
        return {false, refusal};
    return {database::deleteDocument(saving(), kTables, keyOf(docNo, fromLocId)), std::nullopt};
}

}  // namespace inventory::transfers

/*
 * Stores a location's assembly documents in ICASMH and ICASMD, and builds the lines of a new one
 * from a bill. A save runs the input checks, then the totals check, and then gives
 * database::saveDocument the header fields and a callback that makes the rows. That callback
 * receives the document's number, checks the stock, prices the components and spreads their total
 * over the produced lines. Loads and bill fills read through connection_, while saves and deletes
 * go through saving(). Expected failures come back as AssemblyRefusal values; other errors pass to
 * the caller as exceptions.
 */
#include "inventory/assembly/assembly_store.h"

#include "core/error.h"
#include "costing/document_costing.h"
#include "costing/document_figures.h"
#include "database/document_number.h"
#include "database/document_store.h"
#include "database/input_checks.h"
#include "database/line_unit_check.h"
#include "inventory/assembly/assembly_input_checks.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace inventory::assembly {

namespace {

using core::Decimal;
using platform::MessageIcon;

// The location is not part of this description, so numbering, saving and deleting each add LocID
// as a key; a DocNo alone does not identify an assembly.
const database::DocumentTables kAssemblyTables{"ICASMH", "ICASMD", "DocNo", "DocDate"};

db::Fields headerFields(const AssemblyHeader& h)
{
    return {
        {"DocDate", h.docDate},  {"Narration", h.narration}, {"ordno", h.ordNo},
        {"BomID", qint64(h.bomId)}, {"bomqty", h.bomQty},
    };
}

// Rate and Amount come from `priced`, not from line.cost, so a cost shown on the screen is not
// what gets stored.
db::Fields lineFields(const AssemblyLine& line, const PricedLine& priced)
{
    return {
        {"ItemID", line.itemId},     {"Unit", line.unit}, {"Conver", line.conversion},
        {"Qty", line.qty},           {"Rate", priced.rate}, {"Amount", priced.amount},
        {"TransType", int(priced.type)}, {"SrNo", line.serialNo}, {"EngNo", line.engineNo},
    };
}

AssemblyLine loadedLine(const db::Query& lines)
{
    AssemblyLine line;
    line.itemId = lines.text("ItemID");
    line.description = lines.text("Descp");
    line.unit = lines.text("Unit");
    line.conversion = lines.decimal("Conver");
    line.qty = lines.decimal("Qty");
    // This is true for a component row too; load() sets it back to false for those.
    line.waste = lines.integer("TransType") != int(AssemblyLineType::Produced);
    line.serialNo = lines.text("SrNo");
    line.engineNo = lines.text("EngNo");
    line.cost = lines.decimal("Rate");
    return line;
}

}  // namespace

AssemblyStore::AssemblyStore(db::Connection& connection, costing::DocumentCosting& costing, StockRules rules)
    : connection_(connection), costing_(costing), rules_(rules)
{
}

AssemblyStore::~AssemblyStore() = default;

std::int64_t AssemblyStore::nextDocNo(std::int32_t locId)
{
    return database::nextNumber(connection_,
                                {kAssemblyTables.header, kAssemblyTables.numberColumn, {{"LocID", locId}}});
}

std::optional<QString> AssemblyStore::locationName(std::int32_t locId)
{
    db::Query location(connection_, "SELECT LocName FROM ICLOC WHERE LocID = ?");
    location.exec({locId});
    if (!location.next())
        return std::nullopt;
    return location.text("LocName");
}

Decimal AssemblyStore::stockOf(const QString& code, bool serial, const AssemblyHeader& header)
{
    return costing_.itemStock(code, header.locId, header.docDate, header.docNo, serial);
}

Decimal AssemblyStore::costOf(const QString& itemId, const AssemblyHeader& header)
{
    return costing_.cost(header.docDate, itemId, header.locId, header.docNo);
}

// Returns the first problem found, or nothing. The document is taken by reference because each
// line's description is replaced by the one in ICITEM, and save() carries on with the document so
// changed.
std::optional<AssemblyRefusal> AssemblyStore::inputRefusal(AssemblyDocument& document)
{
    const AssemblyHeader& h = document.header;
    if (auto refusal = database::refusalOf([&] { refuseBadAssemblyInput(document); }))
        return AssemblyRefusal{*refusal};
    if (!locationName(h.locId))
        return AssemblyRefusal{"Location not found.", MessageIcon::Exclamation};
    db::Query& item = connection_.prepared("SELECT Descp FROM ICITEM WHERE ItemID = ?");
    for (auto* lines : {&document.components, &document.produced})
        for (AssemblyLine& line : *lines) {
            item.exec({line.itemId});
            line.description = item.next() ? item.text("Descp") : QString();
            // The same prepared query runs again for the next line, so its result is finished
            // first.
            item.readToEnd();
            if (line.description.isEmpty())
                return AssemblyRefusal{"Item Code code can not be blank."};
            if (line.unit.isEmpty())
                return AssemblyRefusal{"Unit can not be blank."};
        }
    try {
        // The unit check reports by throwing; the catch turns that into a refusal, so the caller
        // handles it like the other checks.
        database::refuseForeignUnitsOf(connection_, document.components);
        database::refuseForeignUnitsOf(connection_, document.produced);
    } catch (const core::Error& error) {
        return AssemblyRefusal{error.description()};
    }
    return std::nullopt;
}

// Takes its own copy of the document, since the checks write descriptions into it. The result
// holds either a number or a refusal.
AssemblySave AssemblyStore::save(AssemblyDocument document, const QString& user)
{
    if (auto refusal = inputRefusal(document))
        return {std::nullopt, refusal};
    if (auto refusal = totalsRefusal(document))
        return {std::nullopt, refusal};
    const AssemblyHeader& h = document.header;
    QStringList components;
    for (const AssemblyLine& line : document.components)
        components << line.itemId;
    const database::DocumentContent content{
        headerFields(h),
        [&](std::int64_t number) {
            // The number may be taken only while saving, so stock and costs are asked with a copy
            // of the header that carries it instead of the docNo passed in.
            AssemblyHeader costed = h;
            costed.docNo = number;
            // The components' stock and cost by one read for all of them, as
            // of the number taken and behind the other saves issuing from the
            // location; serial numbers one at a time.
            costing::DocumentFigures figures(components, [&](const QStringList& items, std::int64_t docNo) {
                return costing_.figures(h.docDate, items, h.locId, docNo);
            });
            // A shortage leaves this callback as StockShortageFound, before any row is made, and
            // is caught around saveDocument below.
            costing::checkIssueWithin(saving(), h.locId, costing::stockTakes(document.components), rules_,
                                      [&](const QString& code, bool serial) {
                                          // The figures were read by item code, so a serial number
                                          // skips them and goes to stockOf(), as does an item they
                                          // do not hold.
                                          const costing::ItemCost::IssueFigures* read =
                                              serial ? nullptr : figures.of(code, number);
                                          return read ? read->stock : stockOf(code, serial, costed);
                                      });
            std::vector<db::Fields> rows;
            rows.reserve(document.components.size() + document.produced.size());
            Decimal total;
            for (const AssemblyLine& line : document.components) {
                const costing::ItemCost::IssueFigures* read = figures.of(line.itemId, number);
                // The joint read can lack an item or its cost; only then is the cost asked singly.
                // The test is for presence, so a cost of zero is used as it is.
                const Decimal cost = read && read->cost ? *read->cost : costOf(line.itemId, costed);
                const PricedLine priced{cost, componentAmount(line, cost), AssemblyLineType::Component};
                total += priced.amount;
                rows.push_back(lineFields(line, priced));
            }
            // Needs the finished total, so every component must be priced first: component amounts
            // of 30 and 70 give 100 to share out. The shares are matched to the produced lines by
            // index, so both must keep the same order.
            const std::vector<PricedLine> shares = shareCost(document.produced, total);
            for (std::size_t row = 0; row < document.produced.size(); ++row)
                rows.push_back(lineFields(document.produced[row], shares[row]));
            return rows;
        },
        user};
    std::optional<std::int64_t> number;
    try {
        // The callback refers to this function's locals, which stay alive because it runs within
        // this call.
        number = database::saveDocument(saving(), kAssemblyTables, {{{"LocID", h.locId}}, h.docNo}, content);
    } catch (const costing::StockShortageFound& found) {
        return {std::nullopt, componentShortageRefusal(document, found.shortage)};
    }
    if (!number)
        return {std::nullopt, AssemblyRefusal{"Document not found."}};
    return {number, std::nullopt};
}

std::optional<AssemblyLoad> AssemblyStore::load(std::int32_t locId, std::int64_t docNo)
{
    db::Query header(connection_, "SELECT * FROM ICASMH WHERE LocID = ? AND DocNo = ?");
    header.exec({locId, qint64(docNo)});
    if (!header.next())
        return std::nullopt;
    AssemblyLoad load;
    AssemblyHeader& h = load.document.header;
    h.docNo = header.integer("DocNo");
    h.locId = std::int32_t(header.integer("LocID"));
    h.docDate = header.date("DocDate");
    h.narration = header.text("Narration");
    h.ordNo = header.decimal("ordno");
    h.bomId = header.integer("BomID");
    h.bomQty = header.decimal("bomqty");
    load.linkDetId = header.integer("LinkDetID");
    // Ends the header's result before the lines are queried on the same connection.
    header.readToEnd();
    // A left join keeps lines whose item is gone, so a re-save drops nothing.
    db::Query lines(connection_, "SELECT d.ItemID, i.Descp, d.Unit, d.Conver, d.Qty, d.SrNo, d.EngNo, d.Rate,"
                                 " d.TransType FROM ICASMD d LEFT JOIN ICITEM i ON i.ItemID = d.ItemID"
                                 " WHERE d.LocID = ? AND d.DocNo = ? ORDER BY d.DetailID");
    lines.exec({locId, qint64(docNo)});
    while (lines.next()) {
        AssemblyLine line = loadedLine(lines);
        // Any type other than Component goes to the produced list, where loadedLine() has already
        // marked all but Produced as waste.
        if (lines.integer("TransType") == int(AssemblyLineType::Component)) {
            line.waste = false;
            load.document.components.push_back(std::move(line));
        } else {
            load.document.produced.push_back(std::move(line));
        }
    }
    return load;
}

std::optional<AssemblyRefusal> AssemblyStore::remove(std::int32_t locId, std::int64_t docNo)
{
    if (!database::deleteDocument(saving(), kAssemblyTables, {{{"LocID", locId}}, docNo}))
        return AssemblyRefusal{"Document not found.", MessageIcon::Critical, "Delete"};
    return std::nullopt;
}

// Has three outcomes: lines, a refusal for a zero quantity, or an empty result when bomId is 0 or
// no such bill exists. The bill number is tested first, so with no bill chosen a zero quantity
// raises no message.
BillFill AssemblyStore::fillFromBill(std::int64_t bomId, Decimal qty, const AssemblyHeader& header)
{
    if (bomId == 0)
        return {};
    if (qty.isZero())
        return {std::nullopt, AssemblyRefusal{"Bill of Material quantity must be entered.", MessageIcon::Critical,
                                              "Refresh"}};
    db::Query bill(connection_, "SELECT ItemID, descp, StockUnit FROM icbomhv WHERE BomID = ?");
    bill.exec({qint64(bomId)});
    if (!bill.next())
        return {};
    AssemblyDocument filled;
    AssemblyLine finished;
    finished.itemId = bill.text("ItemID");
    finished.description = bill.text("descp");
    finished.unit = bill.text("StockUnit");
    // The finished item is counted in its stock unit, hence a conversion of 1.
    finished.conversion = Decimal(1);
    finished.qty = qty;
    bill.readToEnd();
    filled.produced.push_back(std::move(finished));
    db::Query lines(connection_, "SELECT ItemID, descp, StockUnit, Conver, qty FROM icbomdv WHERE BomID = ?"
                                 " AND qty <> 0 ORDER BY DetailID");
    lines.exec({qint64(bomId)});
    while (lines.next()) {
        AssemblyLine line;
        line.itemId = lines.text("ItemID");
        line.description = lines.text("descp");
        line.unit = lines.text("StockUnit");
        line.conversion = lines.decimal("Conver");
        // A negative quantity in the bill marks a by-product. Its sign becomes the waste flag and
        // the amount is stored positive: for qty 10, a bill line of 2 gives a component of 20, and
        // one of -0.5 gives a waste line of 5 among the produced items.
        const Decimal perUnit = lines.decimal("qty");
        line.qty = Decimal::product({perUnit.isNegative() ? -perUnit : perUnit, qty}, Decimal::kPlaces,
                                    Decimal::Rounding::HalfAwayFromZero);
        line.waste = perUnit.isNegative();
        (line.waste ? filled.produced : filled.components).push_back(std::move(line));
    }
    // Priced after the loop, when the line query has been read through. Only components get a cost
    // here, and save() asks for the costs again.
    for (AssemblyLine& component : filled.components)
        component.cost = costOf(component.itemId, header);
    return {std::move(filled), std::nullopt};
}

}  // namespace inventory::assembly

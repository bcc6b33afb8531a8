/*
 * Checks, costs, writes, reads back and deletes consumption documents, kept as a header in ICCNSH
 * and lines in ICCNSD. A save first runs inputRefusal, then gives database::saveDocument the
 * header fields and a callback that receives the number taken, checks the stock and returns the
 * costed line rows. The number has to come first, because stock and cost are both asked for as of
 * that number. Expected problems come back as refusals, even a shortage thrown from inside the
 * callback, while other errors pass on to the caller.
 */
#include "inventory/movements/consumptions/consumption_store.h"

#include "common/inventory.h"
#include "core/error.h"
#include "costing/document_figures.h"
#include "costing/item_cost.h"
#include "database/document_number.h"
#include "database/document_store.h"
#include "database/input_checks.h"
#include "database/line_unit_check.h"
#include "inventory/movements/consumptions/consumption_input_checks.h"
#include "inventory/movements/consumptions/consumption_checks.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "security/security.h"

#include <QStringList>

#include <vector>

namespace inventory::consumptions {

namespace {

using core::Decimal;
using platform::MessageIcon;

// The inventory ledger's document type of a consumption line.
constexpr int kLedgerType = 4;

// Numbering, saving and deleting all take the table and column names from here, so they cannot
// drift apart.
const database::DocumentTables kTables{"ICCNSH", "ICCNSD", "DocNo", "DocDate"};

// TotalQty is summed from the lines at each save, not taken from the screen, so it agrees with the
// rows written beside it.
db::Fields headerFields(const ConsumptionDocument& document)
{
    const ConsumptionHeader& h = document.header;
    return {
        {"DocDate", h.docDate},
        {"CCID", h.ccId},
        {"LocID", h.locId},
        {"Narration", h.narration},
        {"TotalQty", document.totalQty()},
        {"OrdNo", h.ordNo},
        {"ConsType", static_cast<int>(h.type)},
    };
}

// Cost and Amount are handed in because they depend on the document's type: typed for an
// adjustment, worked out for a consumption. The line's own totalCost is not read here.
db::Fields lineFields(const ConsumptionLine& line, Decimal cost, Decimal amount)
{
    return {
        {"ItemID", line.itemId}, {"Unit", line.unit},         {"Conver", line.conversion},
        {"Qty", line.qty},       {"Cost", cost},              {"Amount", amount},
        {"SrNo", line.serialNo}, {"EngNo", line.engineNo},    {"Bags", line.bags},
    };
}

}  // namespace

ConsumptionStore::ConsumptionStore(db::Connection& connection, common::Inventory& inventory, costing::ItemCost& cost)
    : connection_(connection), inventory_(inventory), cost_(cost)
{
}

ConsumptionStore::~ConsumptionStore() = default;

std::int64_t ConsumptionStore::nextDocNo()
{
    return database::nextNumber(connection_, {kTables.header, kTables.numberColumn, {}});
}

bool ConsumptionStore::mayAdjust(const QString& user)
{
    security::Security rights;
    rights.setReturnConnectionString(connection_.connectionString());
    return rights.returnRights(user, kAdjustmentRight, "Allow Consumptions Adjustment", "Inventory", "Entry", 1);
}

// Leaving the location box, saving, loading and deleting all ask here, so the user meets the same
// rule and wording each time.
std::optional<ConsumptionRefusal> ConsumptionStore::locationRefusal(const QString& user, std::int32_t locId)
{
    if (inventory_.getLocRights(user, locId, 0))
        return std::nullopt;
    return ConsumptionRefusal{"You are not authorized to use this location.", MessageIcon::Information, "Find Loc",
                              ConsumptionField::Location};
}

std::optional<QString> ConsumptionStore::costCentreName(const QString& ccId)
{
    db::Query centre(connection_, "SELECT CCName FROM ICCCNT WHERE CCID = ?");
    centre.exec({ccId});
    if (!centre.next())
        return std::nullopt;
    return centre.text("CCName");
}

Decimal ConsumptionStore::stockOf(const QString& code, bool serial, std::int32_t locId, const QDate& date,
                                  std::int64_t docNo)
{
    return cost_.ItemStock(code, locId, date, kLedgerType, int(docNo), serial);
}

// Returns the first problem found, going from the values alone to the checks that need reads. The
// document is not const because each line's description is replaced by the item's current one.
std::optional<ConsumptionRefusal> ConsumptionStore::inputRefusal(ConsumptionDocument& document, const QString& user)
{
    ConsumptionHeader& h = document.header;
    if (auto refusal = headerRefusal(document))
        return refusal;
    // The range checks throw; refusalOf turns that into a text, so the user is told of a bad
    // figure in the same way as of an empty box.
    if (auto refusal = database::refusalOf([&] { refuseBadConsumptionInput(document); }))
        return ConsumptionRefusal{*refusal};
    if (!costCentreName(h.ccId))
        return ConsumptionRefusal{"Cost center not found.", MessageIcon::Exclamation, {}, ConsumptionField::CostCentre};
    if (inventory_.getLocName(h.locId).isEmpty())
        return ConsumptionRefusal{"Location not found.", MessageIcon::Exclamation, {}, ConsumptionField::Location};
    if (auto refusal = locationRefusal(user, h.locId))
        return refusal;
    // Hiding the type box is not enough, since loading an adjustment sets the type for a user
    // without the right as well.
    if (document.isAdjustment() && !mayAdjust(user))
        return ConsumptionRefusal{"You are not authorized to save adjustments.", MessageIcon::Exclamation};
    db::Query item(connection_, "SELECT Descp FROM ICITEM WHERE ItemID = ?");
    for (ConsumptionLine& line : document.lines) {
        item.exec({line.itemId});
        // An item that is not found gets an empty description, which blankRefusal then refuses.
        // The rest of the result is read out before the same query runs for the next line.
        line.description = item.next() ? item.text("Descp") : QString();
        item.readToEnd();
        if (auto refusal = blankRefusal(line))
            return refusal;
        // Cost = total cost / Qty: no quotient for a zero quantity.
        if (document.isAdjustment() && line.qty.isZero())
            return ConsumptionRefusal{"Quantity can not be zero in an adjustment.", MessageIcon::Critical};
    }
    // The unit check covers all lines in one call and throws. Its error becomes a refusal like the
    // others.
    try {
        database::refuseForeignUnitsOf(connection_, document.lines);
    } catch (const core::Error& error) {
        return ConsumptionRefusal{error.description(), MessageIcon::Critical};
    }
    return std::nullopt;
}

// The document is taken by value because the date and the descriptions are changed on the way; the
// caller's copy keeps what was typed.
ConsumptionSave ConsumptionStore::save(ConsumptionDocument document, const QString& user)
{
    ConsumptionHeader& h = document.header;
    // Where only the current date is allowed it replaces the typed one before anything else, so
    // the checks, the stock, the costs and the stored header all use the same date.
    if (inventory_.currentDateOnly() != 0)
        h.docDate = inventory_.currentDate();
    if (auto refusal = inputRefusal(document, user))
        return {std::nullopt, refusal};
    const costing::StockRules rules{inventory_.errorOnEmptySerial(), inventory_.allowNegative()};
    // The header fields are built at once, after the date is settled, while the callback runs
    // inside saveDocument. It captures document and h by reference, so it must not outlive this
    // call.
    const database::DocumentContent content{
        headerFields(document),
        [&](std::int64_t number) {
            // Every line again, as of the number taken and behind the other
            // saves issuing from the location: lines typed before a change of
            // location or date were checked against other stock. The items'
            // stock and cost of all lines by one grouped read; serial numbers
            // one at a time.
            QStringList items;
            for (const ConsumptionLine& line : document.lines)
                items << line.itemId;
            // The engine is asked through a callback because the figures depend on the number,
            // which is known only inside the save.
            costing::DocumentFigures figures(items, [&](const QStringList& codes, std::int64_t docNo) {
                return cost_.ItemFigures(h.docDate, codes, h.locId, kLedgerType, int(docNo));
            });
            // A shortage leaves this call as StockShortageFound and ends the save before any line
            // row is built. The catch below turns it into a refusal.
            costing::checkIssueWithin(saving(), h.locId, costing::stockTakes(document.lines), rules,
                                      [&](const QString& code, bool serial) {
                                          // The grouped figures are kept by item code, so they
                                          // cannot answer for a serial number. Those, and items
                                          // without figures, go to stockOf one by one.
                                          const costing::ItemCost::IssueFigures* read =
                                              serial ? nullptr : figures.of(code, number);
                                          return read ? read->stock
                                                      : stockOf(code, serial, h.locId, h.docDate, number);
                                      });
            std::vector<db::Fields> rows;
            rows.reserve(document.lines.size());
            for (const ConsumptionLine& line : document.lines) {
                if (document.isAdjustment()) {
                    // The typed total is kept as the amount and the cost is derived from it: 100
                    // over a quantity of 8 gives 12.5. inputRefusal has already refused a zero
                    // quantity, so the divisor is not zero.
                    rows.push_back(lineFields(line, Decimal::quotient({line.totalCost}, {line.qty}, Decimal::kPlaces,
                                                                      Decimal::Rounding::HalfAwayFromZero),
                                              line.totalCost));
                    continue;
                }
                const costing::ItemCost::IssueFigures* read = figures.of(line.itemId, number);
                // The figures may be missing, or be there without a cost. In both cases the engine
                // is asked for this line alone.
                const Decimal cost = read && read->cost ? *read->cost
                                                        : cost_.Cost(h.docDate, line.itemId, h.locId, kLedgerType,
                                                                     int(number));
                // The amount is a single product rounded once at the end, so no rounding error is
                // multiplied: 2 boxes of 12 at a cost of 1.5 give 36.
                rows.push_back(lineFields(line, cost,
                                          Decimal::product({line.qty, cost, line.conversion}, Decimal::kPlaces,
                                                           Decimal::Rounding::HalfAwayFromZero)));
            }
            return rows;
        },
        user};
    try {
        // A document number of 0 stands for a new document, any other for the one being edited.
        return {database::saveDocument(saving(), kTables, {{}, h.docNo}, content), std::nullopt};
    } catch (const costing::StockShortageFound& found) {
        return {std::nullopt, shortageRefusal(found.shortage.shortage)};
    }
}

ConsumptionLoad ConsumptionStore::load(std::int64_t docNo, const QString& user)
{
    db::Query header(connection_, "SELECT * FROM ICCNSH WHERE DocNo = ?");
    header.exec({db::Value(docNo)});
    if (!header.next())
        return {};
    ConsumptionDocument document;
    ConsumptionHeader& h = document.header;
    h.docNo = header.integer("DocNo");
    h.locId = std::int32_t(header.integer("LocID"));
    h.docDate = header.date("DocDate");
    h.ccId = header.text("CCID");
    h.narration = header.text("Narration");
    h.ordNo = header.decimal("OrdNo");
    // Any stored value other than 1 reads as a consumption.
    h.type = header.integer("ConsType") == 1 ? ConsumptionType::Adjustment : ConsumptionType::Consumption;
    header.readToEnd();
    // Rights are checked before the lines are read, and the refusal carries nothing of the
    // document.
    if (auto refusal = locationRefusal(user, h.locId))
        return {std::nullopt, refusal};
    db::Query lines(connection_, "SELECT d.ItemID, i.Descp, d.Unit, d.Conver, d.Qty, d.SrNo, d.EngNo, d.Amount, d.Bags"
                                 " FROM ICCNSD d JOIN ICITEM i ON i.ItemID = d.ItemID WHERE d.DocNo = ?"
                                 " ORDER BY d.DetID");
    lines.exec({db::Value(docNo)});
    // The values are filled in by position, so they must follow the order of ConsumptionLine's
    // members. Swapping two texts, such as the serial and engine numbers, would still compile. The
    // stored Amount comes back as totalCost, so an adjustment saved again keeps its value.
    while (lines.next())
        document.lines.push_back({lines.text("ItemID"), lines.text("Descp"), lines.text("Unit"),
                                  lines.decimal("Conver"), lines.decimal("Qty"), lines.text("SrNo"),
                                  lines.text("EngNo"), lines.decimal("Amount"), lines.decimal("Bags")});
    return {std::move(document), std::nullopt};
}

// Reads the document's location from the stored header, not from the caller, and settles the
// rights before anything is deleted. Each refusal returns before the commit.
std::optional<ConsumptionRefusal> ConsumptionStore::remove(std::int64_t docNo, const QString& user)
{
    db::Connection& deleting = saving();
    db::Transaction transaction(deleting);
    // The check and the deletion share one transaction, and the dialect's clause asks for the
    // header row to be held, so that the location checked is still the document's when it is
    // deleted.
    db::Query header(deleting, "SELECT LocID FROM ICCNSH WHERE DocNo = ?" + deleting.dialect().forUpdate());
    header.exec({db::Value(docNo)});
    if (header.next()) {
        const auto locId = std::int32_t(header.integer("LocID"));
        header.readToEnd();
        // A user bound to the current location is told that a document elsewhere does not exist,
        // before any question of rights.
        if (inventory_.allowLocId() == 0 && locId != inventory_.currentLocId())
            return ConsumptionRefusal{"Document not found.", MessageIcon::Critical};
        if (auto refusal = locationRefusal(user, locId))
            return refusal;
    }
    database::deleteDocumentWithin(deleting, kTables, {{}, docNo});
    transaction.commit();
    return std::nullopt;
}

}  // namespace inventory::consumptions

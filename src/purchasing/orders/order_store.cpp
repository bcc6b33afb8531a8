/*
 * Keeps purchase orders in POH and their lines in POD, an order being identified by location and
 * number. Saving checks the input first and only then opens a transaction, in which an existing
 * order is locked, tested for still being pending in POVP, and written. Removing follows the same
 * order of lock, test and write. Expected obstacles come back as a Refusal rather than an
 * exception, and each return before commit leaves the transaction uncommitted. The other methods
 * look up accounts and suppliers for the screen and turn open requisitions into order lines.
 */
#include "purchasing/orders/order_store.h"

#include "core/error.h"
#include "database/document_store.h"
#include "database/input_checks.h"
#include "database/line_unit_check.h"
#include "database/item_by_any_code.h"
#include "core/leading_number.h"
#include "database/open_requisition.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "purchasing/orders/order_input_checks.h"

namespace purchasing::orders {

namespace {

using core::Decimal;
using platform::MessageIcon;

const database::DocumentTables kTables{"POH", "POD", "DocNo", {}, false, true};

// The position ties each tax together across the columns: index 0 is taxper1, TaxAmt1 and TaxAcc1.
// Reordering the names would attach stored percentages to the wrong amounts and accounts.
const char* const kTaxPercentColumns[kTaxes] = {"taxper1", "taxper2", "taxper3", "taxper4", "TaxPer5"};

QString taxAmountColumn(int k) { return QString("TaxAmt%1").arg(k + 1); }
QString taxAccountColumn(int k) { return QString("TaxAcc%1").arg(k + 1); }

// Stores an empty account as NULL instead of as an empty string.
db::Value textOrNull(const QString& text)
{
    return text.isEmpty() ? db::Value() : db::Value(text);
}

// The totals are computed from the lines here, so the header can't disagree with them whatever the
// screen shows. Location and number are not among the fields: save passes them separately as the
// document's key.
db::Fields headerFields(const OrderDocument& document)
{
    const OrderHeader& h = document.header;
    return {
        {"DocDate", h.docDate},
        {"arrivalDate", h.arrivalDate ? db::Value(*h.arrivalDate) : db::Value()},
        {"AccountID", typedAccount(h.accountId)},
        {"SubAccID", static_cast<long long>(core::leadingNumber(h.subAccId))},
        {"Narration", h.narration},
        {"TotalQty", document.totalQty()},
        {"TotalAmt", document.totalAmount()},
        {"InclTax", document.totalTax()},
        {"OrdNo", static_cast<long long>(h.ordNo)},
        {"ReqNo", static_cast<long long>(h.reqNo)},
    };
}

// The description is left out because load takes it from ICITEM by the item's ID. Percentages,
// amounts and accounts are stored with the line, so later changes to the item don't alter an
// existing order.
db::Fields lineFields(const OrderLine& line)
{
    db::Fields fields{
        {"ItemID", line.itemId}, {"Unit", line.unit},         {"Conver", line.conversion},
        {"Qty", line.qty},       {"Rate", line.rate},         {"Amount", line.amount},
        {"taxper", line.taxPer}, {"TaxAmt", line.taxAmount},  {"SrNo", line.serialNo},
        {"EngNo", line.engineNo},
    };
    for (int k = 0; k < kTaxes; ++k)
        fields.emplace_back(kTaxPercentColumns[k], line.taxPercents[k]);
    for (int k = 0; k < kTaxes; ++k)
        fields.emplace_back(taxAmountColumn(k), line.taxAmounts[k]);
    for (int k = 0; k < kTaxes; ++k)
        fields.emplace_back(taxAccountColumn(k), textOrNull(line.taxAccounts[k]));
    return fields;
}

Refusal notFound()
{
    return {"Document not found.", MessageIcon::Critical};
}

Refusal noLongerPending()
{
    return {"The order has been received in full: it can no longer be changed.", MessageIcon::Exclamation};
}


}  // namespace

OrderStore::OrderStore(db::Connection& connection) : connection_(connection) {}

OrderStore::~OrderStore() = default;

// Numbers run separately for each location. The order numbers noted in ICRECH and ICRETH are
// counted along with those of POH, so a number still mentioned there matters even if its order is
// gone.
database::NumberScope OrderStore::numberScope(std::int32_t locId)
{
    const db::Fields location{{"LocID", locId}};
    return {"POH", "DocNo", location, {}, 0, {{"ICRECH", "PODocNo", location}, {"ICRETH", "PODocNo", location}}};
}

// The number is only a preview. For a new order save doesn't take it over but has the number
// assigned within its own transaction.
std::int64_t OrderStore::nextDocNo(std::int32_t locId)
{
    return database::nextNumber(connection_, numberScope(locId));
}

std::optional<OrderDocument> OrderStore::load(std::int64_t docNo, std::int32_t locId)
{
    db::Query header(connection_, "SELECT * FROM POH WHERE DocNo = ? AND LocID = ?");
    header.exec({db::Value(docNo), db::Value(locId)});
    if (!header.next())
        return std::nullopt;
    OrderDocument document;
    OrderHeader& h = document.header;
    h.docNo = header.integer("DocNo");
    h.locId = locId;
    h.docDate = header.date("DocDate");
    if (!header.isNull("arrivalDate"))
        h.arrivalDate = header.date("arrivalDate");
    h.accountId = header.text("AccountID");
    // NULL becomes an empty text rather than "0", since headerRefusal rejects the one and may
    // accept the other.
    h.subAccId = header.isNull("SubAccID") ? QString() : QString::number(header.integer("SubAccID"));
    h.narration = header.text("Narration");
    h.ordNo = header.integer("OrdNo");
    h.reqNo = header.integer("ReqNo");
    // The header's result is finished before the lines are queried on the same connection.
    header.readToEnd();
    db::Query lines(connection_, "SELECT d.*, i.Descp FROM POD d JOIN ICITEM i ON i.ItemID = d.ItemID"
                                 " WHERE d.DocNo = ? AND d.LocID = ? ORDER BY d.detailid");
    lines.exec({db::Value(docNo), db::Value(locId)});
    while (lines.next()) {
        // The reference holds only until the next emplace_back, which may move the vector's
        // elements, so it is taken anew for each row.
        OrderLine& line = document.lines.emplace_back();
        line.itemId = lines.text("ItemID");
        line.description = lines.text("Descp");
        line.unit = lines.text("Unit");
        line.conversion = lines.decimal("Conver");
        line.qty = lines.decimal("Qty");
        line.rate = lines.decimal("Rate");
        line.amount = lines.decimal("Amount");
        line.taxPer = lines.decimal("taxper");
        line.taxAmount = lines.decimal("TaxAmt");
        line.serialNo = lines.text("SrNo");
        line.engineNo = lines.text("EngNo");
        for (int k = 0; k < kTaxes; ++k) {
            line.taxPercents[k] = lines.decimal(kTaxPercentColumns[k]);
            line.taxAmounts[k] = lines.decimal(taxAmountColumn(k));
            line.taxAccounts[k] = lines.text(taxAccountColumn(k));
        }
    }
    return document;
}

// The connection is a parameter so that save and remove can ask on the one that holds their
// transaction, while isPending asks on the ordinary one. At least one POVP row means the order is
// pending.
bool OrderStore::pendingOn(db::Connection& on, std::int64_t docNo, std::int32_t locId)
{
    return db::scalarPrepared(on, "SELECT COUNT(*) FROM POVP WHERE DocNo = ? AND LocID = ?",
                              {db::Value(docNo), db::Value(locId)})
               .toInt() > 0;
}

bool OrderStore::isPending(std::int64_t docNo, std::int32_t locId)
{
    return pendingOn(connection_, docNo, locId);
}

std::optional<OrderStore::VendorAccount> OrderStore::vendorAccount(const QString& accountId)
{
    // The SLType condition is the same as in the screen's account finder, so what can be picked
    // there is also accepted here.
    db::Query account(connection_, "SELECT AccountName, SubLedger FROM GLAMF WHERE AccountID = ? AND SLType IN (1, 3)");
    account.exec({accountId});
    if (!account.next())
        return std::nullopt;
    return VendorAccount{account.text("AccountName"), account.integer("SubLedger") != 0};
}

std::optional<Supplier> OrderStore::supplier(const QString& accountId, std::int64_t subAccId)
{
    db::Query party(connection_, "SELECT SubAccName, RegNo FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?");
    party.exec({accountId, db::Value(subAccId)});
    if (!party.next())
        return std::nullopt;
    // A supplier counts as registered if RegNo holds anything but white space: "  " gives false.
    return Supplier{party.text("SubAccName"), !party.text("RegNo").trimmed().isEmpty()};
}

// The checks run from the supplier to the quantity to the units, and the first that fails is
// returned. A blank sub ledger is always refused; "0" passes only if the account has no sub
// ledgers or isn't found by vendorAccount.
std::optional<Refusal> OrderStore::headerRefusal(const OrderDocument& document)
{
    const OrderHeader& h = document.header;
    const QString account = typedAccount(h.accountId);
    bool noSupplier = account.isEmpty() || h.subAccId.trimmed().isEmpty();
    // Sub-ledger 0 names nobody under an account that has sub ledgers.
    if (!noSupplier && core::leadingNumber(h.subAccId) == 0) {
        const std::optional<VendorAccount> vendor = vendorAccount(account);
        noSupplier = vendor && vendor->hasSubLedgers;
    }
    if (noSupplier)
        return Refusal{"Empty supplier can not be allowed.", MessageIcon::Exclamation, {}, OrderField::Supplier};
    // The total quantity decides, not the number of lines, so an order whose lines all have
    // quantity 0 is refused as well.
    if (document.totalQty().isZero())
        return Refusal{"Empty voucher can not be saved."};
    try {
        // Units are checked last because this needs the database; its error text becomes the
        // refusal's message.
        database::refuseForeignUnitsOf(connection_, document.lines);
    } catch (const core::Error& error) {
        return Refusal{error.description(), MessageIcon::Critical};
    }
    return std::nullopt;
}

OrderSave OrderStore::save(const OrderDocument& document, const QString& user)
{
    if (auto refusal = headerRefusal(document))
        return {std::nullopt, refusal};
    // Runs after headerRefusal, so a missing supplier is reported with its field, which the screen
    // uses to find the control.
    if (auto refusal = database::refusalOf([&] { refuseBadOrderInput(connection_, *this, document); }))
        return {std::nullopt, Refusal{*refusal}};
    const OrderHeader& h = document.header;
    db::Connection& on = saving();
    db::Transaction transaction(on);
    // Number 0 is a new order, with nothing yet to lock or to test.
    if (h.docNo != 0) {
        if (!database::lockDocumentWithin(on, kTables, {{{"LocID", h.locId}}, h.docNo}))
            return {std::nullopt, notFound()};
        // Asked after the lock and on the transaction's connection, so that the answer belongs to
        // the same unit of work as the write.
        if (!pendingOn(on, h.docNo, h.locId))
            return {std::nullopt, noLongerPending()};
    }
    // The lambda builds the line rows on demand and ignores the number it is given. It refers to
    // document, so it must not outlive this call.
    const database::DocumentContent content{headerFields(document),
                                            [&](std::int64_t) {
                                                std::vector<db::Fields> rows;
                                                rows.reserve(document.lines.size());
                                                for (const OrderLine& line : document.lines)
                                                    rows.push_back(lineFields(line));
                                                return rows;
                                            },
                                            user};
    const database::NumberScope scope = numberScope(h.locId);
    const std::optional<std::int64_t> number =
        database::saveDocumentWithin(on, kTables, {scope.scope, h.docNo, scope.alsoCounted}, content);
    if (!number)
        return {std::nullopt, notFound()};
    transaction.commit();
    return {number, std::nullopt};
}

// The same lock and pending test as in save guard the deletion, so an order no longer in POVP is
// kept. Success is reported as an empty optional.
std::optional<Refusal> OrderStore::remove(std::int64_t docNo, std::int32_t locId)
{
    db::Connection& on = saving();
    db::Transaction transaction(on);
    if (!database::lockDocumentWithin(on, kTables, {{{"LocID", locId}}, docNo}))
        return notFound();
    if (!pendingOn(on, docNo, locId))
        return noLongerPending();
    database::deleteDocumentWithin(on, kTables, {{{"LocID", locId}}, docNo});
    transaction.commit();
    return std::nullopt;
}

std::optional<PulledRequisition> OrderStore::pullRequisition(std::int64_t reqNo, std::int32_t locId)
{
    const std::optional<database::OpenRequisition> open = database::openRequisition(connection_, reqNo, locId);
    if (!open)
        return std::nullopt;
    PulledRequisition pulled{open->docDate, open->narration, open->docNo, {}};
    for (const database::OpenRequisitionLine& taken : open->lines) {
        OrderLine& line = pulled.lines.emplace_back();
        line.itemId = taken.itemId;
        line.description = taken.description;
        line.unit = taken.unit;
        line.conversion = taken.conversion;
        // The order takes the quantity still outstanding. Rate and amount aren't set from the
        // requisition, so they keep the line's initial values until the user fills them in.
        line.qty = taken.outstanding;
        line.serialNo = taken.serialNo;
        // This item serves only to carry the rates and accounts into takeTaxesOf, so that pulled
        // lines get their taxes by the same path as items looked up on the screen.
        database::FoundItem item;
        item.taxRates = taken.taxRates;
        item.refundableAccounts = taken.refundableAccounts;
        line.takeTaxesOf(&item);
    }
    return pulled;
}

// Setting the flag again on a completed requisition changes nothing, and a number that matches no
// row at the location updates none.
void OrderStore::completeRequisition(std::int64_t reqNo, std::int32_t locId)
{
    db::execute(connection_, "UPDATE REQH SET Completed = 1 WHERE LocID = ? AND DocNo = ?",
                {db::Value(locId), db::Value(reqNo)});
}

}  // namespace purchasing::orders

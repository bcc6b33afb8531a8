/*
 * Turns a receipt document into header and line rows and back, with the document type choosing the
 * tables and the row condition. A save runs the input check, then the header check, and then hands
 * database::saveDocument the header fields with a callback that builds the lines once the
 * document's number is known. For a return that callback also checks the stock and works out each
 * line's cost, since both depend on the number. Refusals come back as values in ReceiptSave; a
 * stock shortage leaves the callback as an exception and becomes such a value in save.
 */
#include "inventory/receipts/receipt_store.h"

#include "common/inventory.h"
#include "database/document_number.h"
#include "inventory/receipts/receipt_costing.h"
#include "inventory/receipts/receipt_header_check.h"
#include "inventory/receipts/receipt_input_check.h"
#include "inventory/receipts/receipt_line_rows.h"
#include "inventory/receipts/receipt_tables.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace inventory::receipts {

namespace {

using core::Decimal;

// A document without a bill date holds an invalid QDate, which goes in as an empty value instead
// of a date.
db::Value orNull(const QDate& date) { return date.isValid() ? db::Value(date) : db::Value(); }

// An opening is written with kNoVendor, sub account 0 and no bill number or date, whatever the
// document holds in those fields. The load depends on this: kindCondition tells openings from
// receipts in their shared table by AccountID alone.
db::Fields headerFields(const ReceiptDocument& document, const ReceiptTotals& totals)
{
    const ReceiptHeader& h = document.header;
    const bool opening = document.isOpening();
    return {
        {"DocDate", h.docDate},
        {"AccountID", opening || h.accountId.isEmpty() ? kNoVendor : h.accountId},
        {"SubAccID", db::Value(opening ? 0 : h.subAccId.value_or(0))},
        {"Narration", h.narration},
        {"IGPNo", h.igpNo},
        {"BillNo", opening ? QString() : h.billNo},
        {"BillDate", opening ? db::Value() : orNull(h.billDate)},
        {"TotalQty", totals.quantity},
        {"TotalAmt", totals.amount},
        {"InclTax", totals.tax},
        {"BillAmt", totals.bill},
        {"Freight", totals.freight},
        {"whtax", totals.withholding},
        {"PODocNo", db::Value(h.poDocNo)},
        {"recDocNo", db::Value(h.recDocNo)},
        {"ordno", db::Value(h.ordNo)},
    };
}

// Receipts load from rows with a vendor, openings from rows without.
QString kindCondition(DocumentType type)
{
    // Returns have tables of their own, so number and location are enough to find one.
    if (type == DocumentType::Return)
        return {};
    // Each condition adds one placeholder, for which load binds kNoVendor as its last value. Both
    // sides must change together.
    return type == DocumentType::Opening ? QStringLiteral(" AND AccountID = ?") : QStringLiteral(" AND AccountID <> ?");
}

}  // namespace

ReceiptStore::ReceiptStore(db::Connection& connection, const common::Inventory& inventory, ReceiptCosting& costing)
    : connection_(connection), inventory_(inventory), costing_(costing)
{
}

ReceiptStore::~ReceiptStore() = default;

std::int64_t ReceiptStore::nextDocNo(DocumentType type, std::int64_t locId)
{
    // Only looks the number up: the one finally stored reaches save through the callback's
    // argument and may differ if another document was saved in between.
    return database::nextNumber(connection_, {tablesOf(type).header, "DocNo", {{"LocID", db::Value(locId)}}});
}

Decimal ReceiptStore::withholdingPercent()
{
    db::Query setup(connection_, "SELECT WhTaxPer FROM ICSETUP");
    setup.exec();
    return setup.next() ? setup.decimal("WhTaxPer") : Decimal();
}

ReturnStockRules ReceiptStore::returnStockRules(const ReceiptHeader& h, std::int64_t docNo)
{
    // The two options are read now, the stock only when the function is called. The header is
    // captured by copy because the rules outlive this call, while the store is held by pointer and
    // must outlive them.
    return {{inventory_.errorOnEmptySerial(), inventory_.allowNegative()},
            [this, h, docNo](const QString& code, bool serial) {
                return costing_.itemStock(code, h.locId, h.docDate, docNo, serial);
            }};
}

std::optional<QString> ReceiptStore::lineStockRefusal(const ReceiptDocument& shown, const ReceiptLine& line,
                                                      std::size_t row)
{
    if (!shown.isReturn())
        return std::nullopt;
    std::vector<ReceiptLine> others = shown.lines;
    if (row < others.size())
        others.erase(others.begin() + std::ptrdiff_t(row));
    const ReceiptHeader& h = shown.header;
    // A return not yet saved has number 0, so the next number of the location stands in for the
    // one to leave out.
    return receipts::lineStockRefusal(line, others,
                                      returnStockRules(h, h.docNo != 0 ? h.docNo : nextDocNo(shown.type, h.locId)));
}

ReceiptSave ReceiptStore::save(const ReceiptDocument& document, const QString& user)
{
    // The checks run in this order and the first refusal ends the save, before the saving
    // connection is used.
    if (auto refusal = inputRefusal(connection_, document))
        return {std::nullopt, refusal};
    if (auto refusal = headerRefusal(connection_, inventory_, user, document))
        return {std::nullopt, refusal};
    const ReceiptHeader& h = document.header;
    // The totals are worked out once, here, on the screen's connection. The callback captures by
    // reference, which holds because saveDocument runs it while this function's locals are still
    // alive.
    const database::DocumentContent content{
        headerFields(document, document.totals(withholdingPercent())),
        [&](std::int64_t number) {
            // A return issues stock: checked as of the number taken, behind
            // the other saves issuing from the location.
            if (document.isReturn()) {
                // The number given is the return's own, so an edited return is left out of the
                // stock its new lines are checked against.
                const ReturnStockRules stock = returnStockRules(h, number);
                costing::checkIssueWithin(saving(), h.locId, costing::stockTakes(document.lines), stock.rules,
                                          stock.stockOf);
            }
            std::vector<db::Fields> rows;
            rows.reserve(document.lines.size());
            for (const ReceiptLine& line : document.lines) {
                if (!document.isReturn()) {
                    rows.push_back(lineFields(line));
                    continue;
                }
                // Receipts and openings keep the figures of their lines; a return's line is stored
                // with the cost found for its item at the return's date and location, as of this
                // number.
                const Decimal cost = costing_.cost(h.docDate, line.itemId, h.locId, number);
                rows.push_back(returnLineFields(line, cost));
            }
            return rows;
        },
        user, document.isOpening()};
    try {
        return {database::saveDocument(saving(), tablesOf(document.type), {{{"LocID", db::Value(h.locId)}}, h.docNo},
                                       content),
                std::nullopt};
    } catch (const costing::StockShortageFound& found) {
        // The shortage thrown in the callback has ended saveDocument by now. It becomes a refusal
        // carrying the row of the line found short; other exceptions pass on to the caller.
        return {std::nullopt, ReceiptRefusal{returnShortageMessage(document.lines, found.shortage),
                                             ReceiptRefusal::Icon::Critical, {}, false, found.shortage.row}};
    }
}

std::optional<LoadedReceipt> ReceiptStore::load(DocumentType type, std::int64_t docNo, std::int64_t locId,
                                                bool byDescription)
{
    const database::DocumentTables tables = tablesOf(type);
    // The order is that of the placeholders: number, location and, except for a return, the vendor
    // compared by kindCondition.
    std::vector<db::Value> values{db::Value(docNo), db::Value(locId)};
    if (type != DocumentType::Return)
        values.emplace_back(kNoVendor);
    db::Query header(connection_,
                     QString("SELECT * FROM %1 WHERE DocNo = ? AND LocID = ?%2").arg(tables.header, kindCondition(type)));
    header.exec(values);
    if (!header.next())
        return std::nullopt;
    LoadedReceipt loaded;
    ReceiptDocument& document = loaded.document;
    document.type = type;
    ReceiptHeader& h = document.header;
    h.docNo = header.integer("DocNo");
    h.locId = header.integer("LocID");
    h.docDate = header.date("DocDate");
    h.accountId = header.text("AccountID");
    h.subAccId = header.integer("SubAccID");
    h.narration = header.text("Narration");
    h.igpNo = header.text("IGPNo");
    h.billNo = header.text("BillNo");
    h.billDate = header.date("BillDate");
    h.freight = header.decimal("Freight");
    h.poDocNo = header.integer("PODocNo");
    h.recDocNo = header.integer("recDocNo");
    h.ordNo = header.integer("ordno");
    // The two flags are inferred from the stored amounts: an InclTax of 85 or a null turns the tax
    // calculation on, a stored 0 turns it off. Withholding follows the same rule.
    document.calcTax = header.isNull("InclTax") || !header.decimal("InclTax").isZero();
    document.calcWithholding = header.isNull("whtax") || !header.decimal("whtax").isZero();
    loaded.linkDetId = header.integer("LinkDetID");
    document.lines = loadLines(connection_, tables.lines, h.docNo, h.locId, byDescription);
    return loaded;
}

bool ReceiptStore::remove(DocumentType type, std::int64_t docNo, std::int64_t locId)
{
    return database::deleteDocument(saving(), tablesOf(type), {{{"LocID", db::Value(locId)}}, docNo});
}

std::optional<VendorAccount> ReceiptStore::vendorAccount(const QString& accountId)
{
    // An account of another SLType gives the same empty result as one that does not exist, so the
    // caller cannot tell the two apart.
    db::Query account(connection_, "SELECT AccountName, SubLedger FROM GLAMF WHERE AccountID = ? AND SLType IN (1, 3)");
    account.exec({accountId});
    if (!account.next())
        return std::nullopt;
    return VendorAccount{account.text("AccountName"), account.flag("SubLedger")};
}

std::optional<VendorEntry> ReceiptStore::vendorEntry(const QString& accountId, std::int64_t subAccId)
{
    db::Query entry(connection_, "SELECT SubAccName, RegNo FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?");
    entry.exec({accountId, db::Value(subAccId)});
    if (!entry.next())
        return std::nullopt;
    return VendorEntry{entry.text("SubAccName"), !entry.text("RegNo").trimmed().isEmpty()};
}

}  // namespace inventory::receipts

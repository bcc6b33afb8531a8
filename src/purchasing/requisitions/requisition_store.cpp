/*
 * Keeps requisitions in REQH and REQD. Reads for the screen are single queries on its connection,
 * while save and remove work inside a transaction on the saving connection. There both lock an
 * existing document, then ask REQSTAT whether it is still open, and only then write. A refusal
 * returns before the commit, so the caller gets either a finished change or a reason.
 */
#include "purchasing/requisitions/requisition_store.h"

#include "core/error.h"
#include "database/document_store.h"
#include "database/input_checks.h"
#include "database/line_unit_check.h"
#include "database/stock_in_hand.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"
#include "purchasing/requisitions/requisition_input_checks.h"

namespace purchasing::requisitions {

namespace {

using platform::MessageIcon;

const database::DocumentTables kRequisitionTables{"REQH", "REQD", "DocNo", {}, false, true};

// An edit writes Completed 0 as well. It does not reopen a requisition, because save has by then
// turned away one that is no longer open. A missing arrival date is written as an empty value.
db::Fields requisitionHeader(const RequisitionDocument& document)
{
    const RequisitionHeader& h = document.header;
    return {
        {"DocDate", h.docDate},
        {"arrivalDate", h.arrivalDate ? db::Value(*h.arrivalDate) : db::Value()},
        {"Narration", h.narration},
        {"TotalQty", document.totalRequired()},
        {"ReqNo", h.salesOrderNo},
        {"Completed", 0},
    };
}

RequisitionRefusal requisitionGone()
{
    return {"Document not found.", MessageIcon::Critical};
}

RequisitionRefusal requisitionCompleted()
{
    return {"The requisition has been completed: it can no longer be changed.", MessageIcon::Exclamation};
}


// Writes the lines under DetailIDs above every one in REQD, taken by the
// numbering helper so that two saves at once never share one.
void insertLines(db::Connection& on, const RequisitionDocument& document, std::int64_t docNo)
{
    // Not reached from save with an empty list: a document without lines has a total of zero and
    // is refused earlier.
    if (document.lines.empty())
        return;
    // The callback counts up from the number it is given: with 501 as the first, three lines take
    // 501, 502 and 503. Since load sorts by DetailID, this is also what keeps the lines in the
    // order they were entered.
    database::insertWithNextNumber(on, {"REQD", "DetailID", {}}, [&](std::int64_t first) {
        db::RowWriter writer(on, "REQD");
        std::int64_t detailId = first;
        for (const RequisitionLine& line : document.lines)
            writer.insert({{"DetailID", static_cast<long long>(detailId++)},
                           {"DocNo", static_cast<long long>(docNo)},
                           {"LocID", document.header.locId},
                           {"ItemID", line.itemId},
                           {"Unit", line.unit},
                           {"Conver", line.conversion},
                           {"Qty", line.qty},
                           {"SrNo", line.remarks},
                           {"QIH", line.qtyInHand},
                           {"QtyReq", line.qtyRequired}});
    });
}

}  // namespace

// The saving connection is built from connection_ by its initialiser in the class, so connection_
// has to stay declared before it.
RequisitionStore::RequisitionStore(db::Connection& connection) : connection_(connection) {}

RequisitionStore::~RequisitionStore() = default;

database::NumberScope RequisitionStore::numberScope(std::int32_t locId)
{
    const db::Fields location{{"LocID", locId}};
    // Numbers named by orders and transfers count too, so that a new requisition does not take the
    // number of a deleted one they still refer to. If REQH ends at 40 but an order names 42, the
    // next number lies above 42. Transfers are matched by the location they go to.
    return {"REQH", "DocNo", location, {}, 0, {{"POH", "ReqNo", location}, {"ICTRANH", "ReqNo", {{"ToLocID", locId}}}}};
}

std::int64_t RequisitionStore::nextDocNo(std::int32_t locId)
{
    return database::nextNumber(connection_, numberScope(locId));
}

std::optional<RequisitionDocument> RequisitionStore::load(std::int64_t docNo, std::int32_t locId)
{
    db::Query header(connection_, "SELECT * FROM REQH WHERE DocNo = ? AND LocID = ?");
    header.exec({db::Value(docNo), db::Value(locId)});
    if (!header.next())
        return std::nullopt;
    RequisitionDocument document;
    RequisitionHeader& h = document.header;
    h.docNo = header.integer("DocNo");
    h.locId = locId;
    h.docDate = header.date("DocDate");
    if (!header.isNull("arrivalDate"))
        h.arrivalDate = header.date("arrivalDate");
    h.narration = header.text("Narration");
    h.salesOrderNo = header.decimal("ReqNo");
    // Finishes the header's result before the second query starts on the same connection.
    header.readToEnd();
    // The description comes from ICITEM because REQD keeps only the item's code.
    db::Query lines(connection_, "SELECT d.*, i.Descp FROM REQD d JOIN ICITEM i ON i.ItemID = d.ItemID"
                                 " WHERE d.DocNo = ? AND d.LocID = ? ORDER BY d.DetailID");
    lines.exec({db::Value(docNo), db::Value(locId)});
    // The values are given by position and must follow the member order of RequisitionLine, where
    // the remarks stand before the stock in hand.
    while (lines.next())
        document.lines.push_back({lines.text("ItemID"), lines.text("Descp"), lines.text("Unit"),
                                  lines.decimal("Conver"), lines.decimal("Qty"), lines.text("SrNo"),
                                  lines.decimal("QIH"), lines.decimal("QtyReq")});
    return document;
}

// The connection is a parameter so that save and remove can ask inside their own transaction,
// while isPending asks on the screen's. A number not listed in REQSTAT counts 0 whatever the
// cause, so those two lock the document first to tell a missing one from a completed one.
bool RequisitionStore::pendingOn(db::Connection& on, std::int64_t docNo, std::int32_t locId)
{
    return db::scalarPrepared(on, "SELECT COUNT(*) FROM REQSTAT WHERE DocNo = ? AND LocID = ?",
                              {db::Value(docNo), db::Value(locId)})
               .toInt() > 0;
}

bool RequisitionStore::isPending(std::int64_t docNo, std::int32_t locId)
{
    return pendingOn(connection_, docNo, locId);
}

core::Decimal RequisitionStore::qtyInHand(const QString& itemId, std::int32_t locId)
{
    return database::stockInHand(connection_, itemId, locId);
}

std::optional<RequisitionStore::Item> RequisitionStore::item(const QString& itemId)
{
    db::Query found(connection_, "SELECT Descp, StockUnit FROM ICITEMV WHERE ItemID = ?");
    found.exec({itemId});
    if (!found.next())
        return std::nullopt;
    return Item{found.text("Descp"), found.text("StockUnit")};
}

std::optional<RequisitionRefusal> RequisitionStore::headerRefusal(const RequisitionDocument& document)
{
    // The total is of the required quantities at two decimals, so a document whose stock covers
    // each line is empty, and so is one that adds up to 0.004.
    if (document.totalRequired().isZero())
        return RequisitionRefusal{"Empty voucher can not be saved."};
    // The unit check reports by throwing; the error is turned into a refusal so that the caller
    // has one kind of answer to handle.
    try {
        database::refuseForeignUnitsOf(connection_, document.lines);
    } catch (const core::Error& error) {
        return RequisitionRefusal{error.description(), platform::MessageIcon::Critical};
    }
    return std::nullopt;
}

RequisitionSave RequisitionStore::save(const RequisitionDocument& document, const QString& user)
{
    // Both checks run on the screen's connection before the transaction opens, so a document
    // refused here holds no lock.
    if (auto refusal = headerRefusal(document))
        return {std::nullopt, refusal};
    if (auto refusal = database::refusalOf([&] { refuseBadRequisitionInput(connection_, document); }))
        return {std::nullopt, RequisitionRefusal{*refusal}};
    const RequisitionHeader& h = document.header;
    db::Connection& on = saving();
    db::Transaction transaction(on);
    // A new requisition has number 0 and no row to lock. For an edit the lock comes before the
    // question whether it is open, so that both the answer and the write concern the locked
    // document.
    if (h.docNo != 0) {
        if (!database::lockDocumentWithin(on, kRequisitionTables, {{{"LocID", h.locId}}, h.docNo}))
            return {std::nullopt, requisitionGone()};
        if (!pendingOn(on, h.docNo, h.locId))
            return {std::nullopt, requisitionCompleted()};
    }
    const database::NumberScope scope = numberScope(h.locId);
    // The shared helper is given no lines to write: insertLines adds them below, once the number
    // is known, under DetailIDs it draws itself.
    const database::DocumentContent content{requisitionHeader(document),
                                            [](std::int64_t) { return std::vector<db::Fields>{}; }, user};
    const std::optional<std::int64_t> number =
        database::saveDocumentWithin(on, kRequisitionTables, {scope.scope, h.docNo, scope.alsoCounted}, content);
    if (!number)
        return {std::nullopt, requisitionGone()};
    insertLines(on, document, *number);
    // Header and lines become visible together; a return or an error further up leaves neither
    // committed.
    transaction.commit();
    return {number, std::nullopt};
}

std::optional<RequisitionRefusal> RequisitionStore::remove(std::int64_t docNo, std::int32_t locId)
{
    db::Connection& on = saving();
    db::Transaction transaction(on);
    if (!database::lockDocumentWithin(on, kRequisitionTables, {{{"LocID", locId}}, docNo}))
        return requisitionGone();
    // Asked after the lock and in the same transaction as the delete, in the order save uses.
    if (!pendingOn(on, docNo, locId))
        return requisitionCompleted();
    database::deleteDocumentWithin(on, kRequisitionTables, {{{"LocID", locId}}, docNo});
    transaction.commit();
    return std::nullopt;
}

}  // namespace purchasing::requisitions

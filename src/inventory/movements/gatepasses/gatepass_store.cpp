/*
 * Keeps gate passes in ICNSGPH and ICNSGPD and their parties in ICNSGPP. A save first passes
 * inputRefusal(), then runs in one transaction that locks the stored header, tests its approval
 * and writes header and lines together. A removal takes the same lock and makes the same test.
 * Rule breaches found here come back as refusals for the screen to show, and a transaction is
 * committed only once its work is done. Loading takes no lock, so the approval it reports may be
 * out of date by the time of a save.
 */
#include "inventory/movements/gatepasses/gatepass_store.h"

#include "core/error.h"
#include "database/document_number.h"
#include "database/document_store.h"
#include "database/input_checks.h"
#include "inventory/movements/gatepasses/gatepass_input_checks.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace inventory::gatepasses {

namespace {

using platform::MessageIcon;

const database::DocumentTables kTables{"ICNSGPH", "ICNSGPD", "DocNo", {}, false};

// Both kinds share the tables, so a number names a pass only together with its TypeID.
database::DocumentKey keyOf(int typeId, std::int64_t docNo)
{
    return {{{"TypeID", typeId}}, docNo};
}

// Sign2 is left out, so the approval is not among the values a save supplies.
db::Fields headerFields(const GatePassHeader& h)
{
    // Only outward passes are returnable.
    const int returnable = h.typeId == QV_OUTWARD ? static_cast<int>(h.returnable) : 0;
    return {
        {"docdate", h.docDate},           {"partyid", db::Value(h.partyId)},
        {"gptype", returnable},           {"Narration", h.narration},
        {"gpdocno", db::Value(h.gpDocNo)}, {"DriverName", h.driverName},
        {"VehicleNo", h.vehicleNo},
    };
}

// The description is not stored with the line; loadLines() reads it from the item, so a renamed
// item shows its new text on old passes.
db::Fields lineFields(const GatePassLine& line)
{
    return {
        {"ItemID", line.itemId}, {"Unit", line.unit},      {"Conver", line.conversion}, {"Qty", line.qty},
        {"SrNo", line.serialNo}, {"EngNo", line.remarks},  {"Thans", line.thans},
    };
}

// Whether the pass is approved, read with its header locked; nothing when
// there is no such pass.
std::optional<bool> approvedWithin(db::Connection& connection, std::int64_t docNo, int typeId)
{
    // Call this inside a transaction: the lock lasts until that ends, which keeps another user
    // from approving the pass between this test and the write.
    db::Query header(connection,
                     "SELECT Sign2 FROM ICNSGPH WHERE TypeID = ? AND DocNo = ?" + connection.dialect().forUpdate());
    header.exec({typeId, db::Value(docNo)});
    if (!header.next())
        return std::nullopt;
    // A NULL Sign2 counts as not approved.
    const bool approved = !header.isNull("Sign2") && header.integer("Sign2") == 1;
    header.readToEnd();
    return approved;
}

}  // namespace

GatePassStore::GatePassStore(db::Connection& connection) : connection_(connection) {}

GatePassStore::~GatePassStore() = default;

std::int64_t GatePassStore::nextDocNo(int typeId)
{
    return database::nextNumber(connection_, {kTables.header, kTables.numberColumn, {{"TypeID", typeId}}});
}

// Returns the first problem found, with the tests on the document alone ahead of most of those
// that query the database.
std::optional<GatePassRefusal> GatePassStore::inputRefusal(const GatePassDocument& document)
{
    const GatePassHeader& h = document.header;
    if (h.partyId == 0)
        return GatePassRefusal{"Empty Party can not be allowed.", MessageIcon::Exclamation, {}, GatePassField::Party};
    // The sum is tested and not each line, so a pass without lines is refused, and so is one whose
    // quantities cancel out, such as 2 and -2.
    if (document.totalQty().isZero())
        return GatePassRefusal{"Empty voucher can not be saved."};
    if (auto refusal = database::refusalOf([&] { refuseBadGatePassInput(document); }))
        return GatePassRefusal{*refusal};
    if (!partyName(h.partyId))
        return GatePassRefusal{"Party code not found.", MessageIcon::Exclamation, {}, GatePassField::Party};
    // One query serves all the lines, run again with each item code. An unknown code gets the same
    // message as a blank one.
    db::Query item(connection_, "SELECT ItemID FROM ICITEM WHERE ItemID = ?");
    for (const GatePassLine& line : document.lines) {
        item.exec({line.itemId});
        const bool known = item.next();
        item.readToEnd();
        if (!known)
            return GatePassRefusal{"Item Code code can not be blank.", MessageIcon::Critical};
        if (line.unit.isEmpty())
            return GatePassRefusal{"Unit can not be blank.", MessageIcon::Critical};
    }
    return std::nullopt;
}

// There are three outcomes: a number when the pass was saved, a refusal when a rule stopped it,
// and neither when the pass to be changed does not exist.
GatePassSave GatePassStore::save(const GatePassDocument& document, const QString& user)
{
    if (auto refusal = inputRefusal(document))
        return {std::nullopt, refusal};
    const GatePassHeader& h = document.header;
    db::Connection& writing = saving();
    db::Transaction transaction(writing);
    // A new pass has number 0 and no header yet, so there is nothing to lock or to find approved.
    if (h.docNo != 0) {
        const std::optional<bool> approved = approvedWithin(writing, h.docNo, h.typeId);
        if (!approved)
            return {};
        if (*approved)
            return {std::nullopt, GatePassRefusal{"The gate pass is approved and can not be changed."}};
    }
    const database::DocumentContent content{headerFields(h),
                                            [&](std::int64_t) {
                                                std::vector<db::Fields> rows;
                                                for (const GatePassLine& line : document.lines)
                                                    rows.push_back(lineFields(line));
                                                return rows;
                                            },
                                            user};
    const auto number = database::saveDocumentWithin(writing, kTables, keyOf(h.typeId, h.docNo), content);
    if (number)
        transaction.commit();
    return {number, std::nullopt};
}

std::vector<GatePassLine> GatePassStore::loadLines(std::int64_t docNo, int typeId, LineOrder order)
{
    // detailid settles ties, so lines of the same item keep their saved order: items B, A, A saved
    // with ids 1, 2, 3 come back by item code as 2, 3, 1. The text goes into the statement
    // directly because a column name can not be a bound parameter, and it is one of these three
    // constants.
    const char* orderBy = order == LineOrder::ItemCode      ? "d.ItemID, d.detailid"
                          : order == LineOrder::Description ? "i.Descp, d.detailid"
                                                            : "d.detailid";
    db::Query rows(connection_, QString("SELECT d.ItemID, i.Descp, d.Unit, d.Conver, d.Qty, d.SrNo, d.EngNo, d.Thans"
                                        " FROM ICNSGPD d JOIN ICITEM i ON i.ItemID = d.ItemID"
                                        " WHERE d.TypeID = ? AND d.DocNo = ? ORDER BY %1")
                                    .arg(orderBy));
    rows.exec({typeId, db::Value(docNo)});
    std::vector<GatePassLine> lines;
    while (rows.next())
        lines.push_back({rows.text("ItemID"), rows.text("Descp"), rows.text("Unit"), rows.decimal("Conver"),
                         rows.decimal("Qty"), rows.text("SrNo"), rows.text("EngNo"), rows.decimal("Thans")});
    return lines;
}

std::optional<LoadedGatePass> GatePassStore::load(std::int64_t docNo, int typeId, LineOrder order)
{
    db::Query header(connection_, "SELECT * FROM ICNSGPH WHERE TypeID = ? AND DocNo = ?");
    header.exec({typeId, db::Value(docNo)});
    if (!header.next())
        return std::nullopt;
    LoadedGatePass loaded;
    GatePassHeader& h = loaded.document.header;
    h.docNo = header.integer("DocNo");
    h.typeId = typeId;
    h.docDate = header.date("docdate");
    h.partyId = header.integer("partyid");
    // Any value other than 1 is read as not returnable.
    h.returnable = header.integer("gptype") == 1 ? Returnable::Yes : Returnable::No;
    h.narration = header.text("Narration");
    h.gpDocNo = header.integer("gpdocno");
    h.driverName = header.text("DriverName");
    h.vehicleNo = header.text("VehicleNo");
    loaded.approved = !header.isNull("Sign2") && header.integer("Sign2") == 1;
    // The header is finished with before loadLines() and partyName() run their own queries on the
    // same connection.
    header.readToEnd();
    loaded.document.lines = loadLines(h.docNo, typeId, order);
    loaded.partyName = partyName(h.partyId).value_or(QString());
    return loaded;
}

std::optional<GatePassRefusal> GatePassStore::remove(std::int64_t docNo, int typeId)
{
    db::Connection& deleting = saving();
    db::Transaction transaction(deleting);
    // A pass that is not found counts as not approved and goes on to the delete.
    if (approvedWithin(deleting, docNo, typeId).value_or(false))
        return GatePassRefusal{"The gate pass is approved and can not be deleted."};
    database::deleteDocumentWithin(deleting, kTables, keyOf(typeId, docNo));
    transaction.commit();
    return std::nullopt;
}

std::int64_t GatePassStore::addParty(const QString& name)
{
    // The screen tests this too, but other callers such as the demo data come straight here. The
    // test trims the name, while the insert keeps its spaces and only turns it to upper case.
    if (name.trimmed().isEmpty())
        throw core::Error("Blank Party Name is Not Allowed, Try again");
    db::Connection& writing = saving();
    db::Transaction transaction(writing);
    db::RowWriter(writing, "ICNSGPP").insert({{"PartyName", name.toUpper()}});
    const std::int64_t id = db::scalar(writing, "SELECT MAX(PartyID) FROM ICNSGPP").toLongLong();
    transaction.commit();
    return id;
}

// Nothing means that there is no such party, which inputRefusal() refuses but load() accepts with
// an empty name.
std::optional<QString> GatePassStore::partyName(std::int64_t partyId)
{
    db::Query party(connection_, "SELECT PartyName FROM ICNSGPP WHERE PartyID = ?");
    party.exec({db::Value(partyId)});
    if (!party.next())
        return std::nullopt;
    return party.text("PartyName");
}

// Finds an outward pass only if it is marked returnable, then loads it in full in the saved order.
std::optional<LoadedGatePass> GatePassStore::returnable(std::int64_t docNo)
{
    db::Query header(connection_, "SELECT DocNo FROM ICNSGPH WHERE TypeID = ? AND DocNo = ? AND gptype = 1");
    header.exec({int(QV_OUTWARD), db::Value(docNo)});
    if (!header.next())
        return std::nullopt;
    header.readToEnd();
    auto outward = load(docNo, QV_OUTWARD);
    // Thans are not carried over to the inward pass. The test is needed because the pass may be
    // deleted between the two reads.
    if (outward)
        for (GatePassLine& line : outward->document.lines)
            line.thans = 0;
    return outward;
}

}  // namespace inventory::gatepasses

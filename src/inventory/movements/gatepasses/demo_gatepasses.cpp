/*
 * Seeds a company with a matching pair of gate passes, one outward and one inward, through
 * GatePassStore. The party is added first because its id goes into the header, and the outward
 * pass is saved first because the inward one refers to its number.
 */
#include "inventory/movements/gatepasses/demo_gatepasses.h"

#include "inventory/movements/gatepasses/gatepass_store.h"
#include "platform/db/query.h"

namespace inventory::gatepasses {

void addGatePassesDemo(db::Connection& company)
{
    if (db::scalar(company, "SELECT COUNT(*) FROM ICNSGPH").toInt() > 0)
        return;
    db::Query item(company, "SELECT ItemID, StockUnit FROM ICITEM ORDER BY ItemID");
    item.exec();
    if (!item.next())
        return;
    const GatePassLine line{item.text("ItemID"), {}, item.text("StockUnit"), 1, 1, {}, "For repair", {}};
    item.readToEnd();

    GatePassStore store(company);
    GatePassDocument out;
    out.header.typeId = QV_OUTWARD;
    out.header.docDate = QDate::currentDate();
    out.header.partyId = store.addParty("City Repair Works");
    out.header.returnable = Returnable::Yes;
    out.header.narration = "Sent for repair";
    out.header.driverName = "Aslam";
    out.header.vehicleNo = "LEA-1234";
    out.lines = {line};
    const auto sent = store.save(out, "ADMIN").number;

    // The copy keeps the party, driver, vehicle and line. It also keeps Returnable::Yes, which the
    // store writes as 0 for an inward pass.
    GatePassDocument back = out;
    back.header.typeId = QV_INWARD;
    // A save that gave no number leaves 0 here, which means no outward pass is named.
    back.header.gpDocNo = sent.value_or(0);
    back.header.narration = "Back from repair";
    store.save(back, "ADMIN");
}

}  // namespace inventory::gatepasses

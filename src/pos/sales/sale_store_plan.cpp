/*
 * Writes, deletes and checks the instalment plan of a hire sale, a header in PSINSTLH with its
 * instalments in PSINSTLD. The functions open no transaction, so the caller's keeps the two tables
 * in step. An edited plan is deleted and written anew, not updated row by row.
 */
#include "pos/sales/sale_store_plan.h"

#include "database/row_stamps.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "pos/sales/sale_document.h"

namespace pos {

bool salePlanExists(db::Connection& connection, int locId, std::int64_t docNo)
{
    // The query selects a constant, so a null can only mean that no row was found.
    return !db::scalar(connection, QStringLiteral("SELECT 1 FROM PSINSTLH WHERE LocID = ? AND DocNo = ?"),
                       {locId, static_cast<long long>(docNo)})
                .isNull();
}

void deleteSalePlan(db::Connection& connection, int locId, std::int64_t docNo)
{
    // One key serves both tables, though PSINSTLD calls the sale's number DocID and PSINSTLH calls
    // it DocNo.
    const std::vector<db::Value> key{locId, static_cast<long long>(docNo)};
    db::execute(connection, QStringLiteral("DELETE FROM PSINSTLD WHERE LocID = ? AND DocID = ?"), key);
    db::execute(connection, QStringLiteral("DELETE FROM PSINSTLH WHERE LocID = ? AND DocNo = ?"), key);
}

void writeSalePlan(db::Connection& connection, std::int64_t docNo, const SaleDocument& document,
                   core::Decimal serviceCharges, bool inactive)
{
    const int locId = document.choices.locId;
    // Inactive is 1 or empty, never 0, the same two values refreshPlanActivity sets.
    const db::Fields plan{
        {"LocID", locId},
        {"DocNo", static_cast<long long>(docNo)},
        {"BillAmt", document.totals.billAmount},
        {"HireAmt", document.installment.hireCharges},
        {"Advance", document.installment.advance},
        {"ServiceAmt", serviceCharges},
        {"InstNos", static_cast<long long>(document.plan.count.truncated())},
        {"InsType", document.plan.type},
        {"NearRound", document.plan.roundingStep},
        {"CustID", document.choices.customerId},
        {"TypeID", document.choices.typeId},
        {"Inactive", inactive ? db::Value(1) : db::Value()},
    };
    db::RowWriter(connection, "PSINSTLH").insert(database::stamped(connection, plan));
    // One statement is run again for each instalment. RecAmt starts at 0, so amounts recorded on a
    // replaced plan are not carried over.
    db::Query insert(connection, QStringLiteral("INSERT INTO PSINSTLD (LocID, DocID, InsNo, dueDate, prAmt, hcAmt,"
                                                " InsAmt, RecAmt) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"));
    for (const Installment& row : document.schedule)
        insert.exec({locId, static_cast<long long>(docNo), row.number,
                     row.dueDate.isValid() ? db::Value(row.dueDate) : db::Value(), row.principal, row.hireCharges,
                     row.amount});
}

// Works the state out from the stored returns instead of switching it, so it can be repeated
// without harm. If two returns name sale 5 and one is changed, the plan stays inactive; without
// any, the CASE has no ELSE and gives null. A sale without a plan updates no row.
void refreshPlanActivity(db::Connection& connection, int locId, std::int64_t soldDocNo)
{
    db::execute(connection,
                QStringLiteral("UPDATE PSINSTLH SET Inactive = CASE WHEN EXISTS (SELECT 1 FROM PSSALEH r"
                               " WHERE r.LocID = PSINSTLH.LocID AND r.RetDocNo = PSINSTLH.DocNo) THEN 1 END"
                               " WHERE LocID = ? AND DocNo = ?"),
                {locId, static_cast<long long>(soldDocNo)});
}

}  // namespace pos

/*
 * Reads all of a customer's instalments of one type at one location into memory, the earliest due
 * date first. Document and instalment numbers settle equal dates, and no match gives an empty
 * vector.
 */
#include "pos/receipts/instalment_reader.h"

#include "platform/db/query.h"

namespace pos {

std::vector<InstalmentRow> readInstalments(db::Connection& connection, std::int64_t customerLocation,
                                           const QString& typeId, std::int64_t customerId)
{
    db::Query rows(connection,
                   "SELECT DocNo, InsNo, DueDate, InsType, BillAmt, Advance, HireAmt, PrAmt, HCAmt, InsAmt, RecAmt,"
                   " RedDate, RecID FROM PSINSTLHV WHERE TypeID = ? AND CustID = ? AND LocID = ?"
                   " ORDER BY DueDate, DocNo, InsNo");
    // The values follow the placeholders, not the function's parameters: type, customer, location.
    // Swapping the two numeric ids would still run but select other rows.
    rows.exec({typeId, static_cast<long long>(customerId), static_cast<long long>(customerLocation)});
    std::vector<InstalmentRow> read;
    while (rows.next()) {
        // A new row for each pass keeps a RecID of the previous instalment from carrying over when
        // this one is null.
        InstalmentRow row;
        row.docNo = rows.integer("DocNo");
        row.insNo = int(rows.integer("InsNo"));
        row.dueDate = rows.date("DueDate");
        row.insType = int(rows.integer("InsType"));
        // Each column is paired with the member it fills, so a further amount needs a pair here
        // and its column in the SELECT.
        for (const auto& [column, amount] :
             {std::pair{"BillAmt", &InstalmentRow::billAmt}, {"Advance", &InstalmentRow::advance},
              {"HireAmt", &InstalmentRow::hireAmt}, {"PrAmt", &InstalmentRow::prAmt}, {"HCAmt", &InstalmentRow::hcAmt},
              {"InsAmt", &InstalmentRow::insAmt}, {"RecAmt", &InstalmentRow::recAmt}})
            row.*amount = rows.decimal(column);
        row.redDate = rows.date("RedDate");
        if (!rows.isNull("RecID"))
            row.recId = rows.integer("RecID");
        read.push_back(row);
    }
    return read;
}

}  // namespace pos

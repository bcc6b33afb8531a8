#include "database/debtor_balance.h"

#include "platform/db/query.h"

namespace database {

const char* const kCustomerReceipts =
    "PSPYRECH r LEFT JOIN PSINSTLH p ON COALESCE(r.DocNo, 0) > 0 AND p.LocID = r.LocID AND p.DocNo = r.DocNo"
    " WHERE r.CustLocID = ? AND r.TypeID = ? AND r.CustID = ? AND r.TotalAmt <> 0";

const char* const kReceiptCredit =
    "COALESCE(r.TotalAmt, 0) - COALESCE(r.SurchAmt, 0) - COALESCE(r.ServiceChrgs, 0) + COALESCE(r.Disc, 0)"
    " - COALESCE(p.ServiceAmt, 0)";

namespace {

// One row of the parts; each is read by its own index on the customer.
QString balanceSql()
{
    return QStringLiteral(
               "SELECT"
               " (SELECT SUM(totamt) FROM PSSALEH WHERE LocID = ? AND TypeID = ? AND CustID = ?) AS Sales,"
               " (SELECT SUM(HireAmt) FROM PSINSTLH WHERE LocID = ? AND TypeID = ? AND CustID = ?"
               " AND COALESCE(Inactive, 0) = 0) AS HireCharges,"
               " (SELECT SUM(%1) FROM %2) AS Received,"
               " (SELECT SUM(Amount1) FROM PSADJ WHERE LocID = ? AND TrTypeID1 = ? AND CustID1 = ?"
               " AND TransType IN (0, 1)) AS WrittenOff,"
               " (SELECT SUM(Amount1) FROM PSADJ WHERE LocID = ? AND TrTypeID1 = ? AND CustID1 = ?"
               " AND TransType = 2) AS TakenOver,"
               " (SELECT SUM(Amount1) FROM PSADJ WHERE LocID2 = ? AND TrTypeID2 = ? AND CustID2 = ?"
               " AND TransType = 2) AS HandedOver,"
               " (SELECT SUM(d.Amount) FROM PSCOLL c JOIN GLTRD d ON d.AccountID IN (c.AccountID, c.AccountIDR)"
               " WHERE c.LocID = ? AND c.TypeID = ? AND d.SubAccID = ?"
               " AND NOT EXISTS (SELECT 1 FROM PSSALEH s WHERE s.LinkDetID = d.DetID)"
               " AND NOT EXISTS (SELECT 1 FROM PSPYRECH l WHERE l.LinkDetID = d.DetID)"
               " AND NOT EXISTS (SELECT 1 FROM PSADJ a WHERE a.LinkDetID = d.DetID)) AS Unlinked")
        .arg(QString::fromLatin1(kReceiptCredit), QString::fromLatin1(kCustomerReceipts));
}

}  // namespace

DebtorBalances::DebtorBalances(db::Connection& connection) : parts_(connection, balanceSql()) {}

core::Decimal DebtorBalances::of(std::int64_t customerLocation, const QString& typeId, std::int64_t customerId)
{
    std::vector<db::Value> params;
    for (int part = 0; part < 7; ++part) {
        params.emplace_back(static_cast<long long>(customerLocation));
        params.emplace_back(typeId);
        params.emplace_back(static_cast<long long>(customerId));
    }
    parts_.exec(params);
    parts_.next();
    return parts_.decimal("Sales") + parts_.decimal("HireCharges") - parts_.decimal("Received") -
           parts_.decimal("WrittenOff") + parts_.decimal("TakenOver") - parts_.decimal("HandedOver") +
           parts_.decimal("Unlinked");
}

core::Decimal DebtorBalance(db::Connection& connection, std::int64_t customerLocation, const QString& typeId,
                            std::int64_t customerId)
{
    return DebtorBalances(connection).of(customerLocation, typeId, customerId);
}

}  // namespace database

#include "database/debtor_balance.h"

#include "platform/db/query.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>

namespace database {

// Only a sale's own receipt (DocNo > 0) has a plan; for the others the key
// is null, so no plan is sought at all.
const char* const kReceiptsWithPlans =
    "PSPYRECH r LEFT JOIN PSINSTLH p ON p.LocID = r.LocID AND p.DocNo = CASE WHEN r.DocNo > 0 THEN r.DocNo END";

const char* const kPostedReceipt = "r.TotalAmt <> 0";

const char* const kReceiptCredit =
    "COALESCE(r.TotalAmt, 0) - COALESCE(r.SurchAmt, 0) - COALESCE(r.ServiceChrgs, 0) + COALESCE(r.Disc, 0)"
    " - COALESCE(p.ServiceAmt, 0)";

namespace {

// One part of a balance: the rows it sums, where they name the customer's
// location, type and customer, and whether the sum adds to what he owes.
struct BalancePart {
    const char* name;
    const char* tables;
    const char* location;
    const char* type;
    const char* customer;
    const char* amount;
    const char* condition;
    bool owes;
    const char* date;  // the day the part reached the balance
};

const std::array<BalancePart, 6>& balanceParts()
{
    static const std::array<BalancePart, 6> parts{{
        {"Sales", "PSSALEH", "LocID", "TypeID", "CustID", "totamt", nullptr, true, "DocDate"},
        {"HireCharges", "PSINSTLH", "LocID", "TypeID", "CustID", "HireAmt", "COALESCE(Inactive, 0) = 0", true,
         "(SELECT s.DocDate FROM PSSALEH s WHERE s.LocID = PSINSTLH.LocID AND s.DocNo = PSINSTLH.DocNo)"},
        {"Received", kReceiptsWithPlans, "r.CustLocID", "r.TypeID", "r.CustID", kReceiptCredit, kPostedReceipt, false,
         "r.DocDate"},
        // Written off and discounted (0, 1), taken over from another (2): one
        // read of his side-1 adjustments.
        {"Adjusted", "PSADJ", "LocID", "TrTypeID1", "CustID1",
         "CASE WHEN TransType = 2 THEN Amount1 ELSE -Amount1 END", "TransType IN (0, 1, 2)", true, "DocDate"},
        {"HandedOver", "PSADJ", "LocID2", "TrTypeID2", "CustID2", "Amount1", "TransType = 2", false, "DocDate"},
        {"Unlinked", "PSCOLL c JOIN GLTRD d ON d.AccountID IN (c.AccountID, c.AccountIDR)", "c.LocID", "c.TypeID",
         "d.SubAccID", "d.Amount",
         "NOT EXISTS (SELECT 1 FROM PSSALEH s WHERE s.LinkDetID = d.DetID)"
         " AND NOT EXISTS (SELECT 1 FROM PSPYRECH l WHERE l.LinkDetID = d.DetID)"
         " AND NOT EXISTS (SELECT 1 FROM PSADJ a WHERE a.LinkDetID = d.DetID)",
         true, "(SELECT h.DocDate FROM GLTRH h WHERE h.DetID = d.DetID)"},
    }};
    return parts;
}

// A test of one of a part's columns, as "= ?" or "IS NOT NULL".
struct PartFilter {
    const char* BalancePart::*column;
    const char* test;
};

// " FROM <the part's tables> WHERE <each filter> AND <its own condition>".
QString partRows(const BalancePart& part, std::initializer_list<PartFilter> filters)
{
    QStringList terms;
    for (const PartFilter& filter : filters)
        terms << QString::fromLatin1(part.*filter.column) + QLatin1Char(' ') + QLatin1String(filter.test);
    if (part.condition)
        terms << QString::fromLatin1(part.condition);
    return QStringLiteral(" FROM %1 WHERE %2")
        .arg(QString::fromLatin1(part.tables), terms.join(QStringLiteral(" AND ")));
}

bool isReceipts(const BalancePart& part)
{
    return part.tables == kReceiptsWithPlans;
}

bool counted(const BalancePart& part, DebtorBalances::Receipts receipts)
{
    return receipts == DebtorBalances::Receipts::Included || !isReceipts(part);
}

// One row of the parts; each is read by its own index on the customer.
QString balanceSql(DebtorBalances::Receipts receipts)
{
    QStringList columns;
    for (const BalancePart& part : balanceParts())
        if (counted(part, receipts))
            columns << QStringLiteral("(SELECT SUM(%1)%2) AS %3")
                       .arg(QString::fromLatin1(part.amount),
                            partRows(part, {{&BalancePart::location, "= ?"},
                                            {&BalancePart::type, "= ?"},
                                            {&BalancePart::customer, "= ?"}}),
                            QString::fromLatin1(part.name));
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
}

// The parts of every customer of a location, summed per customer and type.
QString locationPartsSql()
{
    QStringList sums;
    for (const BalancePart& part : balanceParts())
        sums << QStringLiteral("SELECT %1 AS CustID, %2 AS TypeID, %3 AS Owes, SUM(%4) AS Amount%5 GROUP BY %1, %2")
                    .arg(QString::fromLatin1(part.customer), QString::fromLatin1(part.type),
                         QString::fromLatin1(part.owes ? "1" : "0"), QString::fromLatin1(part.amount),
                         partRows(part, {{&BalancePart::location, "= ?"},
                                         {&BalancePart::customer, "IS NOT NULL"},
                                         {&BalancePart::type, "IS NOT NULL"}}));
    return sums.join(QStringLiteral(" UNION ALL "));
}

// The balances of the customers of one location and type in a range, of
// the parts dated up to a day, in customer order: the parts' rows signed
// and summed in one pass.
QString typeBalancesSql()
{
    QStringList rows;
    for (const BalancePart& part : balanceParts())
        rows << QStringLiteral("SELECT %1 AS CustID, %2(%3) AS Amount%4")
                    .arg(QString::fromLatin1(part.customer), QString::fromLatin1(part.owes ? "" : "-"),
                         QString::fromLatin1(part.amount),
                         partRows(part, {{&BalancePart::location, "= ?"},
                                         {&BalancePart::type, "= ?"},
                                         {&BalancePart::customer, "BETWEEN ? AND ?"},
                                         {&BalancePart::date, "<= ?"}}));
    return QStringLiteral("SELECT CustID, SUM(Amount) AS Balance FROM (%1) parts GROUP BY CustID ORDER BY CustID")
        .arg(rows.join(QStringLiteral(" UNION ALL ")));
}

}  // namespace

DebtorBalances::DebtorBalances(db::Connection& connection, Receipts receipts)
    : receipts_(receipts), parts_(connection, balanceSql(receipts))
{
}

core::Decimal DebtorBalances::of(std::int64_t customerLocation, const QString& typeId, std::int64_t customerId)
{
    std::vector<db::Value> params;
    for (const BalancePart& part : balanceParts())
        if (counted(part, receipts_)) {
            params.emplace_back(static_cast<long long>(customerLocation));
            params.emplace_back(typeId);
            params.emplace_back(static_cast<long long>(customerId));
        }
    parts_.exec(params);
    parts_.next();
    core::Decimal balance;
    int column = 0;
    for (const BalancePart& part : balanceParts())
        if (counted(part, receipts_)) {
            const core::Decimal sum = parts_.decimal(column++);
            balance += part.owes ? sum : -sum;
        }
    return balance;
}

core::Decimal DebtorBalance(db::Connection& connection, std::int64_t customerLocation, const QString& typeId,
                            std::int64_t customerId)
{
    return DebtorBalances(connection).of(customerLocation, typeId, customerId);
}

LocationBalanceParts::LocationBalanceParts(db::Connection& connection) : parts_(connection, locationPartsSql()) {}

void LocationBalanceParts::exec(std::int64_t customerLocation)
{
    parts_.exec(std::vector<db::Value>(balanceParts().size(), db::Value(static_cast<long long>(customerLocation))));
}

bool LocationBalanceParts::next()
{
    return parts_.next();
}

std::int64_t LocationBalanceParts::customerId() const
{
    return parts_.integer(QStringLiteral("CustID"));
}

QString LocationBalanceParts::typeId() const
{
    return parts_.text(QStringLiteral("TypeID"));
}

core::Decimal LocationBalanceParts::amount() const
{
    const core::Decimal sum = parts_.decimal(QStringLiteral("Amount"));
    return parts_.integer(QStringLiteral("Owes")) ? sum : -sum;
}

std::vector<CustomerBalanceRow> sp_CustomerBalances(db::Connection& connection, const CustomerBalanceRange& range)
{
    // Both statements are kept on the connection and read by position: a
    // print lists thousands of customers.
    db::Query& names = connection.prepared(
        QStringLiteral("SELECT f.SubAccID, f.SubAccName FROM PSCOLL c JOIN GLAMFSL f"
                       " ON f.AccountID IN (c.AccountID, c.AccountIDR)"
                       " WHERE c.LocID = ? AND c.TypeID = ? AND f.SubAccID BETWEEN ? AND ?"
                       " ORDER BY f.SubAccID"));
    const std::vector<db::Value> customerRange{static_cast<long long>(range.locationId), range.typeId,
                                              static_cast<long long>(range.fromCustomer),
                                              static_cast<long long>(range.toCustomer)};
    names.exec(customerRange);
    std::vector<CustomerBalanceRow> named;
    while (names.next()) {
        const std::int64_t id = names.integer(0);
        // A customer under both accounts is listed once.
        if (named.empty() || named.back().customerId != id)
            named.push_back({id, names.text(1), {}});
    }
    std::vector<db::Value> params;
    params.reserve(balanceParts().size() * (customerRange.size() + 1));
    for (std::size_t part = 0; part < balanceParts().size(); ++part) {
        params.insert(params.end(), customerRange.begin(), customerRange.end());
        params.emplace_back(range.asOf);
    }
    static const QString balancesSql = typeBalancesSql();
    db::Query& balances = connection.prepared(balancesSql);
    balances.exec(params);
    // Both in customer order: merged as the balances come.
    std::vector<CustomerBalanceRow> rows;
    rows.reserve(named.size());
    auto name = named.begin();
    while (balances.next()) {
        const std::int64_t id = balances.integer(0);
        for (; name != named.end() && name->customerId < id; ++name)
            rows.push_back(std::move(*name));
        if (name != named.end() && name->customerId == id)
            rows.push_back(std::move(*name++));
        else
            rows.push_back({id, {}, {}});
        rows.back().balance = balances.decimal(1);
    }
    std::move(name, named.end(), std::back_inserter(rows));
    return rows;
}

}  // namespace database

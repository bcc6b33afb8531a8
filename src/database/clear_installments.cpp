#include "database/clear_installments.h"

#include "core/decimal.h"
#include "database/debtor_balance.h"
#include "platform/db/query.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace database {

namespace {

struct Receipt {
    std::int64_t recId = 0;
    QDate date;
    core::Decimal reached;  // his receipts' money up to and including this one
};

struct Instalment {
    std::int64_t planNo = 0;
    std::int64_t insNo = 0;
    core::Decimal amount;
    std::optional<core::Decimal> received;  // NULL is written once as 0
    std::optional<std::int64_t> recId;
    QDate redDate;
};

// What the customer's active plans of each type carry, the type as stored.
std::map<QString, core::Decimal> carriedByType(db::Connection& connection, std::int64_t location,
                                                std::int64_t customerId)
{
    std::map<QString, core::Decimal> carried;
    db::Query plans(connection,
                    "SELECT TypeID, BillAmt, Advance, HireAmt FROM PSINSTLH"
                    " WHERE LocID = ? AND CustID = ? AND COALESCE(Inactive, 0) = 0");
    plans.exec({static_cast<long long>(location), static_cast<long long>(customerId)});
    while (plans.next())
        carried[plans.text("TypeID").toUpper()] +=
            plans.decimal("BillAmt") - plans.decimal("Advance") + plans.decimal("HireAmt");
    return carried;
}

std::vector<Receipt> receiptsInOrder(db::Connection& connection, std::int64_t location, const QString& typeId,
                                     std::int64_t customerId)
{
    std::vector<Receipt> receipts;
    db::Query rows(connection, QStringLiteral("SELECT r.RecID, r.DocDate, %1 AS Credit FROM %2 ORDER BY r.DocDate, r.RecID")
                                   .arg(QString::fromLatin1(kReceiptCredit), QString::fromLatin1(kCustomerReceipts)));
    rows.exec({static_cast<long long>(location), typeId, static_cast<long long>(customerId)});
    core::Decimal reached;
    while (rows.next()) {
        reached += rows.decimal("Credit");
        receipts.push_back({rows.integer("RecID"), rows.date("DocDate"), reached});
    }
    return receipts;
}

std::vector<Instalment> instalmentsInOrder(db::Connection& connection, std::int64_t location, const QString& typeId,
                                           std::int64_t customerId)
{
    std::vector<Instalment> instalments;
    db::Query rows(connection,
                   "SELECT d.DocID, d.InsNo, d.InsAmt, d.RecAmt, d.RecID, d.RedDate FROM PSINSTLH h"
                   " JOIN PSINSTLD d ON d.LocID = h.LocID AND d.DocID = h.DocNo"
                   " WHERE h.LocID = ? AND h.CustID = ? AND h.TypeID = ? AND COALESCE(h.Inactive, 0) = 0"
                   " ORDER BY d.dueDate, d.DocID, d.InsNo");
    rows.exec({static_cast<long long>(location), static_cast<long long>(customerId), typeId});
    while (rows.next()) {
        Instalment row{rows.integer("DocID"), rows.integer("InsNo"), rows.decimal("InsAmt"), std::nullopt,
                       std::nullopt, rows.date("RedDate")};
        if (!rows.isNull("RecAmt"))
            row.received = rows.decimal("RecAmt");
        if (!rows.isNull("RecID"))
            row.recId = rows.integer("RecID");
        instalments.push_back(row);
    }
    return instalments;
}

// The latest receipt whose money lies in (from, to] of his receipts' money.
const Receipt* latestReaching(const std::vector<Receipt>& receipts, core::Decimal from, core::Decimal to)
{
    const Receipt* latest = nullptr;
    core::Decimal before;
    for (const Receipt& receipt : receipts) {
        if (before >= to)
            break;
        if (receipt.reached > from)
            latest = &receipt;
        before = receipt.reached;
    }
    return latest;
}

void spreadType(db::Connection& connection, std::int64_t location, const QString& typeId, std::int64_t customerId,
                core::Decimal carried)
{
    std::vector<Instalment> instalments = instalmentsInOrder(connection, location, typeId, customerId);
    if (instalments.empty())
        return;
    const core::Decimal paid = std::max(core::Decimal(), carried - DebtorBalance(connection, location, typeId, customerId));
    const std::vector<Receipt> receipts = receiptsInOrder(connection, location, typeId, customerId);
    const core::Decimal allReceived = receipts.empty() ? core::Decimal() : receipts.back().reached;
    // Receipts pay first what the plans do not carry.
    core::Decimal position = std::max(core::Decimal(), allReceived - paid);
    core::Decimal left = paid;

    db::Query write(connection, "UPDATE PSINSTLD SET RecAmt = ?, RecID = ?, RedDate = ? WHERE LocID = ? AND DocID = ? AND InsNo = ?");
    for (std::size_t i = 0; i < instalments.size(); ++i) {
        const Instalment& stored = instalments[i];
        const bool last = i + 1 == instalments.size();
        const core::Decimal share = last ? left : std::clamp(stored.amount, core::Decimal(), left);
        left -= share;
        const Receipt* receipt = share > core::Decimal() ? latestReaching(receipts, position, position + share) : nullptr;
        position += share;

        const std::optional<std::int64_t> recId = receipt ? std::optional(receipt->recId) : std::nullopt;
        const QDate redDate = receipt ? receipt->date : QDate();
        if (share == stored.received && recId == stored.recId && redDate == stored.redDate)
            continue;
        write.exec({share, recId ? db::Value(static_cast<long long>(*recId)) : db::Value(),
                    redDate.isValid() ? db::Value(redDate) : db::Value(), static_cast<long long>(location),
                    static_cast<long long>(stored.planNo), static_cast<long long>(stored.insNo)});
    }
}

}  // namespace

void ClearInstallments(db::Connection& connection, std::int64_t location, std::int64_t customerId)
{
    for (const auto& [typeId, carried] : carriedByType(connection, location, customerId))
        spreadType(connection, location, typeId, customerId, carried);
}

}  // namespace database

#include "database/clear_installments.h"

#include "core/decimal.h"

#include <algorithm>
#include <map>

namespace database {

struct InstallmentClearer::Receipt {
    std::int64_t recId = 0;
    QDate date;
    core::Decimal reached;  // his receipts' money up to and including this one
};

struct InstallmentClearer::Instalment {
    std::int64_t planNo = 0;
    std::int64_t insNo = 0;
    core::Decimal amount;
    std::optional<core::Decimal> received;  // NULL is written once as 0
    std::optional<std::int64_t> recId;
    QDate redDate;
};

namespace {

// The latest receipt whose money lies in (from, to] of his receipts' money.
template <typename Receipt>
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

}  // namespace

InstallmentClearer::InstallmentClearer(db::Connection& connection)
    : balances_(connection),
      plans_(connection,
             "SELECT TypeID, BillAmt, Advance, HireAmt FROM PSINSTLH"
             " WHERE LocID = ? AND CustID = ? AND COALESCE(Inactive, 0) = 0"),
      receipts_(connection, QStringLiteral("SELECT r.RecID, r.DocDate, %1 AS Credit FROM %2 ORDER BY r.DocDate, r.RecID")
                                .arg(QString::fromLatin1(kReceiptCredit), QString::fromLatin1(kCustomerReceipts))),
      // CROSS JOIN keeps the plans first on SQLite, which would otherwise
      // walk every instalment of the location.
      instalments_(connection,
                   "SELECT d.DocID, d.InsNo, d.InsAmt, d.RecAmt, d.RecID, d.RedDate FROM PSINSTLH h"
                   " CROSS JOIN PSINSTLD d WHERE d.LocID = h.LocID AND d.DocID = h.DocNo"
                   " AND h.LocID = ? AND h.CustID = ? AND h.TypeID = ? AND COALESCE(h.Inactive, 0) = 0"
                   " ORDER BY d.dueDate, d.DocID, d.InsNo"),
      write_(connection,
             "UPDATE PSINSTLD SET RecAmt = ?, RecID = ?, RedDate = ? WHERE LocID = ? AND DocID = ? AND InsNo = ?")
{
}

void InstallmentClearer::clear(std::int64_t location, std::int64_t customerId)
{
    // What his active plans of each type carry.
    std::map<QString, core::Decimal> carried;
    plans_.exec({static_cast<long long>(location), static_cast<long long>(customerId)});
    while (plans_.next())
        carried[plans_.text("TypeID").toUpper()] +=
            plans_.decimal("BillAmt") - plans_.decimal("Advance") + plans_.decimal("HireAmt");
    for (const auto& [typeId, amount] : carried)
        spreadType(location, typeId, customerId, amount);
}

std::vector<InstallmentClearer::Receipt> InstallmentClearer::receiptsInOrder(std::int64_t location,
                                                                             const QString& typeId,
                                                                             std::int64_t customerId)
{
    std::vector<Receipt> receipts;
    receipts_.exec({static_cast<long long>(location), typeId, static_cast<long long>(customerId)});
    core::Decimal reached;
    while (receipts_.next()) {
        reached += receipts_.decimal("Credit");
        receipts.push_back({receipts_.integer("RecID"), receipts_.date("DocDate"), reached});
    }
    return receipts;
}

std::vector<InstallmentClearer::Instalment> InstallmentClearer::instalmentsInOrder(std::int64_t location,
                                                                                   const QString& typeId,
                                                                                   std::int64_t customerId)
{
    std::vector<Instalment> instalments;
    instalments_.exec({static_cast<long long>(location), static_cast<long long>(customerId), typeId});
    while (instalments_.next()) {
        Instalment row{instalments_.integer("DocID"), instalments_.integer("InsNo"), instalments_.decimal("InsAmt"),
                       std::nullopt, std::nullopt, instalments_.date("RedDate")};
        if (!instalments_.isNull("RecAmt"))
            row.received = instalments_.decimal("RecAmt");
        if (!instalments_.isNull("RecID"))
            row.recId = instalments_.integer("RecID");
        instalments.push_back(row);
    }
    return instalments;
}

void InstallmentClearer::spreadType(std::int64_t location, const QString& typeId, std::int64_t customerId,
                                    core::Decimal carried)
{
    const std::vector<Instalment> instalments = instalmentsInOrder(location, typeId, customerId);
    if (instalments.empty())
        return;
    const core::Decimal paid = std::max(core::Decimal(), carried - balances_.of(location, typeId, customerId));
    const std::vector<Receipt> receipts = receiptsInOrder(location, typeId, customerId);
    const core::Decimal allReceived = receipts.empty() ? core::Decimal() : receipts.back().reached;
    // Receipts pay first what the plans do not carry.
    core::Decimal position = std::max(core::Decimal(), allReceived - paid);
    core::Decimal left = paid;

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
        write_.exec({share, recId ? db::Value(static_cast<long long>(*recId)) : db::Value(),
                     redDate.isValid() ? db::Value(redDate) : db::Value(), static_cast<long long>(location),
                     static_cast<long long>(stored.planNo), static_cast<long long>(stored.insNo)});
    }
}

void ClearInstallments(db::Connection& connection, std::int64_t location, std::int64_t customerId)
{
    InstallmentClearer(connection).clear(location, customerId);
}

}  // namespace database

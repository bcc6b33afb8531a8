#include "database/clear_installments.h"

#include "database/instalment_reads.h"

#include <map>

namespace database {

InstallmentClearer::InstallmentClearer(db::Connection& connection)
    : balances_(connection),
      plans_(connection,
             "SELECT TypeID, BillAmt, Advance, HireAmt FROM PSINSTLH"
             " WHERE LocID = ? AND CustID = ? AND COALESCE(Inactive, 0) = 0"),
      receipts_(connection,
                receiptsSql(QStringLiteral("r.CustLocID = ? AND r.TypeID = ? AND r.CustID = ?"), QString())),
      instalments_(connection,
                   instalmentsSql(QStringLiteral("h.LocID = ? AND h.CustID = ? AND h.TypeID = ?"), QString())),
      writes_(connection)
{
}

void InstallmentClearer::clear(std::int64_t location, std::int64_t customerId)
{
    // What his active plans of each type carry.
    std::map<QString, core::Decimal> carried;
    plans_.exec({static_cast<long long>(location), static_cast<long long>(customerId)});
    while (plans_.next())
        carried[plans_.text("TypeID").toUpper()] += planCarries(plans_);
    for (const auto& [typeId, amount] : carried)
        spreadType(location, typeId, customerId, amount);
    writes_.flush();
}

std::vector<SpreadReceipt> InstallmentClearer::receiptsInOrder(std::int64_t location, const QString& typeId,
                                                               std::int64_t customerId)
{
    std::vector<SpreadReceipt> receipts;
    receipts_.exec({static_cast<long long>(location), typeId, static_cast<long long>(customerId)});
    while (receipts_.next())
        receipts.push_back(spreadReceipt(receipts_));
    return receipts;
}

std::vector<StoredInstalment> InstallmentClearer::instalmentsInOrder(std::int64_t location, const QString& typeId,
                                                                     std::int64_t customerId)
{
    std::vector<StoredInstalment> instalments;
    instalments_.exec({static_cast<long long>(location), static_cast<long long>(customerId), typeId});
    while (instalments_.next())
        instalments.push_back(storedInstalment(instalments_, location));
    return instalments;
}

void InstallmentClearer::spreadType(std::int64_t location, const QString& typeId, std::int64_t customerId,
                                    core::Decimal carried)
{
    const std::vector<StoredInstalment> instalments = instalmentsInOrder(location, typeId, customerId);
    if (instalments.empty())
        return;
    const core::Decimal balance = balances_.of(location, typeId, customerId);
    writes_.add(spreadPayments(instalments, receiptsInOrder(location, typeId, customerId), carried, balance));
}

void ClearInstallments(db::Connection& connection, std::int64_t location, std::int64_t customerId)
{
    InstallmentClearer(connection).clear(location, customerId);
}

}  // namespace database

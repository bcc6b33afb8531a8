#include "database/clear_installments.h"

#include "database/instalment_reads.h"

#include <algorithm>

namespace database {

namespace {

// His running plans, each with its instalments (a plan without any as one
// row of nulls), type after type; the instalments in the spread's order and
// from the third column on as instalmentsSql gives them.
const char* const kPlansWithInstalments =
    "SELECT h.CustID, h.TypeID, d.DocID, d.InsNo, d.InsAmt, d.RecAmt, d.RecID, d.RedDate,"
    " h.DocNo, h.BillAmt, h.Advance, h.HireAmt"
    " FROM PSINSTLH h LEFT JOIN PSINSTLD d ON d.LocID = h.LocID AND d.DocID = h.DocNo"
    " WHERE h.LocID = ? AND h.CustID = ? AND h.TypeID IS NOT NULL AND COALESCE(h.Inactive, 0) = 0"
    " ORDER BY h.TypeID, d.dueDate, d.DocID, d.InsNo";

enum PlanColumn { TypeID = 1, DocID = 2, DocNo = 8 };

}  // namespace

InstallmentClearer::InstallmentClearer(db::Connection& connection)
    : balances_(connection, DebtorBalances::Receipts::LeftOut),
      plans_(connection, kPlansWithInstalments),
      receipts_(connection,
                receiptsSql(QStringLiteral("r.CustLocID = ? AND r.TypeID = ? AND r.CustID = ?"), QString())),
      writes_(connection)
{
}

void InstallmentClearer::clear(std::int64_t location, std::int64_t customerId)
{
    // What his active plans of each type carry, and their instalments,
    // read whole before the spreads read more (a PostgreSQL connection reads
    // one result at a time).
    struct TypeSpread {
        QString typeId;
        core::Decimal carried;
        std::vector<std::int64_t> plans;
        std::vector<StoredInstalment> instalments;
    };
    std::vector<TypeSpread> types;
    plans_.exec({static_cast<long long>(location), static_cast<long long>(customerId)});
    while (plans_.next()) {
        const QString typeId = plans_.text(TypeID);
        if (types.empty() || typeId.compare(types.back().typeId, Qt::CaseInsensitive) != 0)
            types.push_back({typeId.toUpper(), {}, {}, {}});
        TypeSpread& type = types.back();
        const std::int64_t planNo = plans_.integer(DocNo);
        if (std::find(type.plans.begin(), type.plans.end(), planNo) == type.plans.end()) {
            type.plans.push_back(planNo);
            type.carried += planCarries(plans_);
        }
        if (!plans_.isNull(DocID))
            type.instalments.push_back(storedInstalment(plans_, location));
    }
    for (const TypeSpread& type : types)
        spreadType(location, type.typeId, customerId, type.carried, type.instalments);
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

void InstallmentClearer::spreadType(std::int64_t location, const QString& typeId, std::int64_t customerId,
                                    core::Decimal carried, const std::vector<StoredInstalment>& instalments)
{
    if (instalments.empty())
        return;
    const std::vector<SpreadReceipt> receipts = receiptsInOrder(location, typeId, customerId);
    // His balance's receipts are the ones read for the spread.
    core::Decimal balance = balances_.of(location, typeId, customerId);
    for (const SpreadReceipt& receipt : receipts)
        balance -= receipt.credit;
    writes_.add(spreadPayments(instalments, receipts, carried, balance));
}

void ClearInstallments(db::Connection& connection, std::int64_t location, std::int64_t customerId)
{
    InstallmentClearer(connection).clear(location, customerId);
}

}  // namespace database

#include "database/sales_detail_tax.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QStringList>

#include <algorithm>

namespace database {

namespace {

constexpr int kSaleTaxSlots = 5;

bool isPostedTaxAccount(const QString& account)
{
    return !account.trimmed().isEmpty();
}

}  // namespace

std::vector<SalesDetailTax> sp_GetSalesDetailTax(db::Connection& connection, std::int64_t locId,
                                                 std::int64_t docNo)
{
    // Kept on the connection: posting reads it for every sale.
    db::Query& lines = connection.prepared(QStringLiteral("SELECT taxacc1, taxacc2, taxacc3, taxacc4, taxacc5,"
                                                          " taxamt1, taxamt2, taxamt3, taxamt4, taxamt5"
                                                          " FROM PSSALED WHERE LocID = ? AND DocNo = ? ORDER BY DetID"));
    lines.exec({static_cast<long long>(locId), static_cast<long long>(docNo)});
    std::vector<SalesDetailTax> taxes;
    while (lines.next()) {
        for (int slot = 1; slot <= kSaleTaxSlots; ++slot) {
            // By position: slot n's account is column n - 1, its amount n + 4.
            const QString account = lines.text(slot - 1);
            if (!isPostedTaxAccount(account))
                continue;
            const core::Decimal amount = lines.decimal(slot + kSaleTaxSlots - 1);
            auto same = std::find_if(taxes.begin(), taxes.end(),
                                     [&](const SalesDetailTax& tax) { return tax.payableAcc == account; });
            if (same == taxes.end())
                taxes.push_back({account, amount});
            else
                same->taxAmt += amount;
        }
    }
    return taxes;
}

QString salesDetailTaxSumsSelect()
{
    QStringList taxSlots;
    for (int slot = 1; slot <= kSaleTaxSlots; ++slot)
        taxSlots << QStringLiteral("(%1, d.taxacc%1, d.taxamt%1)").arg(slot);
    // Grouped as text: the column's own type compares without case, the
    // procedure's accounts with it.
    return QStringLiteral("SELECT CAST(t.Account AS TEXT), SUM(t.Amount), MIN(d.DetID * 10 + t.Slot)"
                          " FROM PSSALED d CROSS JOIN LATERAL (VALUES %1) t(Slot, Account, Amount)"
                          " WHERE d.LocID = ? AND d.DocNo = ? AND t.Account IS NOT NULL GROUP BY CAST(t.Account AS TEXT)")
        .arg(taxSlots.join(QStringLiteral(", ")));
}

std::vector<SalesDetailTax> postedSalesDetailTax(std::vector<SalesDetailTax> sums)
{
    std::erase_if(sums, [](const SalesDetailTax& tax) { return !isPostedTaxAccount(tax.payableAcc); });
    return sums;
}

}  // namespace database

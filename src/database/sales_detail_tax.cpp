#include "database/sales_detail_tax.h"

#include "platform/db/query.h"

#include <algorithm>

namespace database {

std::vector<SalesDetailTax> sp_GetSalesDetailTax(db::Connection& connection, std::int64_t locId,
                                                 std::int64_t docNo)
{
    constexpr int kTaxSlots = 5;
    db::Query lines(connection,
                    "SELECT taxacc1, taxacc2, taxacc3, taxacc4, taxacc5,"
                    " taxamt1, taxamt2, taxamt3, taxamt4, taxamt5"
                    " FROM PSSALED WHERE LocID = ? AND DocNo = ? ORDER BY DetID");
    lines.exec({static_cast<long long>(locId), static_cast<long long>(docNo)});
    std::vector<SalesDetailTax> taxes;
    while (lines.next()) {
        for (int slot = 1; slot <= kTaxSlots; ++slot) {
            const QString account = lines.text(QStringLiteral("taxacc%1").arg(slot));
            if (account.trimmed().isEmpty())
                continue;
            const core::Decimal amount = lines.decimal(QStringLiteral("taxamt%1").arg(slot));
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

}  // namespace database

#include "database/sales_detail_tax.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <algorithm>

namespace database {

std::vector<SalesDetailTax> sp_GetSalesDetailTax(db::Connection& connection, std::int64_t locId,
                                                 std::int64_t docNo)
{
    constexpr int kTaxSlots = 5;
    // Kept on the connection: posting reads it for every sale.
    db::Query& lines = connection.prepared(QStringLiteral("SELECT taxacc1, taxacc2, taxacc3, taxacc4, taxacc5,"
                                                          " taxamt1, taxamt2, taxamt3, taxamt4, taxamt5"
                                                          " FROM PSSALED WHERE LocID = ? AND DocNo = ? ORDER BY DetID"));
    lines.exec({static_cast<long long>(locId), static_cast<long long>(docNo)});
    std::vector<SalesDetailTax> taxes;
    while (lines.next()) {
        for (int slot = 1; slot <= kTaxSlots; ++slot) {
            // By position: slot n's account is column n - 1, its amount n + 4.
            const QString account = lines.text(slot - 1);
            if (account.trimmed().isEmpty())
                continue;
            const core::Decimal amount = lines.decimal(slot + kTaxSlots - 1);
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

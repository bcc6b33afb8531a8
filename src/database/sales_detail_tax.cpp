#include "database/sales_detail_tax.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <algorithm>

namespace database {

namespace {

constexpr int kSaleTaxSlots = 5;

}  // namespace

QString salesDetailTaxLinesSelect()
{
    return QStringLiteral("SELECT DetID, taxacc1, taxacc2, taxacc3, taxacc4, taxacc5,"
                          " taxamt1, taxamt2, taxamt3, taxamt4, taxamt5 FROM PSSALED WHERE LocID = ? AND DocNo = ?");
}

void addSalesDetailTaxLine(const db::Query& line, int first, std::vector<SalesDetailTax>& taxes)
{
    for (int slot = 1; slot <= kSaleTaxSlots; ++slot) {
        // By position: slot n's account is n columns after DetID, its amount n + 5.
        const QString account = line.text(first + slot);
        if (account.trimmed().isEmpty())
            continue;
        const core::Decimal amount = line.decimal(first + slot + kSaleTaxSlots);
        auto same = std::find_if(taxes.begin(), taxes.end(),
                                 [&](const SalesDetailTax& tax) { return tax.payableAcc == account; });
        if (same == taxes.end())
            taxes.push_back({account, amount});
        else
            same->taxAmt += amount;
    }
}

std::vector<SalesDetailTax> sp_GetSalesDetailTax(db::Connection& connection, std::int64_t locId,
                                                 std::int64_t docNo)
{
    // Kept on the connection: posting reads it for every sale.
    db::Query& lines = connection.prepared(salesDetailTaxLinesSelect() + QStringLiteral(" ORDER BY DetID"));
    lines.exec({static_cast<long long>(locId), static_cast<long long>(docNo)});
    std::vector<SalesDetailTax> taxes;
    while (lines.next())
        addSalesDetailTaxLine(lines, 0, taxes);
    return taxes;
}

}  // namespace database

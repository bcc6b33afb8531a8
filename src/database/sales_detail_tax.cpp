#include "database/sales_detail_tax.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QStringList>

#include <algorithm>

namespace database {

namespace {

constexpr int kSaleTaxSlots = 5;

}  // namespace

QString salesDetailTaxLinesSelect()
{
    // A line's tax accounts are the refundable accounts of its item's five
    // classes (Stax for slot 1, Stax1 for slot 2 ...); the tax of a sale is
    // owed to each class's payable account, or to the line's own account
    // where the class names none.
    static const QString classColumns[kSaleTaxSlots] = {"Stax", "Stax1", "Stax2", "Stax3", "Stax4"};
    QStringList accounts;
    QStringList amounts;
    QString joins;
    for (int slot = 1; slot <= kSaleTaxSlots; ++slot) {
        const QString payable = QStringLiteral("t%1.PayableAcc").arg(slot);
        accounts << QStringLiteral("CASE WHEN TRIM(COALESCE(d.taxacc%1, '')) = '' OR TRIM(COALESCE(%2, '')) IN ('', "
                                   "'__-___-____') THEN d.taxacc%1 ELSE %2 END")
                        .arg(slot)
                        .arg(payable);
        amounts << QStringLiteral("d.taxamt%1").arg(slot);
        joins += QStringLiteral(" LEFT JOIN TXSALE t%1 ON t%1.ClassID = i.%2").arg(slot).arg(classColumns[slot - 1]);
    }
    return QStringLiteral("SELECT d.DetID, %1, %2 FROM PSSALED d LEFT JOIN ICITEM i ON i.ItemID = d.ItemID%3"
                          " WHERE d.LocID = ? AND d.DocNo = ?")
        .arg(accounts.join(QStringLiteral(", ")), amounts.join(QStringLiteral(", ")), joins);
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
    db::Query& lines = connection.prepared(salesDetailTaxLinesSelect() + QStringLiteral(" ORDER BY d.DetID"));
    lines.exec({static_cast<long long>(locId), static_cast<long long>(docNo)});
    std::vector<SalesDetailTax> taxes;
    while (lines.next())
        addSalesDetailTaxLine(lines, 0, taxes);
    return taxes;
}

}  // namespace database

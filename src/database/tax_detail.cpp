/*
 * Adds up the tax amounts on the lines of one receipt or return into one total per tax account.
 * Each line carries five account and amount pairs; the pairs with an account are gathered in a
 * sorted map, which then becomes the result.
 */
#include "database/tax_detail.h"

#include "core/error.h"
#include "platform/db/query.h"

#include <map>

namespace database {

std::vector<RefundableTax> sp_GetTaxDetail(db::Connection& connection, int locId, std::int64_t docNo, int docType)
{
    // Checked before the query is built, because the table choice below would take any value but 0
    // for a return.
    if (docType != 0 && docType != 1)
        throw core::Error(QStringLiteral("Unknown document type %1 for its tax detail").arg(docType));
    db::Query lines(connection, QStringLiteral("SELECT TaxAcc1, TaxAcc2, TaxAcc3, TaxAcc4, TaxAcc5, TaxAmt1, TaxAmt2,"
                                               " TaxAmt3, TaxAmt4, TaxAmt5 FROM ") +
                                    (docType == 0 ? QStringLiteral("ICRECD") : QStringLiteral("ICRETD")) +
                                    QStringLiteral(" WHERE LocID = ? AND DocNo = ?"));
    lines.exec({locId, static_cast<long long>(docNo)});
    // Summed here, exactly: SQLite would sum the amounts as floats.
    std::map<QString, core::Decimal> byAccount;
    while (lines.next())
        for (int slot = 1; slot <= 5; ++slot) {
            // The account is trimmed for the blank test only and keyed as stored. The same account
            // in different slots or lines shares one sum: 10 in slot 1 and 5 in slot 3 give 15.
            const QString account = lines.text(QStringLiteral("TaxAcc%1").arg(slot));
            if (!account.trimmed().isEmpty())
                byAccount[account] += lines.decimal(QStringLiteral("TaxAmt%1").arg(slot));
        }
    std::vector<RefundableTax> taxes;
    for (const auto& [account, amount] : byAccount)
        taxes.push_back({account, amount});
    return taxes;
}

}  // namespace database

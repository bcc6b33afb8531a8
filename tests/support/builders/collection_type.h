#pragma once

#include "support/builders/table_row.h"

#include "core/decimal.h"

#include <QString>

namespace testsupport {

// A collection type (PSCOLL): the accounts of one transaction type at one
// location. Not a hire sale unless named; accounts not named stay NULL.
class CollectionType : public RowBuilder<CollectionType> {
public:
    CollectionType(int locId, const QString& typeId, db::Value controlAccount = {});

    CollectionType& hireSale(bool hire = true);
    CollectionType& hireDebtorAccount(const QString& accountId);
    // Any other account, by its column (SalesACC, DiscAcc, UnEarnedAcc …).
    CollectionType& account(const QString& column, const QString& accountId);
    CollectionType& surcharge(core::Decimal amount, core::Decimal percent, int graceDays);
};

}  // namespace testsupport

#pragma once

#include "core/decimal.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace pos {

// The accounts and rules of one transaction type at one location (PSCOLL).
// Accounts are keyed by their column; one that is not set is empty text.
struct CollectionType {
    std::int64_t locId = 0;
    QString typeId;
    QMap<QString, QString> accounts;
    bool hireSale = false;
    core::Decimal surchargeAmount;
    core::Decimal surchargePercent;
    std::int64_t graceDays = 0;

    QString account(const QString& column) const { return accounts.value(column); }
    QString controlAccount() const { return account(QStringLiteral("AccountID")); }
    QString hireDebtorAccount() const { return account(QStringLiteral("AccountIDR")); }
};

// The 19 account columns, in the order the screen checks a loaded row.
const QStringList& collectionAccountColumns();

// Transaction type natures (ICTRTYP.Nature).
enum class TypeNature { Retail = 0, WholeSale = 1, SalesCommission = 2 };

// The warning that keeps a collection type from being saved, or empty.
QString collectionTypeRefusal(const CollectionType& type, int nature);

}  // namespace pos

#pragma once

#include "support/builders/table_row.h"

#include <QString>

namespace testsupport {

// A sub-ledger account (GLAMFSL) under a control account: a vendor or a
// customer. The columns not named stay NULL.
class SubAccount : public RowBuilder<SubAccount> {
public:
    SubAccount(const QString& accountId, int subAccId, const QString& name);

    SubAccount& regNo(db::Value number);
    SubAccount& oldCode(const QString& code);
};

void addSubAccount(db::Connection& connection, const QString& accountId, int subAccId, const QString& name);

}  // namespace testsupport

#pragma once

#include "support/builders/sub_account.h"
#include "support/builders/table_row.h"

#include <QString>

#include <optional>

namespace testsupport {

// A customer of one transaction type at one location (PSCUS) and, when
// named, his account under the type's control account (GLAMFSL, the
// customer id as its sub-account id), which gives him his name.
class Customer : public RowBuilder<Customer> {
public:
    Customer(int locId, const QString& typeId, int custId);

    Customer& account(const QString& controlAccount, const QString& name);
    Customer& fatherName(const QString& name);
    Customer& residence(const QString& address);
    Customer& phone(const QString& phone);
    Customer& nic(const QString& nic);
    Customer& areaId(int areaId);

    void insert(db::Connection& connection) const;

private:
    int custId_;
    std::optional<SubAccount> account_;
};

}  // namespace testsupport

#pragma once

#include "database/next_customer_id.h"
#include "pos/setup/customer.h"

#include <optional>

namespace db {
class Connection;
}

namespace pos {

struct CollectionType;

// What a customer's rows hang on: the collection type's accounts (the hire
// debtor account only for hire-sale types) and its hire flag.
struct CustomerType {
    database::CustomerAccounts accounts;
    bool hireSale = false;

    static CustomerType of(const CollectionType& type);
};

// A customer's rows: his account under the control account and, for
// hire-sale types, his account under the hire debtor account and his
// personal record, all under one id. Every save and delete writes them in
// one transaction, so a failing row leaves none of them changed.
class CustomerStore {
public:
    explicit CustomerStore(db::Connection& connection) : connection_(connection) {}

    // The id the next added customer of that type gets.
    std::int64_t nextId(const CustomerType& type) const;
    std::optional<CustomerAccount> loadAccount(const QString& controlAccount, std::int64_t id) const;
    std::optional<PersonalRecord> loadPersonal(std::int64_t locId, const QString& typeId, std::int64_t id) const;

    // Inserts the customer's rows under the next free id, whatever id he
    // carries, and returns it.
    std::int64_t add(const CustomerType& type, const Customer& customer);
    // Rewrites the loaded customer of that id (his missing hire rows are
    // added); throws core::Error when his account is gone.
    void update(const CustomerType& type, const Customer& customer);
    // Throws core::Error while vouchers or documents still name him.
    void remove(const CustomerType& type, std::int64_t locId, const QString& typeId, std::int64_t id);

private:
    void writePersonal(const Customer& customer, bool added);

    db::Connection& connection_;
};

}  // namespace pos

#include "inventory/accounts/demo_accounts.h"

#include "inventory/accounts/transaction_type_store.h"

namespace inventory {

void addAccountsDemo(db::Connection& company)
{
    TransactionTypeStore types(company);
    const std::pair<const char*, TransactionType> demoTypes[] = {
        {"RT", {"Retail Sale", 0}}, {"WS", {"Whole Sale", 1}}, {"INST", {"Instalment Sale", 0}}};
    for (const auto& [id, type] : demoTypes) {
        if (!types.find(id))
            types.save(id, type);
    }
}

}  // namespace inventory

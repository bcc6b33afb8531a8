#pragma once

#include "pos/setup/payment_mode.h"

#include <optional>

namespace db {
class Connection;
}

namespace pos {

// PSRECTYP rows, each save and delete in its own transaction.
class PaymentModeStore {
public:
    explicit PaymentModeStore(db::Connection& connection) : connection_(connection) {}

    std::optional<PaymentMode> find(std::int64_t locId, std::int64_t payModeId) const;
    // Adds or rewrites the mode, stamped.
    void save(const PaymentMode& mode);
    // Throws core::Error while receipt lines still name the mode.
    void remove(std::int64_t locId, std::int64_t payModeId);

private:
    db::Connection& connection_;
};

}  // namespace pos

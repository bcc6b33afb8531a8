#pragma once

#include "pos/sales/sale_document.h"
#include "pos/pricing/transaction_type_check.h"

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace pos {

// A saved sale as the screen shows it after a load.
struct LoadedSale {
    // Header, lines by DetID and a hire sale's plan and instalments by InsNo,
    // with the stored totals and remarks; the kind as the type check leaves it. The
    // screen recomputes the totals (calcInstTotals, calcTotals) as it shows it.
    SaleDocument document;
    // The type check the load ran, whose message the screen shows.
    TypeCheckResult typeCheck;
    // The voucher "Print Voucher" prints: kept only when LinkDetID is above
    // 0, and the button is enabled exactly then.
    std::optional<std::int64_t> voucherId;
    // The edit lock: Save and Delete are enabled unless the sale's receipt
    // is completed and the user is not "ADMIN".
    bool editable = false;
};

// Nothing when the location has no sale of that number. A failed read throws.
std::optional<LoadedSale> loadSale(db::Connection& connection, int locId, int docNo, const QString& user);

}  // namespace pos

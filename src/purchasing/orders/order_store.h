#pragma once

#include "database/document_number.h"
#include "purchasing/orders/order_document.h"
#include "platform/db/saving_connection.h"

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace purchasing::orders {

// A save: the number stored, or why nothing was written.
struct OrderSave {
    std::optional<std::int64_t> number;
    std::optional<Refusal> refusal;
};

// What an order takes from a requisition of its location.
struct PulledRequisition {
    QDate docDate;
    QString narration;
    std::int64_t docNo = 0;
    std::vector<OrderLine> lines;  // the outstanding quantity, no rate, the item's taxes
};

// The supplier a sub-ledger names, for "Tax Registered".
struct Supplier {
    QString name;
    bool registered = false;
};

// Loads, saves and deletes purchase orders (POH, POD), and pulls and
// completes requisitions. Reads run on the screen's connection; saves and
// deletes on one of their own, each in one transaction.
class OrderStore {
public:
    explicit OrderStore(db::Connection& connection);
    ~OrderStore();

    // The numbers of the location's orders, above the numbers that its
    // receipts and returns name in PODocNo.
    static database::NumberScope numberScope(std::int32_t locId);
    std::int64_t nextDocNo(std::int32_t locId);

    std::optional<OrderDocument> load(std::int64_t docNo, std::int32_t locId);
    // Whether the order still has something to come (POVP).
    bool isPending(std::int64_t docNo, std::int32_t locId);
    // The checks before a save: a supplier, a quantity.
    std::optional<Refusal> headerRefusal(const OrderDocument& document);
    // A new order under the next number, or an edited one rewritten with
    // its lines replaced while it is still there and pending.
    OrderSave save(const OrderDocument& document, const QString& user);
    // Deletes the order's lines and header while it is pending.
    std::optional<Refusal> remove(std::int64_t docNo, std::int32_t locId);

    // The vendor account (SLType 1 or 3): its name and whether it has sub ledgers.
    struct VendorAccount {
        QString name;
        bool hasSubLedgers = false;
    };
    std::optional<VendorAccount> vendorAccount(const QString& accountId);
    std::optional<Supplier> supplier(const QString& accountId, std::int64_t subAccId);

    std::optional<PulledRequisition> pullRequisition(std::int64_t reqNo, std::int32_t locId);
    // Closes the requisition: it leaves REQSTAT.
    void completeRequisition(std::int64_t reqNo, std::int32_t locId);

private:
    db::Connection& saving() { return saving_.get(); }
    bool pendingOn(db::Connection& on, std::int64_t docNo, std::int32_t locId);

    db::Connection& connection_;
    db::SavingConnection saving_{connection_};
};

}  // namespace purchasing::orders

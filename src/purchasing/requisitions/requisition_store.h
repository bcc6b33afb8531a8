#pragma once

#include "database/document_number.h"
#include "purchasing/requisitions/requisition_document.h"
#include "platform/db/saving_connection.h"

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace purchasing::requisitions {


struct RequisitionSave {
    std::optional<std::int64_t> number;
    std::optional<RequisitionRefusal> refusal;
};

// Loads, saves and deletes requisitions (REQH, REQD). Reads run on the
// screen's connection; saves and deletes on one of their own, each in one
// transaction.
class RequisitionStore {
public:
    explicit RequisitionStore(db::Connection& connection);
    ~RequisitionStore();

    // The numbers of the location's requisitions, above the numbers that
    // its orders and the transfers to it name in ReqNo.
    static database::NumberScope numberScope(std::int32_t locId);
    std::int64_t nextDocNo(std::int32_t locId);

    std::optional<RequisitionDocument> load(std::int64_t docNo, std::int32_t locId);
    // Whether the requisition is still open (listed in REQSTAT).
    bool isPending(std::int64_t docNo, std::int32_t locId);
    // The stock of the item at the location, in stock units.
    core::Decimal qtyInHand(const QString& itemId, std::int32_t locId);
    // The description and stock unit of an item by its exact code.
    struct Item {
        QString description;
        QString stockUnit;
    };
    std::optional<Item> item(const QString& itemId);

    std::optional<RequisitionRefusal> headerRefusal(const RequisitionDocument& document);
    // A new requisition under the next number, or an edited one rewritten
    // while it is still there and open; Completed 0, every line a new
    // DetailID above all in REQD.
    RequisitionSave save(const RequisitionDocument& document, const QString& user);
    std::optional<RequisitionRefusal> remove(std::int64_t docNo, std::int32_t locId);

private:
    db::Connection& saving() { return saving_.get(); }
    bool pendingOn(db::Connection& on, std::int64_t docNo, std::int32_t locId);

    db::Connection& connection_;
    db::SavingConnection saving_{connection_};
};

}  // namespace purchasing::requisitions

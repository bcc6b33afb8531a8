#pragma once

#include "inventory/movements/consumptions/consumption_document.h"
#include "platform/db/saving_connection.h"

#include <cstdint>
#include <optional>

namespace common {
class Inventory;
}
namespace costing {
class ItemCost;
}
namespace db {
class Connection;
}

namespace inventory::consumptions {

// The result of a save: the number stored, a refusal to tell the user, or
// neither when the edited document was deleted meanwhile.
struct ConsumptionSave {
    std::optional<std::int64_t> number;
    std::optional<ConsumptionRefusal> refusal;
};

// A load: the document, or a refusal (the user may not use its location);
// neither when there is no such document for this user's location.
struct ConsumptionLoad {
    std::optional<ConsumptionDocument> document;
    std::optional<ConsumptionRefusal> refusal;
};

// The right that lets a user enter adjustments.
inline constexpr const char* kAdjustmentRight = "ICONSTYP";

// Saves, loads and deletes consumptions and adjustments. Reads run on the
// screen's connection; saves and deletes on a connection of their own from
// its connection string, in one transaction each. Costs and stock come
// from the cost engine (document type 4).
class ConsumptionStore {
public:
    ConsumptionStore(db::Connection& connection, common::Inventory& inventory, costing::ItemCost& cost);
    ~ConsumptionStore();

    // The provisional number of a new document: one series for all locations.
    std::int64_t nextDocNo();
    // Whether the user may enter adjustments (registers the right for the
    // administrators' catalogue).
    bool mayAdjust(const QString& user);
    // Whether the user may use the location: a refusal naming why not.
    std::optional<ConsumptionRefusal> locationRefusal(const QString& user, std::int32_t locId);
    // The name of a cost centre, nothing when there is none.
    std::optional<QString> costCentreName(const QString& ccId);

    // Checks the document (header, items, rights, every line's stock with
    // the number it takes), then writes it: a new one under the next
    // number, an edited one in place with its lines replaced and Posted
    // false. Consumption lines are costed by the engine, adjustment lines
    // keep their hand-entered cost. Failures throw with nothing written.
    ConsumptionSave save(ConsumptionDocument document, const QString& user);
    // The document of any location, a refusal when the user may not use it.
    ConsumptionLoad load(std::int64_t docNo, const QString& user);
    // Deletes the document with its linked voucher, lines and header
    // together; a refusal when the user may not use its location.
    std::optional<ConsumptionRefusal> remove(std::int64_t docNo, const QString& user);

    // The stock of an item (or of a serial number) at the location and
    // date, without the type-4 rows numbered from `docNo` upward.
    core::Decimal stockOf(const QString& code, bool serial, std::int32_t locId, const QDate& date,
                          std::int64_t docNo);

private:
    std::optional<ConsumptionRefusal> inputRefusal(ConsumptionDocument& document, const QString& user);
    db::Connection& saving() { return saving_.get(); }

    db::Connection& connection_;
    common::Inventory& inventory_;
    costing::ItemCost& cost_;
    db::SavingConnection saving_{connection_};
};

}  // namespace inventory::consumptions

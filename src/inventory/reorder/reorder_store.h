#pragma once

#include "core/decimal.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace inventory {

struct ReorderLevels {
    core::Decimal minimum;
    core::Decimal maximum;
    core::Decimal reorder;
    core::Decimal projectedSales;
};

// A location as the lists show it.
struct LocationChoice {
    std::int64_t id = 0;
    QString name;
};

// The reorder levels of an item at a location (icreord); no stamps. Each
// save or delete is one transaction; a save re-reads the pair first.
class ReorderStore {
public:
    explicit ReorderStore(db::Connection& connection) : connection_(connection) {}

    // Every location, inactive ones too, by name.
    std::vector<LocationChoice> locations() const;
    std::optional<ReorderLevels> find(std::int64_t locationId, const QString& itemId) const;
    void save(std::int64_t locationId, const QString& itemId, const ReorderLevels& levels);
    void remove(std::int64_t locationId, const QString& itemId);

private:
    db::Connection& connection_;
};

}  // namespace inventory

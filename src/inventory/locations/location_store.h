#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace inventory {

// A row of ICLOC. Rows another writer left with NULL columns read as empty
// texts and clear flags.
struct Location {
    std::int64_t id = 0;
    QString name;
    QString shortName;
    QString address;
    QString city;
    bool inactive = false;
    bool singleUserReceipts = false;
};

// The locations (ICLOC). A save re-reads the row by its number inside its
// transaction: added when missing, updated otherwise, stamped with SysDate
// and dbid. Locations are never deleted.
class LocationStore {
public:
    explicit LocationStore(db::Connection& connection) : connection_(connection) {}

    std::optional<Location> find(std::int64_t id) const;
    // Refuses (core::Error) a number outside 1 to 999 and texts wider than
    // their columns; writes nothing then.
    void save(const Location& location);

private:
    db::Connection& connection_;
};

}  // namespace inventory

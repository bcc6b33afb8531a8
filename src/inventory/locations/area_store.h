#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace inventory {

// The areas customers are grouped by (ICAREAS), numbered 1 to 99; saved
// like locations, never deleted.
class AreaStore {
public:
    explicit AreaStore(db::Connection& connection) : connection_(connection) {}

    // The area's name, or nothing when there is no such area.
    std::optional<QString> name(std::int64_t id) const;
    // Refuses (core::Error) a number outside 1 to 99 and a name wider than 50.
    void save(std::int64_t id, const QString& name);

private:
    db::Connection& connection_;
};

}  // namespace inventory

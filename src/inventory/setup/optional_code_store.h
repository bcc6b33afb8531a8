#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace inventory {

// One of the code tables of the item's optional fields 4 and 5 (ICOPT4,
// ICOPT5): a numeric key and a description of at most 50 characters.
class OptionalCodeStore {
public:
    // Throws core::Error for a table other than those two.
    OptionalCodeStore(db::Connection& connection, const QString& table);

    std::optional<QString> description(std::int64_t id) const;
    void save(std::int64_t id, const QString& description);
    // Refused while items carry the code.
    void remove(std::int64_t id);

private:
    db::Connection& connection_;
    QString table_;
    QString itemColumn_;
};

}  // namespace inventory

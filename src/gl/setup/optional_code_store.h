#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace gl {

// The optional analysis codes of the accounts (GLOPT). Code 0 means none
// and is never stored. Codes are not deleted: accounts may name them.
class OptionalCodeStore {
public:
    explicit OptionalCodeStore(db::Connection& connection) : connection_(connection) {}

    // The description of a code, or nothing when there is no such code.
    std::optional<QString> name(std::int64_t code) const;
    // Adds or updates the code in one transaction; code 0 is refused.
    void save(std::int64_t code, const QString& name);

private:
    db::Connection& connection_;
};

}  // namespace gl

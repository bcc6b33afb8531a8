#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace inventory {

// The price-list codes of ICPRC. A new code is stored in capitals; saves
// and deletes run in one transaction; a list still named is not deleted.
class PriceListStore {
public:
    explicit PriceListStore(db::Connection& connection) : connection_(connection) {}

    // The name of a stored list.
    std::optional<QString> name(const QString& code) const;
    void save(const QString& code, const QString& name);
    void remove(const QString& code);

private:
    db::Connection& connection_;
};

}  // namespace inventory

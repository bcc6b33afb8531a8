#pragma once

#include "core/decimal.h"
#include "database/item_by_any_code.h"

#include <QString>

#include <memory>
#include <optional>

namespace db {
class Connection;
class Query;
}

namespace docscreen {

// What the line routines read: the item a code names (item code, linked
// code or serial number) and the conversion of an item's unit, each on
// statements prepared once on the screen's connection. Database failures
// throw core::Error.
class LineLookups {
public:
    explicit LineLookups(db::Connection& connection);
    ~LineLookups();
    LineLookups(const LineLookups&) = delete;
    LineLookups& operator=(const LineLookups&) = delete;

    // Nothing for an empty or unknown code.
    std::optional<database::FoundItem> item(const QString& code);
    // Stock units in one `unit` of the item; nothing when the item has no such unit.
    std::optional<core::Decimal> conversion(const QString& itemId, const QString& unit);

private:
    database::ItemCodeFinder items_;
    std::unique_ptr<db::Query> units_;
};

}  // namespace docscreen

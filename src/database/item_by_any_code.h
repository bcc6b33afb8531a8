#pragma once

#include "core/decimal.h"
#include "platform/db/backend.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace db {
class Connection;
class Query;
}

namespace database {

// How a typed or scanned code found its item, in the order they are tried.
enum class ItemCodeKind { ItemCode = 1, LinkedCode = 2, SerialNumber = 3 };

// The item a code names, with what document lines take from it.
struct FoundItem {
    QString itemId;
    ItemCodeKind kind = ItemCodeKind::ItemCode;
    QString description;
    QString stockUnit;
    // Sale taxes 1 to 5: the rate and refundable account of each class;
    // no rate for a tax whose class is not set.
    std::array<std::optional<core::Decimal>, 5> taxRates;
    std::array<QString, 5> refundableAccounts;
};

// The item whose item code, linked code (barcode, own code without dashes)
// or serial number is `code`, tried in that order, so one code always finds
// the same item: a serial shared by several items finds the lowest item
// code. nullopt for an empty or unknown code; database failures throw.
std::optional<FoundItem> findItemByAnyCode(db::Connection& connection, const QString& code);

// The same for a screen that looks up code after code: its statement is
// prepared once, on the connection it is given.
class ItemCodeFinder {
public:
    explicit ItemCodeFinder(db::Connection& connection);
    ~ItemCodeFinder();
    ItemCodeFinder(const ItemCodeFinder&) = delete;
    ItemCodeFinder& operator=(const ItemCodeFinder&) = delete;

    std::optional<FoundItem> find(const QString& code);

    // The statement a find runs on `backend`, the code bound six times: a
    // row per tax class of the item (the taxes it is the class of as bits,
    // its rate and refundable account), then the item's code, description,
    // stock unit and how the code matched.
    static const QString& statement(db::Backend backend);

private:
    std::unique_ptr<db::Query> query_;
};

}  // namespace database

/*
 * Decides whether a transfer may go ahead, giving the first refusal found or nothing. The location
 * checks read the inventory options and the user's rights; the document check works on the figures
 * in memory alone; the input check also asks the database about items and units. Each refusal
 * carries the message, icon and field that the screen needs to show it and place the focus.
 */
#include "inventory/movements/transfers/transfer_checks.h"

#include "common/inventory.h"
#include "core/error.h"
#include "database/input_checks.h"
#include "database/line_unit_check.h"

namespace inventory::transfers {

namespace {

using Icon = platform::MessageIcon;
using Field = TransferField;

// The location type picks both the right that is asked for and the box that is blamed: 1 for the
// from-location, 2 for the to-location. An unknown location is recognised by its empty name, and
// is refused before the rights are read.
std::optional<TransferRefusal> locationRefusal(const common::Inventory& inventory, const QString& user,
                                               std::int64_t locId, std::int16_t locType, const QString& refused)
{
    const Field field = locType == 1 ? Field::FromLocation : Field::ToLocation;
    if (inventory.getLocName(std::int32_t(locId)).isEmpty())
        return TransferRefusal{"Location not found.", Icon::Exclamation, {}, field};
    if (!inventory.getLocRights(user, std::int32_t(locId), locType))
        return TransferRefusal{refused, Icon::Information, "From Loc", field};
    return std::nullopt;
}

}  // namespace

std::optional<TransferRefusal> fromLocationRefusal(const common::Inventory& inventory, const QString& user,
                                                   std::int64_t locId)
{
    const QString refused = QStringLiteral("You are not authorized to tranfer from this location.");
    // With the option at 0 the answer rests on the current location alone; neither the location's
    // name nor the user's rights are looked up.
    if (inventory.allowLocId() == 0) {
        if (locId == inventory.currentLocId())
            return std::nullopt;
        return TransferRefusal{refused, Icon::Information, "From Loc", Field::FromLocation};
    }
    return locationRefusal(inventory, user, locId, 1, refused);
}

std::optional<TransferRefusal> toLocationRefusal(const common::Inventory& inventory, const QString& user,
                                                 std::int64_t locId)
{
    return locationRefusal(inventory, user, locId, 2, QStringLiteral("You are not authorized to tranfer to this location."));
}

std::optional<TransferRefusal> locationsRefusal(const common::Inventory& inventory, const QString& user,
                                                std::int64_t fromLocId, std::int64_t toLocId)
{
    // The from-location goes first, so when both are refused the user hears of that one only.
    if (auto refusal = fromLocationRefusal(inventory, user, fromLocId))
        return refusal;
    return toLocationRefusal(inventory, user, toLocId);
}

std::optional<TransferRefusal> documentRefusal(const TransferDocument& document)
{
    const TransferHeader& h = document.header;
    if (h.fromLocId == 0)
        return TransferRefusal{"Empty from location can not be allowed.", Icon::Exclamation, {}, Field::FromLocation};
    if (h.toLocId == 0)
        return TransferRefusal{"Empty to location can not be allowed.", Icon::Exclamation, {}, Field::ToLocation};
    if (h.fromLocId == h.toLocId)
        return TransferRefusal{"Transfer from location and to location are same.", Icon::Exclamation, {},
                               Field::ToLocation};
    // The total is rounded to two decimals, so a single line of 0.004 counts as empty. Lines of 5
    // and -5 also add up to zero and stop here, before the check of each line.
    if (document.totalQty().isZero())
        return TransferRefusal{"Empty voucher can not be saved.", Icon::Exclamation, {}, Field::None};
    // A negative line would move stock into the from-location out of the
    // to-location, whose stock no check reads.
    for (const TransferLine& line : document.lines)
        if (line.qty <= core::Decimal())
            return TransferRefusal{"Quantity must be greater than zero.", Icon::Critical, {}, Field::Lines};
    return std::nullopt;
}

// The database helpers report bad input by throwing; the catch turns the first such error into a
// refusal, so callers handle it like the other checks.
std::optional<TransferRefusal> inputRefusal(db::Connection& connection, const TransferDocument& document)
{
    try {
        database::refuseInvalidDate(document.header.docDate, QStringLiteral("Document date"));
        std::vector<db::Value> items;
        for (const TransferLine& line : document.lines) {
            // The product is checked besides its factors, since quantity and conversion may each
            // fit while the stock units they multiply to do not.
            for (const auto& [value, field] : {std::pair{line.qty, "Quantity"}, {line.conversion, "Conversion"},
                                               {line.stockQuantity(), "Quantity"}, {line.price, "Sale price"}})
                database::refuseOutOfRange(value, field);
            items.emplace_back(line.itemId);
        }
        // The item codes are gathered first and checked together, ahead of the units, so an
        // unknown item is reported before its unit is looked at.
        database::refuseUnknownIds(connection, {QStringLiteral("Item"), QStringLiteral("ICITEM"), QStringLiteral("ItemID")},
                                   items);
        database::refuseForeignUnitsOf(connection, document.lines);
    } catch (const core::Error& error) {
        return TransferRefusal{error.description(), Icon::Exclamation, {}, Field::Lines};
    }
    return std::nullopt;
}

}  // namespace inventory::transfers

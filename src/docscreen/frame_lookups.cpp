/*
 * Fills the Lookup descriptions that the screen hands to its Finder; nothing is queried here.
 * Column positions count from 0, so documents and units are listed by the second column, locations
 * and items by the first.
 */
#include "docscreen/frame_lookups.h"

namespace docscreen {

finder::Lookup documentLookup(const QString& caption, const QString& headerTable,
                              std::optional<std::int32_t> onlyLocation, const QString& typed, QWidget* owner,
                              const QString& locationColumn)
{
    // The column name is joined into the filter and the location bound to its '?': "FromLocID = ?"
    // with 3.
    if (onlyLocation)
        return {caption, headerTable, locationColumn + " = ?", {*onlyLocation}, 1, typed, 1, owner};
    return {caption, headerTable, {}, {}, 1, typed, 1, owner};
}

finder::Lookup locationLookup(const QString& typed, QWidget* owner)
{
    return {"Locations", "ICLoc", {}, {}, 0, typed, 0, owner};
}

finder::Lookup itemLookup(const QString& typed, QWidget* owner)
{
    return {"Items", "ICItem", {}, {}, 0, typed, 0, owner};
}

finder::Lookup stockLookup(std::int32_t locId, const QString& typed, QWidget* owner)
{
    return {"Items", "CurrentStock", "LocID = ?", {locId}, 0, typed, 0, owner};
}

finder::Lookup unitLookup(const QString& itemId, const QString& typed, QWidget* owner)
{
    return {"Units", "ICUnit", "ItemID = ?", {itemId}, 1, typed, 1, owner};
}

}  // namespace docscreen

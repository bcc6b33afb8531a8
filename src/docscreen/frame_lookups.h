#pragma once

#include "finder/lookup.h"

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace docscreen {

// The frame's lookups on the screen's one Finder. Each names everything it
// needs, so nothing of an earlier lookup carries over; `typed` is the box's
// or cell's text, where the list opens.

// The documents of the header table by number (its second column); only
// those of `onlyLocation` when the user is bound to one location.
finder::Lookup documentLookup(const QString& caption, const QString& headerTable,
                              std::optional<std::int32_t> onlyLocation, const QString& typed, QWidget* owner,
                              const QString& locationColumn = QStringLiteral("LocID"));
finder::Lookup locationLookup(const QString& typed, QWidget* owner);
finder::Lookup itemLookup(const QString& typed, QWidget* owner);
// The items with stock at a location, by item code.
finder::Lookup stockLookup(std::int32_t locId, const QString& typed, QWidget* owner);
// The units of one item.
finder::Lookup unitLookup(const QString& itemId, const QString& typed, QWidget* owner);

}  // namespace docscreen

#pragma once

#include "finder/lookup.h"

#include <QString>

namespace pos {

// The lookups the point-of-sale report screens share; each hands back its
// first column and opens on the text already in the box.
finder::Lookup anyLocationLookup(const QString& typed);
finder::Lookup saleLocationLookup(const QString& typed);
finder::Lookup saleTypeLookup(const QString& typed);
// The customers of the sales whose type lies between the two texts (both
// included, compared as text), the bounds bound as values.
finder::Lookup saleCustomerLookup(const QString& fromType, const QString& toType, const QString& typed);
finder::Lookup itemLookup(const QString& typed);
// Every unit name given to any item.
finder::Lookup unitLookup(const QString& typed);

}  // namespace pos

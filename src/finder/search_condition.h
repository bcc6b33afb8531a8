#pragma once

#include "finder/column_kind.h"
#include "finder/condition.h"
#include "finder/search_row.h"
#include "platform/db/backend.h"

#include <optional>
#include <vector>

namespace finder {

// The condition of the filter rows, the typed texts bound as values and
// field names quoted as the result gives them. AND binds before OR, as in
// SQL. A text row matches the field's value as text with LIKE (the typed
// text is part of the pattern; case is ignored); a date row takes an empty
// text (any date) or a whole "dd/mm/yyyy" date. nullopt when a date row's
// text is neither: no search is run then.
std::optional<Condition> searchCondition(const std::vector<SearchRow>& rows, db::Backend backend);

// The rows whose `field` matches a lookup's initial key as the dialog
// positions on it: a number equal to the key, or a text that begins with
// the key taken literally (case ignored). nullopt where no row can match: a
// date column, or a number column and a key that is no number.
std::optional<Condition> initialKeyCondition(const QString& field, ColumnKind kind, const QString& key,
                                             db::Backend backend);

}  // namespace finder

#pragma once

#include "finder/column_kind.h"

#include <QString>

namespace finder {

enum class MatchKind { StartsWith = 0, Contains = 1 };

// How a filter row joins the rows above it.
enum class Joiner { And, Or };

// One filter row of the lookup as the user set it.
struct SearchRow {
    QString field;
    ColumnKind kind = ColumnKind::Text;
    MatchKind match = MatchKind::StartsWith;
    QString text;
    Joiner joiner = Joiner::And;  // ignored for the first row
};

}  // namespace finder

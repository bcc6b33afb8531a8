#pragma once

#include "finder/lookup.h"

#include <QString>

#include <vector>

class QWidget;

namespace gl {

// The lower and upper account of a range as typed: an untyped position
// ("_") reads as 0 in the lower bound and as 9 in the upper one, so an
// untouched From box lies below every code and a partial To box covers
// its prefix. The report files read their account parameters alike.
QString lowerAccountBound(const QString& typed);
QString upperAccountBound(const QString& typed);

// The chart-of-accounts lookup of the ledger dialogs (GLAMF, narrowed by
// `filter`): it opens on the code already typed and hands the code back.
finder::Lookup accountLookup(const QString& filter, const QString& typed, QWidget* owner);

// The sub-ledger lookup (GLAMFSL) of the parties under the accounts that
// `condition` selects with its bound `values`: it opens on the sub-ledger
// number already typed and hands that number back.
finder::Lookup subLedgerLookup(const QString& condition, std::vector<db::Value> values, const QString& typed,
                               QWidget* owner);

}  // namespace gl

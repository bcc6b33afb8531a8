#pragma once

#include "finder/lookup.h"

#include <QString>

#include <vector>

class QWidget;

namespace gl {

// The chart-of-accounts lookup of the ledger dialogs (GLAMF, narrowed by
// `filter`): it opens on the code already typed and hands the code back.
finder::Lookup accountLookup(const QString& filter, const QString& typed, QWidget* owner);

// The sub-ledger lookup (GLAMFSL) of the parties under the accounts that
// `condition` selects with its bound `values`: it opens on the sub-ledger
// number already typed and hands that number back.
finder::Lookup subLedgerLookup(const QString& condition, std::vector<db::Value> values, const QString& typed,
                               QWidget* owner);

}  // namespace gl

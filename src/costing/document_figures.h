#pragma once

#include "costing/item_cost.h"

#include <QHash>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace costing {

// The stock and cost of a document's items as of the number it is checked
// or saved as: read for all its items at once at the first ask, and kept
// while the number stays, so checks and costing read the ledger once.
class DocumentFigures {
public:
    // The figures of `items` as of a number, one entry per item in their
    // order; none when the reader has no figures for many items.
    using Read = std::function<std::vector<ItemCost::IssueFigures>(const QStringList& items, std::int64_t docNo)>;

    DocumentFigures(const QStringList& items, Read read);

    // The item's figures, nothing for a code the document does not hold or
    // a reader without them.
    ItemCost::IssueFigures* of(const QString& itemId, std::int64_t docNo);

private:
    QStringList items_;
    QHash<QString, qsizetype> positions_;
    Read read_;
    std::optional<std::int64_t> readAs_;
    std::vector<ItemCost::IssueFigures> figures_;
};

}  // namespace costing

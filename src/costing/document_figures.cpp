/*
 * Maps each item code to its place in one batch read, kept until another number is asked for; that
 * read replaces the figures, so earlier pointers must not be used after it.
 */
#include "costing/document_figures.h"

#include <utility>

namespace costing {

DocumentFigures::DocumentFigures(const QStringList& items, Read read) : read_(std::move(read))
{
    // Repeats share one place: A, B, A is read as A, B.
    for (const QString& item : items)
        if (!item.isEmpty() && !positions_.contains(item)) {
            positions_.insert(item, items_.size());
            items_ << item;
        }
}

ItemCost::IssueFigures* DocumentFigures::of(const QString& itemId, std::int64_t docNo)
{
    const qsizetype at = positions_.value(itemId, -1);
    if (at < 0)
        return nullptr;
    if (readAs_ != docNo) {
        figures_ = read_(items_, docNo);
        readAs_ = docNo;
    }
    return std::size_t(at) < figures_.size() ? &figures_[std::size_t(at)] : nullptr;
}

}  // namespace costing

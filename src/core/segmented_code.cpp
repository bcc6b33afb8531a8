/*
 * Cuts by the mask's positions, not by looking for separators, so with groups of two "1-02" starts
 * with the segment "1-". The mask is held by address and must outlive the code and its copies.
 */
#include "core/segmented_code.h"

#include <algorithm>

namespace core {

SegmentedCode::SegmentedCode(const CodeMask& mask, const QString& text) : mask_(&mask)
{
    for (int group = 0; group < mask.groupLengths().size(); ++group) {
        QString segment = text.mid(mask.groupStarts().at(group), mask.groupLengths().at(group));
        segments_.append(segment.remove(QLatin1Char('_')).trimmed());
    }
}

SegmentedCode::SegmentedCode(const CodeMask& mask, QStringList segments)
    : mask_(&mask), segments_(std::move(segments))
{
}

QString SegmentedCode::joined(int count) const
{
    QString text;
    for (int group = 0; group < count && group < segments_.size(); ++group) {
        // Separators are written around empty segments too: "01" and two empty ones give "01--"
        // with a "-" mask.
        if (group > 0)
            text += mask_->separatorBefore(group);
        text += segments_.at(group);
    }
    return text;
}

bool SegmentedCode::isEmpty() const
{
    return std::all_of(segments_.begin(), segments_.end(), [](const QString& s) { return s.isEmpty(); });
}

}  // namespace core

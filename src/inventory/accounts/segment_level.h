#pragma once

#include <QString>

#include <optional>

namespace inventory {

// The level of the item code that selects a location's accounts: the
// inventory options' segment link 0, 1 or 2 for segment 1, 2 or 3.
struct SegmentLevel {
    QString caption;   // "Segment 2:"
    QString mask;      // "##-##"
    QString table;     // "ICSEG2"
    QString idColumn;  // "Seg2ID"
    QString nameColumn;
    QString lookupTitle;   // "Segment 2 Codes"
    QString lookupSource;  // "ICSeg2"
};

// Nothing for a link outside 0 to 2.
std::optional<SegmentLevel> segmentLevel(int link);

}  // namespace inventory

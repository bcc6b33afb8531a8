#pragma once

#include "core/segmented_code.h"

namespace core {

// An item code "99-99-99-9999": three segments of 2 characters, which may
// hold letters, and a serial of 4.
class ItemCode : public SegmentedCode {
public:
    explicit ItemCode(const QString& text);
    ItemCode(const QString& segmentOne, const QString& segmentTwo, const QString& segmentThree,
             const QString& serial = {});

    QString serial() const { return segment(3); }
};

}  // namespace core

#pragma once

#include "core/segmented_code.h"

namespace core {

// An account code "##-###-####": segment 1 of 2 characters, segment 2 of 3
// and the account of 4.
class AccountCode : public SegmentedCode {
public:
    explicit AccountCode(const QString& text);
    AccountCode(const QString& segmentOne, const QString& segmentTwo, const QString& account = {});

    QString segmentOne() const { return segment(0); }
    QString segmentTwo() const { return segment(1); }
    QString account() const { return segment(2); }
    // "01-001": how segment 2 is keyed under its segment 1.
    QString segmentTwoKey() const { return joined(2); }
};

}  // namespace core

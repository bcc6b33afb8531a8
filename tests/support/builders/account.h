#pragma once

#include "support/builders/table_row.h"

#include <QString>

namespace testsupport {

// An account of the chart (GLAMF); the columns not named stay NULL.
class Account : public RowBuilder<Account> {
public:
    Account(const QString& accountId, const QString& name);

    // Segment1 and Segment2 as the chart screen stores them: the first two
    // and the first six characters of the code.
    Account& segmentsOfCode();
    Account& subLedger(bool kept);
    // 1 vendors, 2 customers, 3 both.
    Account& slType(int type);
    Account& locOnly(bool only);

private:
    QString accountId_;
};

}  // namespace testsupport

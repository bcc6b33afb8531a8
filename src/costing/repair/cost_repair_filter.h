#pragma once

#include <QDate>
#include <QString>

namespace costing {

// What a cost repair run takes: a location, a range of item codes (compared
// as text), the dates whose issues are rewritten and the kinds to rewrite.
struct CostRepairFilter {
    QDate fromDate;
    QDate toDate;
    QString fromItem;
    QString toItem = QStringLiteral("99-99-99-9999");
    int locId = 0;
    bool transfers = true;
    bool consumptions = true;
    bool sales = true;
    bool purchaseReturns = true;
    bool assemblies = true;
};

}  // namespace costing

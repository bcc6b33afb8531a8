#pragma once

#include <QDate>
#include <QString>

namespace widgets {

// A date parameter sent as text to the ledger, register and ageing
// reports: "mm/dd/yyyy" with "/" whatever the locale.
QString reportDate(const QDate& date);

}  // namespace widgets

#pragma once

#include "report/formula/value.h"

#include <QString>

namespace report {

// A value as a field object shows it. Formats: number patterns such as
// "#,##0.00", "#,##0", "0.00" (or "amount" for "#,##0.00"); date patterns
// such as "dd-MMM-yyyy", "dd/MM/yyyy" (English month names). Without a
// format numbers show plainly and dates as "dd-MMM-yyyy".
QString formatValue(const Value& value, const QString& format, bool blankWhenZero = false);

}  // namespace report

#pragma once

#include <QDate>
#include <QString>

namespace gl {

// A date parameter of the ledger, register and ageing reports:
// "mm/dd/yyyy" with "/" whatever the locale.
QString reportDate(const QDate& date);

}  // namespace gl

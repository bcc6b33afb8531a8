#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

namespace report {

// Pieces of a selection formula that a dialog writes around the user's
// values, so a value never changes what the formula says.

// A text literal: 'O''Brien' for O'Brien.
QString formulaText(const QString& value);
// CDate('mm/dd/yyyy'), whatever the locale.
QString formulaDate(const QDate& date);
QString formulaNumber(std::int64_t value);

}  // namespace report

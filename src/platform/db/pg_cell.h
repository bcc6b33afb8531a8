#pragma once

#include <QVariant>

namespace db {

// A PostgreSQL column's type id as libpq gives it.
using PgType = unsigned int;

// A cell of a text result, as Qt's driver hands it over with its numerics
// at high precision: NUMERIC as its exact text, int8 as qlonglong (or
// qulonglong when not negative), dates and timestamps as QDate/QDateTime,
// bytea unescaped, NULL as a null value of the column's type.
QVariant pgCell(PgType type, const char* text, int length, bool null);
// The meta type the driver gives the column.
QMetaType pgColumnType(PgType type);
// Whether pgCell gives a cell of the type as a QString of its very text
// (texts and NUMERICs), so a reader may take the text itself.
bool pgCellIsText(PgType type);

}  // namespace db

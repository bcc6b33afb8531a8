#pragma once

#include "platform/db/cell_reader.h"

#include <QVariant>

namespace db {

// A PostgreSQL column's type id as libpq gives it.
using PgType = unsigned int;

// A cell of a text result, as Qt's driver hands it over with its numerics
// at high precision: NUMERIC as its exact text, int8 as qlonglong (or
// qulonglong when not negative), dates and timestamps as QDate/QDateTime,
// bytea unescaped, NULL as a null value of the column's type.
QVariant pgCell(PgType type, const char* text, int length, bool null);
// The cell handed to `reader`: in the server's text when the reader takes
// it (see CellReader::takesServerText), otherwise as pgCell has it.
void readPgCell(PgType type, const char* text, int length, bool null, CellReader& reader);
// The meta type the driver gives the column.
QMetaType pgColumnType(PgType type);

}  // namespace db

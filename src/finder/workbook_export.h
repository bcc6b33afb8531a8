#pragma once

#include <QString>

namespace finder {

class FinderModel;

// Writes the lookup's field names as the header row of a new .xlsx file
// and every row of its result below them (numbers as numbers, a null as an
// empty cell). Reads the rest of the result first. Throws core::Error.
void writeWorkbook(const QString& path, FinderModel& model);

}  // namespace finder

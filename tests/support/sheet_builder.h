#pragma once

#include "platform/spreadsheet/sheet.h"

#include <QStringList>
#include <QVariant>

#include <vector>

namespace testsupport {

// A sheet as a reader gives it, made in memory: a QString cell is text, an
// int or double a number, a QDate a date, an invalid QVariant empty. Rows
// are numbered from 2, below the heading row.
platform::Sheet makeSheet(const QString& name, const QStringList& headings, const std::vector<std::vector<QVariant>>& rows);

}  // namespace testsupport

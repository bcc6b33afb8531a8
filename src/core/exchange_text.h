#pragma once

#include "core/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace core {

// The forms of files exchanged with other sites and of the table dump,
// whatever the workstation's locale: text in Windows-1252, numbers with "."
// and no grouping, dates "yyyy-MM-dd", times "yyyy-MM-dd HH:mm:ss" (the
// date alone at midnight).

// A character that Windows-1252 lacks becomes "?".
QByteArray toWindows1252(const QString& text);
char toWindows1252(QChar character);
QString fromWindows1252(const QByteArray& bytes);

QString exchangeNumber(Decimal value);
QString exchangeNumber(double value);
QString exchangeDate(const QDate& date);
QString exchangeDateTime(const QDateTime& moment);

}  // namespace core

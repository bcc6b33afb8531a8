/*
 * Composes the message of a formula error from its place, position and reason, and keeps the three
 * parts for callers; a position below 1 is left out of the message.
 */
#include "report/formula/formula_error.h"

namespace report {

namespace {

QString describe(const QString& where, int position, const QString& reason)
{
    if (position <= 0)
        return QStringLiteral("%1: %2").arg(where, reason);
    return QStringLiteral("%1, position %2: %3").arg(where).arg(position).arg(reason);
}

}  // namespace

FormulaError::FormulaError(const QString& where, int position, const QString& reason)
    : core::Error(describe(where, position, reason)), where_(where), position_(position),
      reason_(reason)
{
}

}  // namespace report

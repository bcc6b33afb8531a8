#pragma once

#include "core/decimal.h"

#include <QString>

namespace gl::accountposting {

// An account code that was never set: empty, blank, or the code box's
// empty form "__-___-____".
bool isUnsetAccount(const QString& account);

// The account of a line of `amount`. An unset account on a line that is
// not zero fails the document (PostingFailure) naming the column and where
// it was read: "<column> is not set for <where>". A zero line may keep it.
QString settledAccount(const QString& account, core::Decimal amount, const QString& column, const QString& where);

}  // namespace gl::accountposting

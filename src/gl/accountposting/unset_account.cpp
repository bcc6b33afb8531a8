/*
 * Tells whether an account code was ever filled in, and stops a non-zero line that lacks one.
 */
#include "gl/accountposting/unset_account.h"

#include "gl/accountposting/posting_failure.h"

namespace gl::accountposting {

bool isUnsetAccount(const QString& account)
{
    // One other character makes the code set, as in "10_-___-____"; an empty string skips the loop
    // and counts as unset.
    for (const QChar c : account)
        if (!c.isSpace() && c != u'_' && c != u'-')
            return false;
    return true;
}

QString settledAccount(const QString& account, core::Decimal amount, const QString& column, const QString& where)
{
    if (!amount.isZero() && isUnsetAccount(account))
        throw PostingFailure(column + QStringLiteral(" is not set for ") + where);
    return account;
}

}  // namespace gl::accountposting

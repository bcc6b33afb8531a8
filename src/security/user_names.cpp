/*
 * Compares ids with fixed account names, from exact matching to matching that ignores letter case
 * and outer spaces.
 */
#include "security/user_names.h"

namespace security {

// Expects capitals without outer spaces: "admin" does not match here, though isBuiltInAccount
// accepts it.
bool isPrivilegedUser(const QString& user)
{
    return user == u"ADMIN" || user == u"KESTRIX";
}

bool isHiddenFromRightsLists(const QString& user)
{
    const QString name = user.toUpper();
    return name == u"ORMEL" || name == u"ADMIN" || name == u"KESTRIX";
}

bool isBuiltInAccount(const QString& userId)
{
    return namesKestrixAccount(userId) || userId.trimmed().compare(u"ADMIN", Qt::CaseInsensitive) == 0;
}

bool namesKestrixAccount(const QString& userId)
{
    return userId.trimmed().compare(u"KESTRIX", Qt::CaseInsensitive) == 0;
}

}  // namespace security

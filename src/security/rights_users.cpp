/*
 * Reads the users through a store object made just for this call and keeps the names that
 * isHiddenFromRightsLists lets through.
 */
#include "security/rights_users.h"

#include "security/security_store.h"
#include "security/user_names.h"

namespace security {

QStringList usersForRightsLists(const QString& storeConnectionString)
{
    QStringList names;
    // users() returns its vector by value, so the loop does not need the temporary store to live
    // on.
    for (const StoreUser& user : SecurityStore(storeConnectionString).users())
        if (!isHiddenFromRightsLists(user.userId))
            names.append(user.userId);
    return names;
}

}  // namespace security

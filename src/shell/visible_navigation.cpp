/*
 * Filters the navigation catalogue down to what the user may see, in one pass. A node's parent
 * must therefore come before it in navigationNodes(), or the node stays hidden. The result points
 * into the catalogue and copies no nodes.
 */
#include "shell/visible_navigation.h"

#include "security/security.h"
#include "security/user_names.h"
#include "shell/navigation_catalogue.h"

#include <QSet>

namespace shell {

std::vector<const NavigationNode*> visibleNavigation(security::Security& security)
{
    const QString user = security.user();
    QSet<QString> shown{companyNodeKey};
    std::vector<const NavigationNode*> visible;
    for (const NavigationNode& node : navigationNodes()) {
        bool granted = false;
        // Privileged nodes skip the parent check and depend on the user alone.
        if (node.privilegedOnly)
            granted = security::isPrivilegedUser(user);
        else if (!shown.contains(node.parentKey))
            granted = false;
        else if (node.group)
            granted = security.returnMRights(user, node.module);
        else
            granted = security.returnSMRights(user, node.module, node.text);
        if (granted) {
            shown.insert(node.key);
            visible.push_back(&node);
        }
    }
    return visible;
}

}  // namespace shell

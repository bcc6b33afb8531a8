#pragma once

#include "shell/navigation_node.h"

#include <vector>

namespace security {
class Security;
}

namespace shell {

// The nodes the logged-in user may see, in order: a group when the user
// holds a right of its module, an item when he holds one of its sub-menu
// and its group is shown. Asked afresh at every call.
std::vector<const NavigationNode*> visibleNavigation(security::Security& security);

}  // namespace shell

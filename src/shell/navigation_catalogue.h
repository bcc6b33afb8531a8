#pragma once

#include "shell/navigation_node.h"

#include <QString>

#include <vector>

namespace shell {

inline const QString companyNodeKey = QStringLiteral("Main");

// Every node of the navigation in the order it is shown, the company node
// itself excepted.
const std::vector<NavigationNode>& navigationNodes();
// The node of a key (exact), or null.
const NavigationNode* navigationNode(const QString& key);

}  // namespace shell

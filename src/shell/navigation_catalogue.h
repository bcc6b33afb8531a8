#pragma once

#include "shell/navigation_node.h"

#include <QString>

#include <vector>

namespace shell {

inline const QString companyNodeKey = QStringLiteral("Main");

// Every node of the navigation in the order it is shown, the company node
// itself excepted.
const std::vector<NavigationNode>& navigationNodes();
// The nodes as the groups bar lists them: its company group holds Admin,
// Tax and Data Transfer in that order, where the tree shows Data Transfer
// above Tax; the rest keep their order.
std::vector<const NavigationNode*> inBarOrder(std::vector<const NavigationNode*> nodes);
// The node of a key (exact), or null.
const NavigationNode* navigationNode(const QString& key);

}  // namespace shell

/*
 * Defines the fixed navigation nodes in one table, each naming its parent by key, and gives lookup
 * by key and a sorted order for the bar. The table is built once and shared, so the functions pass
 * pointers into it instead of copies. A node's module and text also reach the rights questions,
 * through the session, when its item list is filled.
 */
#include "shell/navigation_catalogue.h"

#include <QStringList>

#include <algorithm>

namespace shell {

namespace {

const QString administrativeServices = QStringLiteral("Admininstrative Services");

// A group hangs directly under the company node. Its children refer to it by key, not by text:
// "POS" is the parent key where the text is "Point of Sale".
NavigationNode group(const char* key, const char* text, const char* module, const char* image, int barIcon,
                     const char* description)
{
    NavigationNode node;
    node.key = QLatin1String(key);
    node.parentKey = companyNodeKey;
    node.text = QLatin1String(text);
    node.treeImage = QLatin1String(image);
    node.barIcon = barIcon;
    node.module = QLatin1String(module);
    node.group = true;
    node.description = QLatin1String(description);
    return node;
}

// The text is more than a label: filling the node's list makes it the session's current sub-menu.
// Several nodes share "Setup" or "Entry", so the module has to tell them apart.
NavigationNode item(const char* parent, const char* key, const char* text, const char* module, const char* image,
                    int barIcon)
{
    NavigationNode node;
    node.key = QLatin1String(key);
    node.parentKey = QLatin1String(parent);
    node.text = QLatin1String(text);
    node.treeImage = QLatin1String(image);
    node.barIcon = barIcon;
    node.module = QLatin1String(module);
    return node;
}

std::vector<NavigationNode> buildNodes()
{
    // Created with an empty text because the helper takes literals and the caption is a QString;
    // the text and the privileged mark are set before the node goes into the table.
    NavigationNode admin = item("Main", "Admin", "", "Main", "Admin", 1);
    admin.text = administrativeServices;
    admin.privilegedOnly = true;
    // The company-level nodes are asked under the module "Main" in both
    // styles, never under the company's name, which differs per company.
    return {
        admin,
        item("Main", "DataTransfer", "Data Transfer", "Main", "Control", 2),
        item("Main", "Tax", "Tax Services", "Main", "Control", 2),
        group("Accounts", "Accounts", "Accounts", "Main", 1, "General Ledger"),
        item("Accounts", "AccountsSetup", "Setup", "Accounts", "Main", 3),
        item("Accounts", "AccountsD", "Entry", "Accounts", "Entry", 4),
        item("Accounts", "AccountsDE", "Editing", "Accounts", "Edit", 5),
        item("Accounts", "AccountsPE", "Periodic", "Accounts", "Periodic", 6),
        item("Accounts", "AccountsFR", "Financial Reports", "Accounts", "FR", -1),
        item("Accounts", "AccountsRpt", "Reports", "Accounts", "Print", 8),
        group("Inventory", "Inventory", "Inventory", "Main", 2, "Inventory Control"),
        item("Inventory", "InventorySetup", "Setup", "Inventory", "Entry", 3),
        item("Inventory", "InventoryD", "Entry", "Inventory", "Edit", 4),
        item("Inventory", "InventoryDE", "Editing", "Inventory", "Print", 5),
        item("Inventory", "InventoryDayEnd", "Periodic", "Inventory", "Periodic", 6),
        item("Inventory", "InventoryRpt", "Reports", "Inventory", "Print", 8),
        group("POS", "Point of Sale", "Point of Sale", "Main", 5, "Point of Sale"),
        item("POS", "POSSetup", "Setup", "Point of Sale", "Setup", 3),
        item("POS", "POSDE", "Entry", "Point of Sale", "Entry", 4),
        item("POS", "POSEDT", "Editing", "Point of Sale", "Edit", 5),
        item("POS", "POSRpt", "Reports", "Point of Sale", "Print", 8),
        group("CustomKey", "Custom Insight", "CustomKey", "Head", 6, "Custom Insight"),
        item("CustomKey", "Insight", "My Shortcuts", "CustomKey", "Main", 5),
        item("CustomKey", "Favourites", "Favourites", "CustomKey", "Entry", 4),
    };
}

}  // namespace

// Nothing changes the vector after the first call, so pointers to its nodes stay valid while the
// program runs.
const std::vector<NavigationNode>& navigationNodes()
{
    static const std::vector<NavigationNode> nodes = buildNodes();
    return nodes;
}

std::vector<const NavigationNode*> inBarOrder(std::vector<const NavigationNode*> nodes)
{
    static const QStringList companyItems{QStringLiteral("Admin"), QStringLiteral("Tax"),
                                          QStringLiteral("DataTransfer")};
    // Admin ranks 0, Tax 1 and DataTransfer 2. Everything else ranks 3, the list's size, including
    // groups under the company node, which indexOf doesn't find.
    const auto rank = [](const NavigationNode* node) {
        const qsizetype position = node->parentKey == companyNodeKey ? companyItems.indexOf(node->key) : -1;
        return position < 0 ? companyItems.size() : position;
    };
    // The sort must be stable, as all nodes of rank 3 compare equal and have to keep the order
    // they came in. Admin, DataTransfer, Tax, Accounts becomes Admin, Tax, DataTransfer, Accounts.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [&](const NavigationNode* a, const NavigationNode* b) { return rank(a) < rank(b); });
    return nodes;
}

// The key must match exactly, case included. Callers have to expect null for an unknown key.
const NavigationNode* navigationNode(const QString& key)
{
    for (const NavigationNode& node : navigationNodes()) {
        if (node.key == key)
            return &node;
    }
    return nullptr;
}

}  // namespace shell

#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace shell::forms {

// One node of the chart of accounts tree, under the node keyed `parentKey`
// (empty for the root).
struct AccountTreeNode {
    enum class Look { Plain, Blue, Bold, BoldBlue };
    QString parentKey;
    QString key;
    QString text;
    Look look = Look::Plain;

    bool operator==(const AccountTreeNode&) const = default;
};

// The company, its four account families, their segment-1 values, the
// segment-2 values under those and the accounts under those, parents first.
// A branch of one segment-1 value that cannot be read is left out from
// where it failed.
std::vector<AccountTreeNode> accountTreeNodes(db::Connection* connection, const QString& companyName);

// The setup window and code a node's "Modify" opens; nothing for the root
// and the families.
struct AccountTreeTarget {
    QString window;
    QString code;

    bool operator==(const AccountTreeTarget&) const = default;
};
std::optional<AccountTreeTarget> accountTreeTarget(const QString& key);

}  // namespace shell::forms

#pragma once

#include "shell/shortcut.h"

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace shell {

// The custom shortcuts of the company database, shared by all its users.
class ShortcutStore {
public:
    explicit ShortcutStore(db::Connection& connection) : connection_(connection) {}

    std::vector<Shortcut> list();
    std::optional<Shortcut> find(const QString& iconKey);
    // Adds the shortcut, or rewrites the one of its key.
    void save(const Shortcut& shortcut);

private:
    db::Connection& connection_;
};

}  // namespace shell

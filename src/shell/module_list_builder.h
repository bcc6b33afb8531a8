#pragma once

#include "shell/list_entry.h"
#include "shell/list_item.h"

#include <QSet>
#include <QString>

#include <vector>

namespace shell {

class CompanySession;

// The item captions that the open company's settings give.
SettingsCaptions settingsCaptions(CompanySession& session);

// Fills the item list of a navigation node with the items the user holds
// the right of. For "ADMIN" and "KESTRIX" the same questions register
// each item (keys beginning "Admin" excepted) under the node's module and
// sub-menu, so the rights catalogue fills as they browse.
class ModuleListBuilder {
public:
    explicit ModuleListBuilder(CompanySession& session) : session_(session) {}

    std::vector<ListItem> fill(const QString& nodeKey);

private:
    void add(const QString& caption, const QString& key, const QString& icon);
    void addBooks(bool editing);
    void addShortcuts();
    void addFavourites();

    CompanySession& session_;
    bool showCodes_ = false;
    std::vector<ListItem> items_;
    QSet<QString> keys_;
};

}  // namespace shell

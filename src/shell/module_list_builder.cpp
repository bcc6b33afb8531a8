/*
 * Turns the catalogue's entries for a navigation node into the rows a user may see. Fixed entries
 * go straight to the rights check, while the row kinds for books, shortcuts and favourites are
 * first expanded from the open company's data. Either way a row passes through the same method,
 * which asks the right, refuses a repeated key and applies the caption and icon rules.
 */
#include "shell/module_list_builder.h"

#include "core/error.h"
#include "platform/db/query.h"
#include "shell/company_session.h"
#include "shell/error_message.h"
#include "shell/favourites_store.h"
#include "shell/module_list_catalogue.h"
#include "shell/navigation_catalogue.h"
#include "shell/shell_config.h"
#include "shell/shortcut_store.h"

namespace shell {

SettingsCaptions settingsCaptions(CompanySession& session)
{
    // The values go in by position, so their order has to follow the fields of the struct.
    return {session.company().segment1(),   session.company().segment2(),  session.inventory().segment1(),
            session.inventory().segment2(), session.inventory().segment3(), session.inventory().optional4(),
            session.inventory().optional5()};
}

std::vector<ListItem> ModuleListBuilder::fill(const QString& nodeKey)
{
    items_.clear();
    keys_.clear();
    showCodes_ = readConfig(QStringLiteral("ShowTCode")) == QLatin1String("1");
    // Set before any item is added, because the rights question passes the session's module and
    // sub-menu along. A key without a node leaves the previous ones in place.
    if (const NavigationNode* node = navigationNode(nodeKey)) {
        session_.setCurrentModule(node->module);
        session_.setCurrentSubMenu(node->text);
    }
    for (const ListEntry& entry : moduleListEntries(nodeKey, settingsCaptions(session_))) {
        // The try block sits inside the loop: an entry that throws shows its message, the rows
        // added so far stay and the next entry still runs.
        try {
            switch (entry.kind) {
            case ListEntry::Kind::Item: add(entry.text, entry.key, entry.icon); break;
            case ListEntry::Kind::Books: addBooks(false); break;
            case ListEntry::Kind::BooksEditing: addBooks(true); break;
            case ListEntry::Kind::Shortcuts: addShortcuts(); break;
            case ListEntry::Kind::Favourites: addFavourites(); break;
            }
        } catch (const core::Error& error) {
            showError(error.description());
        }
    }
    // Moving leaves the member in an unspecified state, which the clear at the start of the next
    // call puts right.
    return std::move(items_);
}

void ModuleListBuilder::add(const QString& caption, const QString& key, const QString& icon)
{
    const int registration = key.startsWith(QLatin1String("Admin")) ? 0 : 1;
    if (!session_.security().returnRights(session_.user(), key, caption, session_.currentModule(),
                                          session_.currentSubMenu(), registration))
        return;
    // Checked after the right, so a refused row doesn't reserve its key. The first row with a key
    // stays and a later one is reported and dropped.
    if (keys_.contains(key)) {
        showError(QStringLiteral("The item list holds the key %1 already.").arg(key));
        return;
    }
    keys_.insert(key);
    // With codes on, GLTrans reads "GLTrans - Journal Entry"; the plain caption is kept beside it.
    items_.push_back({key, showCodes_ ? key + QStringLiteral(" - ") + caption : caption, caption,
                      icon.isEmpty() ? QStringLiteral("MSN") : icon});
}

void ModuleListBuilder::addBooks(bool editing)
{
    // The two modes read the same rows but use different key prefixes: a book 7 named Cash gives
    // GLBOOK-7 "Cash Entry" or, when editing, GLBOKE-7 "Cash Editing".
    db::Query books(session_.openedConnection(),
                    QStringLiteral("SELECT BookID, BookName FROM GLBooks WHERE Integrated = 0"));
    books.exec();
    while (books.next()) {
        const QString id = books.text(QStringLiteral("BookID"));
        const QString name = books.text(QStringLiteral("BookName"));
        if (editing)
            add(name + QStringLiteral(" Editing"), QStringLiteral("GLBOKE-") + id, QStringLiteral("Entry2"));
        else
            add(name + QStringLiteral(" Entry"), QStringLiteral("GLBOOK-") + id, QStringLiteral("Entry1"));
    }
}

void ModuleListBuilder::addShortcuts()
{
    for (const Shortcut& shortcut : ShortcutStore(session_.openedConnection()).list())
        add(shortcut.iconText, shortcut.iconKey, shortcut.iconImage);
}

void ModuleListBuilder::addFavourites()
{
    for (const Favourite& favourite : FavouritesStore(session_.openedConnection()).list(session_.user()))
        add(favourite.text, favourite.key, favourite.image);
}

}  // namespace shell

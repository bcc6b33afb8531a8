/*
 * Reads and writes rows of the insight table as Shortcut values. Both lookups put their own ending
 * behind one shared SELECT and build the value through one reader, so a new column has to go into
 * the SELECT, the reader and the upsert together.
 */
#include "shell/shortcut_store.h"

#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace shell {

namespace {

const QString columns = QStringLiteral("SELECT IconKey, IconText, IconImage, ControlName, ControlText, AllowEdit "
                                       "FROM insight");

// The values fill Shortcut by position, so their order must follow the order of its fields.
Shortcut read(const db::Query& query)
{
    return {query.text(QStringLiteral("IconKey")),     query.text(QStringLiteral("IconText")),
            query.text(QStringLiteral("IconImage")),   query.text(QStringLiteral("ControlName")),
            query.text(QStringLiteral("ControlText")), query.text(QStringLiteral("AllowEdit"))};
}

}  // namespace

std::vector<Shortcut> ShortcutStore::list()
{
    db::Query query(connection_, columns + QStringLiteral(" ORDER BY IconKey"));
    query.exec();
    std::vector<Shortcut> shortcuts;
    while (query.next())
        shortcuts.push_back(read(query));
    return shortcuts;
}

std::optional<Shortcut> ShortcutStore::find(const QString& iconKey)
{
    db::Query query(connection_, columns + QStringLiteral(" WHERE IconKey = ?"));
    query.exec({iconKey});
    if (!query.next())
        return std::nullopt;
    return read(query);
}

void ShortcutStore::save(const Shortcut& shortcut)
{
    db::Transaction transaction(connection_);
    // Only the first character of allowEdit is stored: "Yes" is written as "Y", and an empty text
    // stays empty. The key stands apart from the values because it picks the row.
    db::RowWriter(connection_, QStringLiteral("insight"))
        .upsert({{QStringLiteral("IconText"), shortcut.iconText},
                 {QStringLiteral("IconImage"), shortcut.iconImage},
                 {QStringLiteral("ControlName"), shortcut.controlName},
                 {QStringLiteral("ControlText"), shortcut.controlText},
                 {QStringLiteral("AllowEdit"), shortcut.allowEdit.left(1)}},
                {{QStringLiteral("IconKey"), shortcut.iconKey}});
    transaction.commit();
}

}  // namespace shell

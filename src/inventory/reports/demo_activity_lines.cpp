/*
 * Adds a sample title with its accounts through the store, and can be run again because it stops
 * once any title exists.
 */
#include "inventory/reports/demo_activity_lines.h"

#include "inventory/reports/activity_line_store.h"
#include "platform/db/query.h"

#include <QStringList>

namespace inventory {

void addActivityLinesDemo(db::Connection& company)
{
    ActivityLineStore store(company);
    if (!store.titles().empty())
        return;
    QStringList accounts;
    db::Query cash(company, "SELECT AccountID FROM GLAMF WHERE AccountID LIKE '01-001-%' ORDER BY AccountID");
    cash.exec();
    while (cash.next())
        accounts << cash.text("AccountID");
    // Checked before the title is added, so that no title is left without accounts.
    if (accounts.isEmpty())
        return;
    const std::int64_t line = store.addTitle("Cash and Bank");
    // The empty previous ID makes each call an insert.
    for (const QString& account : accounts)
        store.saveAccount(line, {}, account, true);
}

}  // namespace inventory

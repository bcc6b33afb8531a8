/*
 * Stores one two-for-one scheme covering the current calendar year in a company that has none,
 * then calculates it.
 */
#include "inventory/incentives/demo_incentives.h"

#include "inventory/incentives/incentive_store.h"
#include "platform/db/query.h"

#include <QStringList>

namespace inventory {

void addIncentivesDemo(db::Connection& company)
{
    // The scalar is null when the table has no rows, so a scheme under any number stops the
    // seeding.
    if (!db::scalar(company, "SELECT 1 FROM ICINCNTQ").isNull())
        return;
    QStringList items;
    {
        db::Query query(company, "SELECT ItemID FROM ICITEM ORDER BY ItemID LIMIT 2");
        query.exec();
        while (query.next())
            items << query.text("ItemID");
    }
    if (items.size() < 2)
        return;
    const int year = QDate::currentDate().year();
    IncentiveStore store(company);
    store.save(1, {QStringLiteral("Two earn one"), QDate(year, 1, 1), QDate(year, 12, 31), items.at(0), core::Decimal(2),
                   items.at(1), core::Decimal(1)});
    // calculate is given just the number, so the scheme must be stored first.
    store.calculate(1, QStringLiteral("ADMIN"));
}

}  // namespace inventory

/*
 * Clears instalments for each distinct location and customer pair in PSINSTLHV while the update
 * trigger of PSINSTLD is out of the way. The trigger's definition is read first, then the trigger
 * is dropped, the pairs are worked through, and the saved definition is executed again on success
 * and on failure alike.
 */
#include "shell/transfer/instalment_repair/installment_fix.h"

#include "database/catalogue.h"
#include "database/clear_installments.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <optional>
#include <utility>
#include <vector>

namespace shell::transfer {

namespace {

const QString kTrigger = QStringLiteral("PSINSTLD_update_log");

// SQLite drops a trigger by its name alone, while the other branch must also name the table it
// belongs to.
void dropTrigger(db::Connection& connection)
{
    const db::Dialect& dialect = connection.dialect();
    const QString trigger = dialect.quoteIdentifier(kTrigger);
    db::execute(connection, connection.backend() == db::Backend::SQLite
                                ? QStringLiteral("DROP TRIGGER %1").arg(trigger)
                                : QStringLiteral("DROP TRIGGER %1 ON %2").arg(trigger, dialect.quoteIdentifier("PSINSTLD")));
}

// The pairs are read into memory before the first clear, which gives the total for the progress
// and keeps this query from running alongside the changes.
std::vector<std::pair<qlonglong, qlonglong>> planHolders(db::Connection& connection)
{
    db::Query rows(connection, "SELECT DISTINCT LocID, CustID FROM PSINSTLHV");
    rows.exec();
    std::vector<std::pair<qlonglong, qlonglong>> holders;
    while (rows.next())
        holders.emplace_back(rows.integer("LocID"), rows.integer("CustID"));
    return holders;
}

}  // namespace

void fixInstallments(db::Connection& connection, const std::function<void(int, int)>& progress)
{
    connection.ensureOpen();
    // On PostgreSQL the trigger's function stays while the trigger is dropped.
    const std::optional<QString> trigger = database::catalogue::triggerDefinition(connection, kTrigger);
    // The drop stands outside the try block: if it fails, there is no trigger to put back.
    if (trigger)
        dropTrigger(connection);
    try {
        const std::vector<std::pair<qlonglong, qlonglong>> holders = planHolders(connection);
        database::InstallmentClearer clearer(connection);
        int done = 0;
        for (const auto& [location, customer] : holders) {
            clearer.clear(location, customer);
            // Three pairs report (1, 3), (2, 3) and (3, 3), each after its clear has returned.
            if (progress)
                progress(++done, int(holders.size()));
        }
    } catch (...) {
        // An exception from the progress callback also comes through here, so the trigger returns
        // before the error goes on to the caller.
        if (trigger)
            db::execute(connection, *trigger);
        throw;
    }
    if (trigger)
        db::execute(connection, *trigger);
}

}  // namespace shell::transfer

/*
 * Checks that upgrading an older company database leaves the same schema as a fresh one and fills
 * each stock line's date from its document. The test starts from a fresh database, writes one
 * document of each kind, notes the schema, takes the later columns and indexes away, sets the
 * version back and runs the upgrade.
 */
#include "support/ledger_documents.h"
#include "support/backend_fixture.h"
#include "support/company_template.h"
#include "support/schema_catalogue.h"
#include "support/schema_versions.h"

#include "database/schema_upgrade.h"
#include "platform/db/connection.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using testsupport::LedgerDocuments;
using core::Decimal;

class LineDatesUpgradeTest : public testsupport::CompanyDatabaseTest {};

TEST_P(LineDatesUpgradeTest, AnUpgradeGivesEveryStockLineItsDocumentsDateAndTheIndexesOfAFreshDatabase)
{
    const QDate day(2025, 4, 2);
    const QString item = "01-01-01-0001";
    LedgerDocuments documents(connection());
    // Each document gets its own day, in the same order as the tables listed below, so a table's
    // position is also its offset in days.
    documents.receipt(1, 1, day, item, Decimal(5), Decimal(1), Decimal(2));
    documents.purchaseReturn(1, 1, day.addDays(1), item, Decimal(1), Decimal(1), Decimal(2));
    documents.transfer(1, 2, 1, day.addDays(2), item, Decimal(1), Decimal(1), Decimal(2));
    documents.consumption(1, 1, day.addDays(3), item, Decimal(1), Decimal(1), Decimal(2));
    documents.sale(1, 1, day.addDays(4), item, Decimal(1), Decimal(1), Decimal(2));
    documents.assembly(1, 1, day.addDays(5), 9, item, Decimal(1), Decimal(1), Decimal(2), Decimal(2));
    // The schema has to be noted before anything is taken away, as it is the result the upgrade
    // must reach.
    const std::vector<std::string> fresh = testsupport::schemaCatalogue(connection());

    // The lines and item indexes as they were before.
    const struct {
        const char* table;
        const char* itemIndex;
        const char* itemColumns;
    } lines[] = {{"ICRECD", "ICRECDItemLoc", "ItemID, LocID"},      {"ICRETD", "ICRETDItemLoc", "ItemID, LocID"},
                 {"ICTRAND", "ICTRANDItemLoc", "ItemID, FromLocID"}, {"ICCNSD", "ICCNSDItem", "ItemID"},
                 {"PSSALED", "PSSALEDItemLoc", "ItemID, LocID"},    {"ICASMD", "ICASMDItemLoc", "ItemID, LocID"}};
    for (const auto& line : lines) {
        // The index goes first because SQLite refuses to drop a column that an index uses. The
        // older one is then made under the same name, without the date.
        run(QString("DROP INDEX %1").arg(line.itemIndex));
        run(QString("ALTER TABLE %1 DROP COLUMN DocDate").arg(line.table));
        run(QString("CREATE INDEX %1 ON %2 (%3)").arg(line.itemIndex, line.table, line.itemColumns));
    }
    // Nor had the orders the columns a later step gives them.
    for (const char* column : {"LinkDetID", "Posted"})
        run(QString("ALTER TABLE PSOrdH DROP COLUMN %1").arg(column));
    // The upgrade chooses its steps by this number, so it must stand just before the step that
    // adds the dates.
    run("UPDATE SchemaVersion SET Version = ?",
        {testsupport::versionBeforeCompanyStep(connection().dialect(), "ICRECD ADD COLUMN DocDate")});
    database::upgradeCompanyDatabase(connection());

    EXPECT_EQ(testsupport::schemaCatalogue(connection()), fresh);
    // The receipt line must carry 2 April and the assembly line, five places on, 7 April.
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(value(QString("SELECT DocDate FROM %1").arg(lines[kind].table)).toDate(), day.addDays(kind))
            << lines[kind].table;
}

KESTRIX_BOTH_BACKENDS(LineDatesUpgradeTest);

}  // namespace

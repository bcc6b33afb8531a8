/*
 * Tests the stores under the location and area screens, without widgets: how typed text becomes a
 * key, how rows are found and saved, and what is refused. Most cases put a row into ICLOC as the
 * wizard would, call the store, then read the table back with SQL so that the store's own reading
 * does not vouch for its writing. Lookups return an empty optional for an unknown number, while a
 * save that breaks a limit throws core::Error.
 */
#include "inventory_database_test.h"

#include "core/date_formats.h"
#include "core/error.h"
#include "inventory/locations/area_store.h"
#include "inventory/locations/demo_locations.h"
#include "inventory/locations/location_store.h"
#include "widgets/setup_key.h"

namespace {

using inventory::Location;
using inventory::LocationStore;

class LocationStoreTest : public InventoryDatabaseTest {};

TEST_P(LocationStoreTest, TheTypedKeyFindsTheLocationItBeginsWith)
{
    insertWizardLocation(7, "Head Office");
    insertWizardLocation(12, "Shop");
    // Leading zeros and inner blanks do not count ("007" is 7, "1 2" is 12) and letters after the
    // digits are dropped ("12ab" is 12). "1.5" is not cut down to 1 but gives no key.
    const struct {
        const char* typed;
        std::optional<std::int64_t> found;
    } cases[] = {{"007", 7}, {"1 2", 12}, {"12ab", 12}, {"abc", std::nullopt}, {"1.5", std::nullopt}};
    LocationStore store(connection());
    for (const auto& c : cases) {
        const widgets::SetupKey key = widgets::numericKey(c.typed);
        EXPECT_EQ(key.ready(), c.found.has_value()) << c.typed;
        // find() is dereferenced without a test, so a new case with a key also needs its row
        // inserted above.
        if (key.ready())
            EXPECT_EQ(store.find(key.number)->id, *c.found) << c.typed;
    }
    EXPECT_EQ(widgets::numericKey("1.5").state, widgets::SetupKey::State::Refused);
}

TEST_P(LocationStoreTest, TheWizardsLocationWithNullColumnsLoadsAndSaves)
{
    // The number 3 is what the dbid check at the end looks for; the save has to stamp it on the
    // row.
    insertSetup(3);
    insertWizardLocation(1, "Head Office");
    LocationStore store(connection());
    Location location = *store.find(1);
    EXPECT_EQ(location.shortName, "");
    EXPECT_EQ(location.address, "");
    EXPECT_FALSE(location.inactive);
    location.city = "Lahore";
    location.singleUserReceipts = true;
    store.save(location);
    const Location saved = *store.find(1);
    EXPECT_EQ(saved.city, "Lahore");
    EXPECT_TRUE(saved.singleUserReceipts);
    EXPECT_EQ(value("SELECT LocShort FROM ICLOC WHERE LocID = 1").toString(), "");
    // The save replaces the NULLs with empty text even in columns the test did not edit, such as
    // LocShort.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICLOC WHERE LocShort IS NULL OR Address IS NULL").toInt(), 0);
    EXPECT_EQ(value("SELECT Inactive FROM ICLOC WHERE LocID = 1").toInt(), 0);
    EXPECT_EQ(value("SELECT dbid FROM ICLOC WHERE LocID = 1").toInt(), 3);
    EXPECT_EQ(value("SELECT SysDate FROM ICLOC WHERE LocID = 1").toString(), core::sysDate(QDate::currentDate()));
}

TEST_P(LocationStoreTest, ARowAddedElsewhereAfterTheLookupIsUpdatedNotDoubled)
{
    LocationStore store(connection());
    // The order matters here: the lookup finds nothing, then another writer adds number 5. The
    // save has to go by the table as it is now, since trusting the earlier answer would insert a
    // second row.
    EXPECT_FALSE(store.find(5));
    insertWizardLocation(5, "Warehouse");
    store.save({5, "Main Warehouse", "WH", "", "", false, false});
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICLOC").toInt(), 1);
    EXPECT_EQ(store.find(5)->name, "Main Warehouse");
}

TEST_P(LocationStoreTest, WhatTheColumnsCannotHoldIsRefusedWithNothingWritten)
{
    LocationStore store(connection());
    // Each entry breaks one limit, by the smallest step over it: number 0 or 1000, a name of 51
    // characters, a short name of 16, and 51 characters in each of the next two fields.
    const Location refused[] = {{0, "Zero"},
                                {1000, "Too high"},
                                {1, QString(51, 'x')},
                                {1, "Shop", QString(16, 'x')},
                                {1, "Shop", "", QString(51, 'x')},
                                {1, "Shop", "", "", QString(51, 'x')}};
    for (const Location& location : refused)
        EXPECT_THROW(store.save(location), core::Error) << location.id;
    // One count after the loop is enough, as a row written by a refused save would still be there.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICLOC").toInt(), 0);
}

TEST_P(LocationStoreTest, AreasAreKeptByNumberWithTheirStamps)
{
    insertSetup(2);
    inventory::AreaStore store(connection());
    EXPECT_FALSE(store.name(4));
    store.save(4, "North");
    // Saving the same number again renames the area, so one row is left, not two.
    store.save(4, "North Side");
    EXPECT_EQ(*store.name(4), "North Side");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICAREAS").toInt(), 1);
    EXPECT_EQ(value("SELECT dbid FROM ICAREAS").toInt(), 2);
    // Area numbers stop sooner than location numbers: 100 is already too high, where a location is
    // refused at 1000.
    EXPECT_THROW(store.save(100, "Too high"), core::Error);
    EXPECT_THROW(store.save(5, QString(51, 'x')), core::Error);
    EXPECT_FALSE(store.name(5));
}

TEST_P(LocationStoreTest, TheDemoAddsItsLocationsAndAreasOnce)
{
    // Number 1 is taken before the demo runs, and its name must survive. The demo then adds two
    // more locations to reach 3, and its second run adds none.
    insertWizardLocation(1, "Main");
    inventory::addLocationsDemo(connection());
    inventory::addLocationsDemo(connection());
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICLOC").toInt(), 3);
    EXPECT_EQ(value("SELECT LocName FROM ICLOC WHERE LocID = 1").toString(), "Main");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICAREAS").toInt(), 3);
}

KESTRIX_BOTH_BACKENDS(LocationStoreTest);

}  // namespace

/*
 * Loads common::Inventory from a fresh database and checks what it holds, what it answers and
 * which message boxes it raised. Option tests write an ICSETUP row with insertOptions, may then
 * damage the row or drop the table through run, and finally call loaded(), which connects an
 * Inventory and stores the options. Other tests ask a connected Inventory for the server date, a
 * location name or a user's location rights without loading options first. The recorded prompts
 * tell a silent fallback from a reported error.
 */
#include "common/inventory.h"
#include "support/settings_database_test.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "support/builders/inventory_options.h"
#include "support/builders/location.h"

namespace {

using common::QvCost_Method;
using common::QvSegmentLinkOn;

class InventoryTest : public testsupport::SettingsDatabaseTest {
protected:
    void insertOptions()
    {
        // The load test expects "Group" from " Group ", so the names must be trimmed on the way
        // in. It also expects true from errSrNo 5, so a flag column may hold a nonzero number
        // other than 1.
        testsupport::InventoryOptions()
            .segmentNames(" Group ", "Family ", " Kind")
            .costingMethod(2)
            .currentLocId(3)
            .currentDateOnly(1)
            .errSrNo(5)
            .insert(connection());
    }
    common::Inventory loaded()
    {
        common::Inventory inventory;
        // The connection has to be set before storeOptions, which reads through it. The returned
        // Inventory stays connected, so a test can go on to call currentDate on it.
        inventory.setConnection(&connection());
        inventory.storeOptions();
        return inventory;
    }
    QDate serverDate()
    {
        // The expected date comes from the database and not from the test machine's clock, as the
        // two may be on different days. The dialect supplies the SQL expression because back ends
        // spell it differently.
        return db::scalar(connection(), QStringLiteral("SELECT %1").arg(connection().dialect().currentDate()))
            .toDate();
    }
};

TEST_P(InventoryTest, LoadsTheInventoryOptions)
{
    insertOptions();
    const common::Inventory inventory = loaded();

    EXPECT_TRUE(inventory.hasOptions());
    EXPECT_EQ(inventory.segment1(), "Group");
    EXPECT_EQ(inventory.segment2(), "Family");
    EXPECT_EQ(inventory.segment3(), "Kind");
    // Values that insertOptions does not set, such as this one and the book ids, come from the
    // defaults of the inserted row.
    EXPECT_EQ(inventory.optional4(), "Colour");
    EXPECT_EQ(inventory.optional5(), "Size");
    EXPECT_EQ(inventory.costingMethod(), QvCost_Method::MOVING_AVERAGE);
    EXPECT_EQ(inventory.linkOnSegment(), QvSegmentLinkOn::SEGMENT_2);
    EXPECT_EQ(inventory.bookIdReceipt(), "PR");
    EXPECT_EQ(inventory.bookIdReturn(), "RT");
    EXPECT_EQ(inventory.bookIdConsumption(), "CN");
    EXPECT_EQ(inventory.bookIdTransfer(), "TR");
    EXPECT_EQ(inventory.bookIdSale(), "SL");
    EXPECT_EQ(inventory.bookIdProduction(), "PD");
    EXPECT_EQ(inventory.BookID_PaymentReceitps(), "PY");
    EXPECT_EQ(inventory.bookIdPosAdjustments(), "AD");
    EXPECT_EQ(inventory.bookIdAssembly(), "AS");
    EXPECT_EQ(inventory.currentLocId(), 3);
    EXPECT_EQ(inventory.allowLocId(), 1);
    EXPECT_EQ(inventory.currentDateOnly(), 1);
    EXPECT_TRUE(inventory.allowNegative());
    EXPECT_TRUE(inventory.errorOnEmptySerial());
    EXPECT_EQ(inventory.salesLinkOn(), 1);
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(InventoryTest, NoOptionsRowKeepsTheInitialValuesWithoutAMessage)
{
    common::Inventory inventory = loaded();
    EXPECT_FALSE(inventory.hasOptions());
    EXPECT_EQ(inventory.costingMethod(), QvCost_Method::FIFO);
    EXPECT_EQ(inventory.bookIdSale(), "");
    EXPECT_FALSE(inventory.errorOnEmptySerial());
    EXPECT_TRUE(prompts().calls().isEmpty());
    // The date does not depend on the options: with no row loaded, currentDate still gets it from
    // the server.
    EXPECT_EQ(inventory.currentDate(), serverDate());
}

TEST_P(InventoryTest, NullColumnsAreReportedOnceAndTheOtherMembersStillLoad)
{
    insertOptions();
    // Two columns are null but one message is expected, and it names CostingMethod. SlBookID just
    // keeps its initial empty text, while the columns that do hold values still load.
    run(QStringLiteral("UPDATE ICSETUP SET CostingMethod = NULL, SlBookID = NULL"));
    const common::Inventory inventory = loaded();

    EXPECT_EQ(inventory.costingMethod(), QvCost_Method::FIFO);
    EXPECT_EQ(inventory.bookIdSale(), "");
    EXPECT_EQ(inventory.bookIdReceipt(), "PR");
    EXPECT_EQ(inventory.currentLocId(), 3);
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls().front().text,
              "Error 94 (Invalid use of Null (ICSETUP.CostingMethod)) in procedure StoreOptions of Class Module "
              "Inventory");
    EXPECT_EQ(prompts().calls().front().title, "Error");
    EXPECT_EQ(prompts().calls().front().icon, platform::MessageIcon::Critical);
}

TEST_P(InventoryTest, ACodeOutsideTheChoicesIsReportedNotTakenForFifo)
{
    insertOptions();
    run(QStringLiteral("UPDATE ICSETUP SET CostingMethod = 7"));
    const common::Inventory inventory = loaded();
    // 7 matches no costing method, so the member keeps its initial FIFO. The message is what sets
    // this apart from a row that really holds FIFO.
    EXPECT_EQ(inventory.costingMethod(), QvCost_Method::FIFO);
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_TRUE(prompts().calls().front().text.contains("CostingMethod holds 7"));
}

TEST_P(InventoryTest, AFailedQueryIsReportedOnce)
{
    run(QStringLiteral("DROP TABLE ICSETUP"));
    const common::Inventory inventory = loaded();
    ASSERT_EQ(prompts().calls().size(), 1);
    // Only the end of the text is compared, which leaves the database's own error wording free to
    // differ between back ends.
    EXPECT_TRUE(prompts().calls().front().text.endsWith("in procedure StoreOptions of Class Module Inventory"));
}

TEST_P(InventoryTest, CurrentDateIsTheServersDateAndOpensAClosedConnection)
{
    common::Inventory inventory;
    inventory.setConnection(&connection());
    // Closing after setConnection leaves the Inventory with a connection that is set but not open,
    // which currentDate must cope with.
    connection().close();
    EXPECT_EQ(inventory.currentDate(), serverDate());
    EXPECT_TRUE(connection().isOpen());
}

TEST_P(InventoryTest, CurrentDateWithoutAConnectionKeepsTheDateReadLast)
{
    common::Inventory inventory;
    // 30 December 1899 is day zero of the OLE Automation date type, and here it stands for a date
    // not read yet.
    EXPECT_EQ(inventory.currentDate(), QDate(1899, 12, 30));
    inventory.setConnection(&connection());
    const QDate today = inventory.currentDate();
    // Without a connection there is no server to ask, so the date from the previous call must have
    // been kept in the object.
    inventory.setConnection(nullptr);
    EXPECT_EQ(inventory.currentDate(), today);
}

TEST_P(InventoryTest, GetLocNameGivesTheNameOrEmptyText)
{
    testsupport::addLocation(connection(), 4, "North Shop");
    // Location 5 exists without a name and location 6 does not exist; both give empty text, so a
    // caller cannot tell them apart.
    testsupport::Location(5, {}).insert(connection());
    common::Inventory inventory;
    inventory.setConnection(&connection());
    EXPECT_EQ(inventory.getLocName(4), "North Shop");
    EXPECT_EQ(inventory.getLocName(5), "");
    EXPECT_EQ(inventory.getLocName(6), "");
}

struct RightsCase {
    const char* user;
    std::int32_t locId;
    std::int16_t locType;
    bool expected;
};

class LocationRightsTest : public testsupport::SettingsDatabaseTest {};

TEST_P(LocationRightsTest, FollowTheUserLocsRowsAndThePrivilegedNames)
{
    // CLERK gets one right at one location, so a query differing in either the location or the
    // type must be refused. The apostrophe in O'BRIEN would end a SQL text literal early if the
    // name were pasted in unescaped.
    testsupport::grantLocation(connection(), "CLERK", 3, testsupport::LocationRight::TransferFrom);
    testsupport::grantLocation(connection(), "O'BRIEN", 2);
    common::Inventory inventory;
    inventory.setConnection(&connection());
    // Location 99 has no granted row, so a true there can only come from the privileged name.
    // Lower-case "admin" is refused, so those names are matched by case.
    const RightsCase cases[] = {
        {"CLERK", 3, 1, true},    {"CLERK", 3, 0, false},  {"CLERK", 3, 2, false},  {"CLERK", 4, 1, false},
        {"O'BRIEN", 2, 0, true},  {"O'BRIEN", 3, 1, false}, {"BRIEN", 2, 0, false}, {"ADMIN", 99, 2, true},
        {"KESTRIX", 99, 0, true}, {"admin", 99, 2, false},
    };
    for (const RightsCase& c : cases)
        EXPECT_EQ(inventory.getLocRights(QString::fromUtf8(c.user), c.locId, c.locType), c.expected)
            << c.user << " at " << c.locId << " type " << c.locType;
}

TEST_P(LocationRightsTest, UnreadableRightsRefuseExceptForThePrivilegedNames)
{
    run(QStringLiteral("DROP TABLE UserLocs"));
    common::Inventory inventory;
    inventory.setConnection(&connection());
    // A failed read counts as no right and raises no box, while a privileged name is accepted even
    // though the table is gone.
    EXPECT_FALSE(inventory.getLocRights(QStringLiteral("CLERK"), 3, 1));
    EXPECT_TRUE(inventory.getLocRights(QStringLiteral("ADMIN"), 3, 1));
    EXPECT_TRUE(prompts().calls().isEmpty());
}

// TEST_P bodies run only for an instantiated suite, so each fixture class needs its own line here.
KESTRIX_BOTH_BACKENDS(InventoryTest);
KESTRIX_BOTH_BACKENDS(LocationRightsTest);

}  // namespace

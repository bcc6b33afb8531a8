/*
 * Runs the demo setup twice on one database and checks that the row counts are those of a single
 * run, and that the four PSCUS customers come out of the view with an account name.
 */
#include "pos/setup/demo_pos_setup.h"
#include "pos_database_test.h"

namespace {

class PosSetupDemoTest : public PosDatabaseTest {};

TEST_P(PosSetupDemoTest, TheDemoSetupIsAddedOnce)
{
    pos::addPosSetupDemo(connection());
    pos::addPosSetupDemo(connection());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSCOLL"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSRECTYP"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSCUS"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSCUSV WHERE SubAccName IS NOT NULL"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEBTORS WHERE TypeID = 'CRED'"), 4);
}

KESTRIX_BOTH_BACKENDS(PosSetupDemoTest);

}  // namespace

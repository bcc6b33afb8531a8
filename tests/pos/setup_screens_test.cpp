/*
 * Drives three setup screens by keyboard, buttons and the prompts they raise, then reads the
 * outcome back from the widgets and the database. The fixture seeds one location, one transaction
 * type and two accounts; a test adds the further rows it needs before it opens its screen. Much
 * hangs on Tab: leaving a field looks its value up, fills the description beside it and settles
 * whether the save button reads &Add or &Save. The answer to a prompt is queued before the key or
 * click that raises it.
 */
#include "pos/setup/collection_type_screen.h"
#include "pos/setup/payment_mode_screen.h"
#include "pos/setup/pos_options_screen.h"
#include "pos_database_test.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

namespace {

class SetupScreensTest : public PosDatabaseTest {
protected:
    void SetUp() override
    {
        PosDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so without this
        // return the inserts below would still run on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertLocation(1, "Head office");
        insertTransactionType("CASH", "Cash sale", 0);
        // The first flag marks an account with a sub-ledger. 20-100-0001 is therefore refused in
        // the plain sales field, yet accepted as the main account, where it ticks chkSubLed.
        insertAccount("20-100-0001", true, false, "Customers");
        insertAccount("40-100-0001", false, false, "Sales");
    }
};

TEST_P(SetupScreensTest, CollectionTypesRefuseAControlAccountInAPlainField)
{
    auto* screen = open<pos::CollectionTypeScreen>("QvPSSTUP.ctlCOLL", "ACCOUNTS");
    ASSERT_NE(screen, nullptr);
    screen->txtLocID->setFocus();
    type("1");
    press(Qt::Key_Tab);
    screen->txtTypeID->setFocus();
    type("CASH");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->txtTypeDes->text(), "Cash sale");
    EXPECT_EQ(screen->cmdSave->text(), "&Add");

    auto* sales = uidriver::child<QLineEdit>(screen, "txtSales");
    sales->setFocus();
    type("20-100-0001");
    // Queued before Tab, because the message comes up while the key press is still being handled.
    prompts().answer(platform::MessageAnswer::Ok);
    press(Qt::Key_Tab);
    EXPECT_EQ(prompts().messages(), QStringList{"Account Code not found in chart of account."});
    EXPECT_EQ(prompts().calls().front().title, "ACCOUNTS");
    EXPECT_EQ(QApplication::focusWidget(), sales);

    // The refusal left the focus in this field, so replacing the text and pressing Tab runs the
    // same check again, this time with an account that has no sub-ledger.
    sales->setText("40-100-0001");
    press(Qt::Key_Tab);
    EXPECT_EQ(uidriver::child<QLineEdit>(screen, "txtSalesDesc")->text(), "Sales");
    auto* control = uidriver::child<QLineEdit>(screen, "txtAccountID");
    control->setFocus();
    type("20-100-0001");
    press(Qt::Key_Tab);
    EXPECT_TRUE(screen->chkSubLed->isChecked());
    EXPECT_TRUE(screen->chkHireSale->isEnabled());
    EXPECT_TRUE(screen->SSTab1->isTabEnabled(1));
    click(screen->cmdSave);
    EXPECT_EQ(value("SELECT SalesACC FROM PSCOLL WHERE LocID = 1 AND TypeID = 'CASH'").toString(), "40-100-0001");
    EXPECT_FALSE(screen->cmdSave->isEnabled());
}

TEST_P(SetupScreensTest, AStoredCollectionTypeLoadsAndANewPairStartsEmpty)
{
    insertTransactionType("CRED", "Credit sale", 1);
    // Only the cost of sales account is absent from the chart, so loading the row raises exactly
    // one message while the sales and main accounts still get their names.
    testsupport::CollectionType(1, "CASH", "20-100-0001")
        .account("SalesACC", "40-100-0001")
        .account("COGSACC", "50-999-0001")
        .surcharge(25, 2, 3)
        .insert(connection());
    auto* screen = open<pos::CollectionTypeScreen>("QvPSSTUP.ctlCOLL", "ACCOUNTS");
    ASSERT_NE(screen, nullptr);
    screen->txtLocID->setFocus();
    type("1");
    press(Qt::Key_Tab);
    screen->txtTypeID->setFocus();
    type("CASH");
    // The cost of sales account has left the chart since.
    prompts().answer(platform::MessageAnswer::Ok);
    press(Qt::Key_Tab);
    EXPECT_EQ(prompts().messages(), QStringList{"Account Code not found in chart of account."});
    EXPECT_EQ(screen->cmdSave->text(), "&Save");
    EXPECT_TRUE(screen->cmdDelete->isEnabled());
    EXPECT_EQ(uidriver::child<QLineEdit>(screen, "txtSalesDesc")->text(), "Sales");
    EXPECT_EQ(uidriver::child<QLineEdit>(screen, "txtAccName")->text(), "Customers");
    EXPECT_EQ(screen->txtValue->text(), "25");
    EXPECT_EQ(screen->txtGDays->text(), "3");

    // CRED exists as a transaction type but has no row for location 1, so the screen goes back
    // from &Save to &Add and empties the account fields.
    screen->txtTypeID->setFocus();
    screen->txtTypeID->setText("CRED");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    EXPECT_EQ(uidriver::child<QLineEdit>(screen, "txtSales")->text(), "");
    EXPECT_EQ(uidriver::child<QLineEdit>(screen, "txtSalesDesc")->text(), "");
    // Not everything is emptied for a new pair: the 25 loaded with CASH stays in the value box.
    EXPECT_EQ(screen->txtValue->text(), "25");
}

TEST_P(SetupScreensTest, AFailedPaymentModeSaveIsReportedAndTheButtonsStay)
{
    auto* screen = open<pos::PaymentModeScreen>("QvPSSTUP.ctlRECTYP", "RECEIPT TYPES");
    ASSERT_NE(screen, nullptr);
    screen->txtLocID->setFocus();
    type("1");
    press(Qt::Key_Tab);
    // No setFocus is needed here, since Tab has moved on from the location to the payment mode.
    type("3");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    screen->txtDescp->setText("Cash");
    screen->txtAccountID->setText("40-100-0001");
    // Renamed only after the lookup has reached &Add, so that the save is the one step that meets
    // the absent table.
    run("ALTER TABLE PSRECTYP RENAME TO PSRECTYPGONE");
    prompts().answer(platform::MessageAnswer::Ok);
    click(screen->cmdSave);
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls().front().icon, platform::MessageIcon::Critical);
    EXPECT_EQ(prompts().calls().front().title, "RECEIPT TYPES");
    EXPECT_TRUE(screen->cmdSave->isEnabled());
}

TEST_P(SetupScreensTest, APaymentModeAccountWithASubLedgerNeedsItsSubAccount)
{
    // The account has a sub-ledger holding the single party 2, which makes 9 an unknown sub
    // account further down.
    insertAccount("10-200-0001", true, false, "Banks");
    insertParty("10-200-0001", 2, "City Bank");
    auto* screen = open<pos::PaymentModeScreen>("QvPSSTUP.ctlRECTYP", "RECEIPT TYPES");
    ASSERT_NE(screen, nullptr);
    screen->txtLocID->setFocus();
    type("1");
    press(Qt::Key_Tab);
    type("2");
    press(Qt::Key_Tab);
    type("Cheque");
    press(Qt::Key_Tab);
    type("10-200-0001");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->txtAccName->text(), "Banks");
    EXPECT_TRUE(screen->txtSubAccID->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), screen->txtSubAccID);

    // Saving without a sub account is refused, so nothing may reach PSRECTYP until the later click
    // with 2 entered.
    prompts().answer(platform::MessageAnswer::Ok);
    click(screen->cmdSave);
    EXPECT_EQ(prompts().messages(), QStringList{"Please enter sub account code."});
    screen->txtSubAccID->setFocus();
    screen->txtSubAccID->setText("9");
    prompts().answer(platform::MessageAnswer::Ok);
    press(Qt::Key_Tab);
    // The messages pile up over the test, so the newest is read with back(); the first refusal is
    // still in the list.
    EXPECT_EQ(prompts().messages().back(), "Sub Ledger Code Code not found.");
    EXPECT_EQ(QApplication::focusWidget(), screen->txtSubAccID);
    screen->txtSubAccID->setText("2");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->txtSubAccName->text(), "City Bank");
    click(screen->cmdSave);
    // The helper returns the value of the selected column, not a number of rows: 2 is the stored
    // sub account.
    EXPECT_EQ(count("SELECT SubAccID FROM PSRECTYP WHERE LocID = 1 AND PayModeID = 2"), 2);
    EXPECT_FALSE(screen->cmdSave->isEnabled());

    // A plain account puts the sub account back to 0 and closes it.
    screen->txtAccountID->setFocus();
    screen->txtAccountID->setText("40-100-0001");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->txtSubAccID->text(), "0");
    EXPECT_FALSE(screen->txtSubAccID->isEnabled());
}

TEST_P(SetupScreensTest, OptionsLoadTheStoredDaysAndSaveThemInOrder)
{
    // Each digit of Holidays is a day's index plus one, so '71' ticks days[6] and days[0]. Saving
    // walks the boxes in order and writes '17'. The 12 invoice copies show as 1, and 1 is what
    // gets stored.
    run("INSERT INTO PSOPT (CompanyID, Holidays, STaxIncl, InvCopies, PaymCopies) VALUES ('C01', '71', 0, 12, 3)");
    auto* screen = open<pos::PosOptionsScreen>("QvPSSTUP.ctlPSOPT", "Options");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->days[0]->isChecked());
    EXPECT_TRUE(screen->days[6]->isChecked());
    EXPECT_TRUE(screen->optStaxExcluded->isChecked());
    EXPECT_EQ(screen->txtInvCopies->text(), "1");
    EXPECT_EQ(screen->txtPaymCopies->text(), "3");
    screen->CheckHolidays("");
    EXPECT_TRUE(screen->days[0]->isChecked());
    // A single step of the scroll bar takes the 3 loaded from the row to 4, the number the save
    // must then store.
    screen->vscPaym->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(screen->txtPaymCopies->text(), "4");
    click(screen->cmdSave);
    // The window closes some time after the click, so the test waits for it. The checks that
    // follow read the database and no longer touch screen, which belonged to that window.
    EXPECT_TRUE(uidriver::waitUntil([this] { return host_.isNull(); }, "the options window to close"));
    EXPECT_EQ(value("SELECT Holidays FROM PSOPT").toString(), "17");
    EXPECT_EQ(count("SELECT InvCopies FROM PSOPT"), 1);
    EXPECT_EQ(count("SELECT PaymCopies FROM PSOPT"), 4);
}

TEST_P(SetupScreensTest, AFailedOptionsSaveIsReportedAndTheWindowStaysOpen)
{
    auto* screen = open<pos::PosOptionsScreen>("QvPSSTUP.ctlPSOPT", "Options");
    ASSERT_NE(screen, nullptr);
    // Renamed once the screen is open, so that opening succeeds and the failure belongs to the
    // save alone. Unlike a good save, it must leave the window up.
    run("ALTER TABLE PSOPT RENAME TO PSOPTGONE");
    prompts().answer(platform::MessageAnswer::Ok);
    click(screen->cmdSave);
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls().front().icon, platform::MessageIcon::Critical);
    EXPECT_FALSE(host_.isNull());
}

KESTRIX_BOTH_BACKENDS(SetupScreensTest);

}  // namespace

/*
 * Drives the customer screen through its widgets and checks both what it shows and what it writes
 * to GLAMFSL and PSCUS. SetUp stores a location, two sale types and the accounts they post to,
 * openOnDialog builds the screen on a modal dialog, and the tests then type, press Tab and click
 * as a user would. Tab matters: leaving a box is the step after which the tests expect the
 * screen's checks to have run. Answers to message boxes are queued before the step that asks for
 * them.
 */
#include "pos/setup/customer_screen.h"
#include "pos_database_test.h"

#include "widgets/control_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

class CustomerScreenTest : public PosDatabaseTest {
protected:
    void SetUp() override
    {
        PosDatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so without
        // this condition the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertLocation(3, "Gulberg");
        insertTransactionType("WSCR", "Whole sale credit", 1);
        insertTransactionType("HIRE", "Hire purchase", 0);
        insertAccount("20-100-0001", true, false, "Credit customers");
        insertAccount("20-100-0003", true, false, "Hire customers");
        insertAccount("20-200-0001", true, false, "Hire debtors");
        insertCollectionType(collectionType(3, "WSCR", "20-100-0001"));
        // The fourth argument gives the hire type a debtor account beside its control account, so
        // a hire customer gets a GLAMFSL row under both.
        insertCollectionType(collectionType(3, "HIRE", "20-100-0003", "20-200-0001"));
        // With id 4 taken under 20-100-0001 the next whole sale customer is proposed as 5, while
        // the hire accounts are still empty and start at 1.
        insertParty("20-100-0001", 4, "Existing customer");
    }

    // The customer screen as the sale screen sites it: on a modal window of
    // its own, given the connection and the sale's location and type.
    pos::CustomerScreen* openOnDialog(int locId, const QString& typeId)
    {
        // Replacing the dialog deletes the one from an earlier call together with the screen on
        // it, so a pointer returned before is dead after this line.
        dialog_ = std::make_unique<QDialog>();
        dialog_->setWindowTitle("Customers");
        dialog_->setModal(true);
        auto* screen = qobject_cast<pos::CustomerScreen*>(
            widgets::ControlRegistry::instance().create("qvpsstup.ctlcust", dialog_.get()));
        if (!screen)
            return nullptr;
        new QVBoxLayout(dialog_.get());
        dialog_->layout()->addWidget(screen);
        // The connection goes in first, then the location and type, and the window is shown last,
        // so the screen has its values when it becomes active.
        screen->setHostProperty("Connection", QVariant::fromValue(&connection()));
        screen->InitValues(locId, typeId);
        if (!uidriver::showActive(*dialog_))
            return nullptr;
        return screen;
    }

    void TearDown() override
    {
        // The screen was given a pointer to the connection, so it has to go before the base class
        // takes the database down.
        dialog_.reset();
        PosDatabaseTest::TearDown();
    }

    std::unique_ptr<QDialog> dialog_;
};

TEST_P(CustomerScreenTest, OnTheSaleScreensDialogTheHostsLocationAndTypeAreValidated)
{
    const struct {
        const char* type;
        const char* description;
        int nature;
        const char* control;
        bool hire;
        const char* proposed;
    } cases[] = {
        {"WSCR", "Whole sale credit", 1, "20-100-0001", false, "5"},
        {"HIRE", "Hire purchase", 0, "20-100-0003", true, "1"},
    };
    for (const auto& c : cases) {
        pos::CustomerScreen* screen = openOnDialog(3, c.type);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->txtLocID->text(), "3");
        EXPECT_EQ(screen->txtLocName->text(), "Gulberg");
        EXPECT_EQ(screen->txtTypeDes->text(), c.description);
        EXPECT_EQ(screen->cboNature->currentIndex(), c.nature);
        EXPECT_EQ(screen->txtAccountID->text(), c.control);
        EXPECT_EQ(screen->chkHS->isChecked(), c.hire);
        for (int tab = 1; tab <= 3; ++tab)
            EXPECT_EQ(screen->SSTab1->isTabEnabled(tab), c.hire) << c.type << tab;
        EXPECT_EQ(screen->txtCustID->text(), c.proposed);
        EXPECT_TRUE(prompts().calls().isEmpty());
    }
}

TEST_P(CustomerScreenTest, ANewHireCustomerIsAddedWithHisGuarantors)
{
    pos::CustomerScreen* screen = openOnDialog(3, "HIRE");
    ASSERT_NE(screen, nullptr);
    // The proposed id 1 has no customer yet, so leaving the box makes the save button an Add.
    screen->txtCustID->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    screen->txtSubAccName->setText("Bilal Hussain");
    screen->buyer.nic->setText("35202-9");
    screen->guarantor1.name->setText("Kamran");
    // The number is read up to the comma: 2,000 is stored as a credit of 2, as the check below
    // expects.
    screen->txtCredit->setText("2,000");
    click(screen->cmdSave);

    // One save fills three rows: GLAMFSL under the debtor account, GLAMFSL under the control
    // account, which holds the NIC, and PSCUS with the guarantor. The id box then moves on from 1
    // to 2.
    EXPECT_EQ(value("SELECT SubAccName FROM GLAMFSL WHERE AccountID = '20-200-0001' AND SubAccID = 1").toString(),
              "Bilal Hussain");
    EXPECT_EQ(value("SELECT NIC FROM GLAMFSL WHERE AccountID = '20-100-0003' AND SubAccID = 1").toString(), "35202-9");
    EXPECT_EQ(core::Decimal::parse(value("SELECT Credit FROM GLAMFSL WHERE AccountID = '20-100-0003'").toString()),
              core::Decimal(2));
    EXPECT_EQ(value("SELECT Name1 FROM PSCUS WHERE LocID = 3 AND CustID = 1").toString(), "Kamran");
    EXPECT_EQ(screen->txtCustID->text(), "2");
    EXPECT_FALSE(screen->cmdSave->isEnabled());
}

TEST_P(CustomerScreenTest, AnEditKeepsTheLedgerTypeTheLedgerSet)
{
    // Set before the screen opens, so 2 is a value the form did not choose. It is shown as
    // Payables and must still be 2 after a save that changes the name.
    run("UPDATE GLAMFSL SET LedgerType = 2 WHERE SubAccID = 4");
    pos::CustomerScreen* screen = openOnDialog(3, "WSCR");
    ASSERT_NE(screen, nullptr);
    screen->txtCustID->setFocus();
    screen->txtCustID->setText("4");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->cmdSave->text(), "&Save");
    EXPECT_EQ(screen->txtSubAccName->text(), "Existing customer");
    EXPECT_EQ(screen->cboLedgerType->currentText(), "Payables");
    screen->txtSubAccName->setText("Renamed customer");
    click(screen->cmdSave);
    EXPECT_EQ(value("SELECT SubAccName FROM GLAMFSL WHERE SubAccID = 4").toString(), "Renamed customer");
    EXPECT_EQ(value("SELECT LedgerType FROM GLAMFSL WHERE SubAccID = 4").toInt(), 2);
}

TEST_P(CustomerScreenTest, WithoutACollectionTypeNothingIsSaved)
{
    prompts().answer(platform::MessageAnswer::Ok);
    pos::CustomerScreen* screen = openOnDialog(3, "HIRE");
    ASSERT_NE(screen, nullptr);
    screen->txtTypeID->setFocus();
    screen->txtTypeID->setText("WSCR");
    // The screen opened with the valid HIRE type, so its accounts and hire tabs are already filled
    // in. When the check on leaving the box finds no row for WSCR, they have to be cleared again.
    run("DELETE FROM PSCOLL WHERE TypeID = 'WSCR'");
    press(Qt::Key_Tab);
    EXPECT_EQ(prompts().messages(),
              QStringList{"Transaction type must exist in collection types setup for above location."});
    EXPECT_EQ(screen->txtAccountID->text(), "");
    EXPECT_EQ(screen->txtAccountIDR->text(), "");
    EXPECT_FALSE(screen->chkHS->isChecked());
    EXPECT_FALSE(screen->SSTab1->isTabEnabled(1));

    // A new id typed and left opens the save, which still refuses.
    screen->txtCustID->setFocus();
    screen->txtCustID->setText("7");
    press(Qt::Key_Tab);
    ASSERT_TRUE(screen->cmdSave->isEnabled());
    // The first answer belongs to the message about the type; the refusal of the save shows a
    // second one.
    prompts().answer(platform::MessageAnswer::Ok);
    screen->txtSubAccName->setText("Nobody");
    click(screen->cmdSave);
    EXPECT_EQ(prompts().messages().size(), 2);
    // The message box carries the title of the dialog that hosts the screen.
    EXPECT_EQ(prompts().calls().back().title, "Customers");
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLAMFSL WHERE SubAccName = 'Nobody'"), 0);
}

KESTRIX_BOTH_BACKENDS(CustomerScreenTest);

}  // namespace

/*
 * Opens the inventory options window in its host, works its controls as a user would and checks
 * the ICSETUP row behind them. One test starts without a row and ends with the window closed; the
 * other starts with a row and a bad entry, and the window must stay open with the row unchanged.
 */
#include "gl/screen_test.h"
#include "support/builders/inventory_options.h"
#include "support/builders/location.h"
#include "support/decimal_literal.h"

#include "inventory/setup/options_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using platform::MessageAnswer;

class OptionsScreenTest : public ScreenTest {
protected:
    inventory::OptionsScreen* openOptions()
    {
        auto* screen = open<inventory::OptionsScreen>("QvIcSetup.ctlIcSetup", "Inventory Control Options");
        // A null screen is passed on for the ASSERT_NE in the test to report. C01 is the company
        // the saved row is looked up by.
        if (screen)
            screen->setHostProperty("CompanyID", "C01");
        return screen;
    }
};

TEST_P(OptionsScreenTest, AnEmptyTableShowsTheDefaultsAndSaveAddsTheRow)
{
    // The only location sits at index 0 but has the number 3, so the check below fails if the list
    // position is saved.
    testsupport::addLocation(connection(), 3, "Shop");
    auto* screen = openOptions();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cboCostMethod->currentText(), "Moving Average");
    EXPECT_EQ(screen->cboAccLink->currentText(), "Segment 2");
    EXPECT_EQ(screen->cboCurrentLocID->currentIndex(), -1);
    EXPECT_TRUE(screen->cboAccLink->isEnabled());
    screen->txtSegmentName[0]->setText("Group");
    screen->cboCurrentLocID->setCurrentIndex(0);
    click(screen->cmdSave);
    EXPECT_EQ(value("SELECT Segment1 FROM ICSETUP WHERE CompanyID = 'C01'").toString(), "Group");
    EXPECT_EQ(value("SELECT CurrentLocID FROM ICSETUP").toInt(), 3);
    // Closing may delete the host or just hide it; both count.
    EXPECT_TRUE(host_.isNull() || !host_->isVisible());
}

TEST_P(OptionsScreenTest, APercentageThatIsNoNumberIsReportedAndTheWindowStays)
{
    testsupport::InventoryOptions::blank().linkOnSegment(2).withholdingPercent(dec("1.5")).insert(connection());
    // An account is already linked, so the link can no longer be changed and its box is disabled.
    // The stored link counts from zero: 2 shows as Segment 3.
    run("INSERT INTO ICACCS (LocID, SegID) VALUES (1, '01-02-03')");
    auto* screen = openOptions();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->cboAccLink->isEnabled());
    EXPECT_EQ(screen->cboAccLink->currentText(), "Segment 3");
    EXPECT_EQ(screen->txtWHPer->text(), "1.5");
    screen->txtWHPer->setText("abc");
    prompts().answer(MessageAnswer::Ok);
    click(screen->cmdSave);
    EXPECT_EQ(prompts().messages(), QStringList{"W.H. Percentage must be a number."});
    EXPECT_FALSE(host_.isNull());
    // Three characters are compared so that both 1.5 and 1.5000 pass.
    EXPECT_EQ(value("SELECT WhTaxPer FROM ICSETUP").toString().left(3), "1.5");
}

KESTRIX_BOTH_BACKENDS(OptionsScreenTest);

}  // namespace

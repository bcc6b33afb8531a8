/*
 * Covers the small code tables of inventory setup, price lists and optional codes, first through
 * their stores and then through their screens. The stores decide what is valid: they limit the
 * length of names and refuse to remove a code that other rows still use. On the screens, leaving
 * the code box with Tab looks the code up and sets the caption of the save button, so each test
 * tabs out before it saves or deletes.
 */
#include "gl/screen_test.h"
#include "support/builders/item.h"

#include "core/error.h"
#include "inventory/setup/optional_code_screen.h"
#include "inventory/setup/optional_code_store.h"
#include "inventory/setup/price_list_screen.h"
#include "inventory/setup/price_list_store.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using platform::MessageAnswer;

class CodeTablesTest : public ScreenTest {};

TEST_P(CodeTablesTest, APriceListIsStoredInCapitalsAndKeptWhileInUse)
{
    inventory::PriceListStore store(connection());
    store.save("retail", "Retail");
    EXPECT_EQ(value("SELECT PriceList FROM ICPRC").toString(), "RETAIL");
    // Codes are put in capitals before they are matched, so Retail meets the row made from retail
    // and renames it instead of adding a second one.
    store.save("Retail", "Shop prices");
    EXPECT_EQ(store.name("retail"), QString("Shop prices"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICPRC WHERE PriceList = 'RETAIL' AND SysDate IS NOT NULL").toInt(), 1);
    EXPECT_THROW(store.save("LONG", QString(51, 'x')), core::Error);
    // A single price row that refers to the list is enough to block its removal; once ICPRIC is
    // empty the same call goes through.
    run("INSERT INTO ICPRIC (PriceList, ItemID, Price) VALUES ('RETAIL', '01-01-01-0001', 10)");
    EXPECT_THROW(store.remove("RETAIL"), core::Error);
    run("DELETE FROM ICPRIC");
    store.remove("RETAIL");
    EXPECT_EQ(store.name("RETAIL"), std::nullopt);
}

TEST_P(CodeTablesTest, AnOptionalCodeTableTakesOnlyItsOwnTablesAndKeepsCodesInUse)
{
    // The table name is checked on construction, so a store for a table outside the optional codes
    // never comes into being.
    EXPECT_THROW(inventory::OptionalCodeStore(connection(), "GLSetup"), core::Error);
    inventory::OptionalCodeStore store(connection(), "ICOPT5");
    store.save(7, "Imported");
    EXPECT_EQ(value("SELECT OptDesc FROM ICOPT5 WHERE OptID = 7").toString(), "Imported");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICOPT4").toInt(), 0);
    EXPECT_THROW(store.save(8, QString(51, 'x')), core::Error);
    // The item carries code 7 in opt5, the column that belongs to ICOPT5, and so blocks the
    // removal until the column is set to 0.
    testsupport::Item("01-01-01-0001").optional5(7).insert(connection());
    EXPECT_THROW(store.remove(7), core::Error);
    run("UPDATE ICITEM SET opt5 = 0");
    store.remove(7);
    EXPECT_EQ(store.description(7), std::nullopt);
}

TEST_P(CodeTablesTest, ThePriceListScreenAddsAndFindsACode)
{
    auto* screen = open<inventory::PriceListScreen>("QvIcSetup.ctlPRCS", "PRICE LIST CODES");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    screen->txtPriceList->setFocus();
    type("whole");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    screen->txtPriceListName->setText("Wholesale");
    click(screen->cmdSave);
    EXPECT_EQ(value("SELECT PriceListName FROM ICPRC WHERE PriceList = 'WHOLE'").toString(), "Wholesale");
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    // The name is emptied so that its return after the Tab can only come from the table.
    screen->txtPriceListName->clear();
    screen->txtPriceList->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->txtPriceListName->text(), "Wholesale");
    EXPECT_EQ(screen->cmdSave->text(), "&Save");
    EXPECT_TRUE(screen->cmdDelete->isEnabled());

    prompts().answer(MessageAnswer::Yes);
    click(screen->cmdDelete);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICPRC").toInt(), 0);
    // A delete leaves the boxes and the button as they were, which is why a second click is
    // possible at all.
    EXPECT_TRUE(screen->cmdDelete->isEnabled());
    EXPECT_EQ(screen->txtPriceListName->text(), "Wholesale");
    // Nothing left to delete: no question.
    click(screen->cmdDelete);
    EXPECT_EQ(prompts().calls().size(), 1);
}

TEST_P(CodeTablesTest, TheOptionalCodeScreenWritesTheTableItIsGiven)
{
    auto* screen = open<inventory::OptionalCodeScreen>("QvIcSetup.ctlOptCols", "OPTION FIELD 5");
    ASSERT_NE(screen, nullptr);
    // Both properties must be set before the first lookup, since they tell the screen which table
    // and key to use; OPTID is accepted for the column OptID, whatever its case.
    screen->setHostProperty("TableName", "ICOPT5");
    screen->setHostProperty("KeyName", "OPTID");
    screen->txtField0->setFocus();
    type("12");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    screen->txtField1->setText("Imported");
    click(screen->cmdSave);
    EXPECT_EQ(value("SELECT OptDesc FROM ICOPT5 WHERE OptID = 12").toString(), "Imported");

    // A column that is not the key is reported by a message once the Tab triggers the lookup.
    screen->setHostProperty("KeyName", "OptDesc");
    screen->txtField0->setFocus();
    prompts().answer(MessageAnswer::Ok);
    press(Qt::Key_Tab);
    EXPECT_EQ(prompts().messages(), QStringList{"OptDesc is not the key of an optional code table."});
}

KESTRIX_BOTH_BACKENDS(CodeTablesTest);

}  // namespace

/*
 * Checks sales and income tax classes at two levels: TaxClassStore directly against the database,
 * and the two screens through their widgets. A class is kept under one letter, sales classes in
 * TXSALE and income classes in TXINC. The screen tests pick a letter, fill in boxes and click
 * Save, then read the result back through a new store, so they see what was stored and not what
 * the screen still holds.
 */
#include "inventory/inventory_screen_test.h"

#include "core/error.h"
#include "tax/demo_tax.h"
#include "tax/income_tax_screen.h"
#include "tax/sales_tax_screen.h"
#include "tax/tax_class_store.h"
#include "widgets/code_edit.h"

#include <QComboBox>
#include <QPushButton>

namespace {

using core::Decimal;
using platform::MessageAnswer;
using tax::IncomeTaxScreen;
using tax::SalesTaxScreen;
using tax::TaxClassStore;

class TaxClassTest : public InventoryScreenTest {
protected:
    // setCurrentIndex() does not emit activated, which Qt keeps for a user's choice, so it is
    // emitted by hand. A letter that is not in the list gives -1 and clears the selection.
    static void pick(QComboBox* list, const QString& letter)
    {
        const int at = list->findText(letter);
        list->setCurrentIndex(at);
        emit list->activated(at);
    }
};

TEST_P(TaxClassTest, ClassesAreKeptByLetter)
{
    TaxClassStore store(connection());
    store.save("A", tax::SalesTaxClass{"Standard", "REG-1", Decimal(17), Decimal(3), "02-001-0001", ""});
    // A second save under A replaces the first, so one row is left. fromUnits() counts
    // ten-thousandths: 175000 is 17.5, just as 75000 equals the parsed 7.5 below.
    store.save("A", tax::SalesTaxClass{"Standard", "REG-2", Decimal::fromUnits(175000), Decimal(0), "", ""});
    EXPECT_EQ(value("SELECT COUNT(*) FROM TXSALE").toInt(), 1);
    EXPECT_EQ(store.salesTaxClass("A")->rate, Decimal::fromUnits(175000));
    store.save("B", tax::IncomeTaxClass{"Services", Decimal::fromUnits(75000), "__-___-____"});
    EXPECT_EQ(store.incomeTaxClass("B")->payableAccount, "__-___-____");
    EXPECT_THROW(store.save("AB", tax::IncomeTaxClass{}), core::Error);
    EXPECT_FALSE(TaxClassStore::percentage("abc"));
    EXPECT_FALSE(TaxClassStore::percentage(""));
    EXPECT_EQ(TaxClassStore::percentage(" 7.5"), Decimal::fromUnits(75000));
}

TEST_P(TaxClassTest, APercentageThatIsNoNumberIsRefused)
{
    auto* screen = open<SalesTaxScreen>("QvTAX.ctlSLTAX", "SALES TAX");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->cmdDelete->isHidden());
    pick(screen->cboTaxClass, "C");
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    screen->txtTaxPer->setText("abc");
    screen->txtAddTaxPer->setText("0");
    // The answer is queued before the click, because the message comes up during it.
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(prompts().messages(), QStringList{"Tax Percentage is not a number."});
    EXPECT_FALSE(TaxClassStore(connection()).salesTaxClass("C"));
    EXPECT_TRUE(screen->cmdSave->isEnabled());
    // C is still picked and the additional tax still 0, so correcting this one box is enough.
    screen->txtTaxPer->setText("16");
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(TaxClassStore(connection()).salesTaxClass("C")->rate, Decimal(16));
    EXPECT_FALSE(screen->cmdSave->isEnabled());
}

TEST_P(TaxClassTest, APickedClassShowsItsOwnNullsAndAccountNames)
{
    insertAccount("02-001-0001", "Tax refundable");
    run("INSERT INTO TXSALE (ClassID, classdesc, slregno, TaxPer, AddTaxPer, RefundableAcc) VALUES"
        " ('A', 'Standard', 'REG-1', 17, 0, '02-001-0001'), ('B', 'Reduced', NULL, 5, 0, NULL)");
    auto* screen = open<SalesTaxScreen>("QvTAX.ctlSLTAX", "SALES TAX");
    ASSERT_NE(screen, nullptr);
    // A goes first because it fills every box that B must leave empty; values left over from A
    // would show up below.
    pick(screen->cboTaxClass, "A");
    EXPECT_EQ(screen->txtSLRegNo->text(), "REG-1");
    EXPECT_EQ(screen->txtRefundableDesc->text(), "Tax refundable");
    pick(screen->cboTaxClass, "B");
    EXPECT_EQ(screen->txtSLRegNo->text(), "");
    EXPECT_EQ(screen->txtRefundableAcc->text(), "");
    EXPECT_EQ(screen->txtRefundableDesc->text(), "");
    EXPECT_EQ(screen->txtTaxPer->text(), "5");
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(TaxClassStore(connection()).salesTaxClass("B")->registrationNo, "");
}

TEST_P(TaxClassTest, AnIncomeTaxRateIsTheNumberItsTextBeginsWith)
{
    auto* screen = open<IncomeTaxScreen>("QvTAX.ctlINTAX", "INCOME TAXES");
    ASSERT_NE(screen, nullptr);
    const struct {
        const char* typed;
        Decimal saved;
    } cases[] = {{"abc", Decimal(0)}, {"7.5", Decimal::fromUnits(75000)}, {"12.5 %", Decimal::fromUnits(125000)}};
    // Text without a leading number saves 0 and "12.5 %" saves 12.5, where the sales tax screen
    // refuses "abc". Each round saves W again, so the rate read back is that round's own.
    for (const auto& c : cases) {
        pick(screen->cboTaxClass, "W");
        screen->txtRate->setText(c.typed);
        uidriver::click(screen->cmdSave);
        EXPECT_EQ(TaxClassStore(connection()).incomeTaxClass("W")->rate, c.saved) << c.typed;
        EXPECT_EQ(QApplication::focusWidget(), screen->cboTaxClass);
    }
    EXPECT_EQ(TaxClassStore(connection()).incomeTaxClass("W")->payableAccount, "__-___-____");
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
}

TEST_P(TaxClassTest, TheDemoAddsItsClassesOnce)
{
    // The demo meets an A that is already there and must leave its rate at 16. Three rows after
    // two runs mean that two were added beside it, once.
    run("INSERT INTO TXSALE (ClassID, classdesc, TaxPer) VALUES ('A', 'From the wizard', 16)");
    tax::addTaxDemo(connection());
    tax::addTaxDemo(connection());
    EXPECT_EQ(value("SELECT COUNT(*) FROM TXSALE").toInt(), 3);
    EXPECT_EQ(TaxClassStore(connection()).salesTaxClass("A")->rate, Decimal(16));
    EXPECT_EQ(value("SELECT COUNT(*) FROM TXINC").toInt(), 2);
}

KESTRIX_BOTH_BACKENDS(TaxClassTest);

}  // namespace

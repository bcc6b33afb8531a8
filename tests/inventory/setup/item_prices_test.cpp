/*
 * Tests the base amount calculation, the store that keeps item prices and the screen that joins
 * the two. Two ways of reading a number matter here: the calculation takes whatever number the
 * text starts with, while the store accepts only text that is a number as a whole. The screen
 * shows the stored base amount after a load and calculates a new one when a figure changes.
 */
#include "gl/screen_test.h"
#include "support/builders/item.h"

#include "core/error.h"
#include "database/base_amount.h"
#include "inventory/setup/item_price_store.h"
#include "inventory/setup/item_pricing_screen.h"
#include "widgets/code_edit.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using inventory::PriceFigure;
using platform::MessageAnswer;

TEST(BaseAmount, ThePriceLessCommissionsLessTheDiscountHalvesToEven)
{
    // The commissions come off first, then the discount as a percentage: 1000 - 50 - 30 - 20 =
    // 900, less 10 % is 810. Ties go to the even digit, so 10.125 gives 10.12 but 10.375 gives
    // 10.38. Reading stops at the first character that does not fit: 1,000 counts as 1, hence 100
    // - 1 = 99, and 12abc counts as 12, less 2 is 10.
    const struct {
        const char* price;
        const char* distributor;
        const char* market;
        const char* trade;
        const char* discount;
        const char* base;
    } cases[] = {
        {"1000", "50", "30", "20", "10", "810"},  {"99.99", "0", "0", "0", "12.5", "87.49"},
        {"10.125", "0", "0", "0", "0", "10.12"},  {"10.375", "0", "0", "0", "0", "10.38"},
        {"100", "1,000", "0", "0", "0", "99"},    {"12abc", "", " 2 ", "0", "0", "10"},
        {"1e2", "0", "0", "0", "0", "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        const auto base = database::baseAmount(c.price, c.distributor, c.market, c.trade, c.discount);
        ASSERT_TRUE(base.has_value());
        EXPECT_EQ(base->toPlainString(), c.base);
    }
    // The strict reading refuses the same texts outright; only blanks around the number are
    // allowed.
    EXPECT_EQ(database::wholeAmount("1,000"), std::nullopt);
    EXPECT_EQ(database::wholeAmount("12abc"), std::nullopt);
    EXPECT_EQ(database::wholeAmount(" 12.50 "), core::Decimal::parse("12.5"));
}

class ItemPricesTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // checked before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO ICPRC (PriceList, PriceListName) VALUES ('RETAIL', 'Retail')");
        testsupport::Item("01-01-01-0001").description("Green Tea").stockUnit("Pack").insert(connection());
    }
};

TEST_P(ItemPricesTest, TheStoreRefusesABoxThatIsNotWhollyANumber)
{
    inventory::ItemPriceStore store(connection());
    inventory::ItemPrice price{"retail", "01-01-01-0001", {"1000", "50", "30", "20", "0", "10", "810"}};
    store.save(price);
    price.figures[int(PriceFigure::Price)] = "1000abc";
    try {
        store.save(price);
        ADD_FAILURE() << "a price with letters was saved";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "Sale Price is not a number.");
    }
    // The refused save left the earlier row alone, and the list saved as retail is found as
    // RETAIL.
    const auto stored = store.load("RETAIL", "01-01-01-0001");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->figures[int(PriceFigure::Price)], "1000");
    EXPECT_EQ(stored->figures[int(PriceFigure::Base)], "810");
    EXPECT_EQ(stored->priceListName, "Retail");
    // Comparing the first character only keeps the test independent of how many decimals the
    // column prints.
    EXPECT_EQ(value("SELECT Promo FROM ICPRIC").toString().left(1), "0");
}

TEST_P(ItemPricesTest, ALoadShowsTheStoredBaseAmount)
{
    // The stored 95 is deliberately not what the figures give, 100 less 10 % being 90, so seeing
    // 95 proves that a load does not recalculate.
    run("INSERT INTO ICPRIC (PriceList, ItemID, Price, CommDistrb, CommMarkt, CommTrade, FED, Disc, BaseAmt)"
        " VALUES ('RETAIL', '01-01-01-0001', 100, 0, 0, 0, 0, 10, 95)");
    auto* screen = open<inventory::ItemPricingScreen>("QvIcSetup.ctlItemPricing", "ITEM PRICING");
    ASSERT_NE(screen, nullptr);
    screen->txtPriceList->setFocus();
    type("RETAIL");
    press(Qt::Key_Tab);
    screen->txtItemID->setFocus();
    type("0101010001");
    press(Qt::Key_Tab);
    EXPECT_EQ(screen->txtDescp->text(), "Green Tea");
    EXPECT_EQ(screen->cmdSave->text(), "&Save");
    EXPECT_EQ(screen->txtFigure[int(PriceFigure::Base)]->text(), "95");
    // Changing a figure does recalculate: 100 less 20 % is 80, and the save stores that result.
    screen->txtFigure[int(PriceFigure::Discount)]->setText("20");
    EXPECT_EQ(screen->txtFigure[int(PriceFigure::Base)]->text(), "80");
    click(screen->cmdSave);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICPRIC WHERE BaseAmt = 80 AND Disc = 20").toInt(), 1);
}

KESTRIX_BOTH_BACKENDS(ItemPricesTest);

}  // namespace

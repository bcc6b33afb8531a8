/*
 * Checks loading, saving and filling price lists against a test database, without a window. A test
 * loads list RET into rows of text, changes them in memory, hands them to save or to the sales
 * fill, and looks at the rows or reads ICPRIC back with its own SQL. The refusal tests compare
 * both the error text and the table, since a refused save must leave the stored price and the row
 * count as they were.
 */
#include "support/backend_fixture.h"
#include "support/builders/item.h"

#include "core/error.h"
#include "platform/db/query.h"
#include "shell/forms/pricing/price_list_rows.h"

#include <gtest/gtest.h>

namespace {

using shell::forms::PriceListRows;

class PriceListRowsTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp ends just that function, so control comes back
        // here; without this return the inserts would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO ICPRC (PriceList, PriceListName) VALUES ('RET', 'Retail'), ('WHL', 'Wholesale')");
        testsupport::Item("01-01-01-0001").description("Fan").stockUnit("PCS").insert(connection());
        testsupport::Item("01-01-01-0002").description("Iron").stockUnit("PCS").insert(connection());
        testsupport::Item("01-01-01-0003").description("Lamp").stockUnit("PCS").insert(connection());
        // Fan alone has a price row, with commissions of 10 + 5 + 3.33 = 18.33 and a 2 percent
        // discount; Iron and Lamp show how an unpriced item loads and is saved.
        run("INSERT INTO ICPRIC (PriceList, ItemID, Price, CommDistrb, CommMarkt, CommTrade, FED, Disc, BaseAmt, Promo) "
            "VALUES ('RET', '01-01-01-0001', 100, 10, 5, 3.33, 7, 2, 0, 1)");
    }
};

TEST_P(PriceListRowsTest, SaveKeepsCommissionsAndFedAndComputesTheBaseAmount)
{
    auto rows = PriceListRows::load(connection(), "RET");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].price, "100");
    EXPECT_EQ(rows[1].price, "0");
    rows[0].price = "200";
    rows[0].discount = "0.12";
    rows[1].price = "3.33";
    PriceListRows::save(connection(), "RET", "RET", rows);
    db::Query stored(connection(), "SELECT Price, CommDistrb, CommTrade, FED, Disc, BaseAmt FROM ICPRIC "
                                   "WHERE PriceList = 'RET' AND ItemID = '01-01-01-0001'");
    stored.exec();
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.decimal("Price").toString(), "200.0000");
    EXPECT_EQ(stored.decimal("CommDistrb").toString(), "10.0000");
    EXPECT_EQ(stored.decimal("CommTrade").toString(), "3.3300");
    EXPECT_EQ(stored.decimal("FED").toString(), "7.0000");
    // (200 - 10 - 5 - 3.33) × (1 - 0.12%) = 181.67 - 0.218004, at 2 places.
    EXPECT_EQ(stored.decimal("BaseAmt").toString(), "181.4500");
    // Lamp was left at price 0 and still gets a row, so save stores the whole set of rows handed
    // to it.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICPRIC WHERE PriceList = 'RET'").toInt(), 3);
    EXPECT_EQ(value("SELECT BaseAmt FROM ICPRIC WHERE ItemID = '01-01-01-0002'").toDouble(), 3.33);
}

TEST_P(PriceListRowsTest, RefusalsWriteNothing)
{
    auto rows = PriceListRows::load(connection(), "RET");
    rows[0].price = "555";
    rows[2].promo = "a lot";
    // The rows also hold the bad rate "a lot", yet the first three cases report the list, so the
    // list checks must run before the row checks.
    const std::vector<std::tuple<QString, QString, QString>> refusals{
        {"", "", "Choose a price list before saving."},
        {"ZZZ", "ZZZ", "Price list ZZZ does not exist."},
        {"WHL", "RET", "The prices shown are those of price list RET: load WHL before saving it."},
        {"RET", "RET", "The promotional rate of item 01-01-01-0003, \"a lot\", is not a number."},
    };
    for (const auto& [code, loaded, message] : refusals) {
        try {
            PriceListRows::save(connection(), code, loaded, rows);
            ADD_FAILURE() << "saved under " << code.toStdString();
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), message);
        }
    }
    EXPECT_EQ(value("SELECT Price FROM ICPRIC WHERE ItemID = '01-01-01-0001'").toDouble(), 100.0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICPRIC").toInt(), 1);
}

TEST_P(PriceListRowsTest, EachRowKeepsItsOwnCommissionsInAnyOrder)
{
    run("INSERT INTO ICPRIC (PriceList, ItemID, Price, CommDistrb, CommMarkt, CommTrade) VALUES "
        "('RET', '01-01-01-0002', 5, 1, 0, 0), ('RET', '01-01-01-0003', 5, 0, 0, 2), ('WHL', '01-01-01-0002', 5, 7, 0, 0)");
    auto rows = PriceListRows::load(connection(), "RET");
    for (auto& row : rows)
        row.price = "100";
    // With the price at 100, Fan gives (100 - 18.33) × 0.98 = 80.0366, so 80.04; Iron gives 100 -
    // 1 = 99 and Lamp 100 - 2 = 98. Taking Iron's commission from list WHL would give 93. The last
    // order holds Iron twice and leaves Lamp out.
    for (const auto& order : {std::vector<int>{2, 1, 0}, std::vector<int>{0, 2, 1}, std::vector<int>{1, 1, 0}}) {
        std::vector<shell::forms::PriceListRow> saved;
        for (const int index : order)
            saved.push_back(rows[std::size_t(index)]);
        // Zeroing the base amounts first makes the filter below show just the rows this save
        // wrote; Lamp stays at 0 in the last order.
        run("UPDATE ICPRIC SET BaseAmt = 0");
        PriceListRows::save(connection(), "RET", "RET", saved);
        db::Query stored(connection(), "SELECT ItemID, BaseAmt FROM ICPRIC WHERE PriceList = 'RET' AND BaseAmt <> 0 ORDER BY ItemID");
        stored.exec();
        QStringList bases;
        while (stored.next())
            bases << stored.text("ItemID").right(1) + "=" + stored.decimal("BaseAmt").toPlainString();
        const QString expected = order[0] == 1 ? "1=80.04|2=99" : "1=80.04|2=99|3=98";
        EXPECT_EQ(bases.join('|'), expected) << order[0] << order[1] << order[2];
    }
}

TEST_P(PriceListRowsTest, AnItemNotInTheMasterRefusesTheWholeSave)
{
    auto rows = PriceListRows::load(connection(), "RET");
    rows[0].price = "555";
    rows.push_back({"01-01-01-0009", {}, {}, "1", "0", "0"});
    try {
        // The loaded code differs from "RET" in case alone, and the refusal is still about the
        // item, not about the list. Fan's valid 555 comes earlier in the rows and must not be
        // stored either.
        PriceListRows::save(connection(), "RET", "ret", rows);
        ADD_FAILURE() << "saved an item the master does not hold";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "Item 01-01-01-0009 does not exist.");
    }
    EXPECT_EQ(value("SELECT Price FROM ICPRIC WHERE ItemID = '01-01-01-0001'").toDouble(), 100.0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICPRIC").toInt(), 1);
}

TEST_P(PriceListRowsTest, UpdateHistoryTakesTheLatestSaleByDateThenNumber)
{
    // Iron's sale 9 has the highest number but an older date; sales 3 and 4 share 1 March, so
    // number 4 wins with rate 40, although it is from another location.
    run("INSERT INTO PSSALED (DocNo, LocID, ItemID, Rate, PromoRate, Disc, DocDate) VALUES "
        "(9, 1, '01-01-01-0002', 10, 1, 0, ?), (3, 1, '01-01-01-0002', 30, 3, 2, ?), (4, 2, '01-01-01-0002', 40, 4, 1, ?), "
        "(8, 1, '01-01-01-0001', 77, 0, 0, ?)",
        {QDate(2026, 1, 5), QDate(2026, 3, 1), QDate(2026, 3, 1), QDate(2026, 9, 9)});
    auto rows = PriceListRows::load(connection(), "RET");
    PriceListRows::fillFromSales(connection(), rows);
    EXPECT_EQ(rows[0].price, "100");  // priced already
    EXPECT_EQ(rows[1].price, "40");
    EXPECT_EQ(rows[1].promo, "4");
    EXPECT_EQ(rows[1].discount, "1");
    EXPECT_EQ(rows[2].price, "0");  // never sold
}

KESTRIX_BOTH_BACKENDS(PriceListRowsTest);

}  // namespace

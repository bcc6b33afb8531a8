#include "support/backend_fixture.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "pos/pricing/price_list.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using pos::PriceList;
using pos::PriceRow;

class PriceListTest : public testsupport::CompanyDatabaseTest {};

// Every cell of the list reads as db::Query reads it, whatever the back end
// keeps: whole numbers, fractions, nulls; codes, ASCII or not, are found without case.
TEST_P(PriceListTest, ARowReadsAsTheQueryReadsItsCells)
{
    run("INSERT INTO ICPRIC (PriceList, ItemID, Price, CommDistrb, CommMarkt, CommTrade, FED, Disc, BaseAmt, Promo)"
        " VALUES ('P', '01-01-01-0001', 95, NULL, 0.5, 0.25, 8, 3.125, NULL, 2),"
        " ('P', 'ab-01', 1.1, 0.3333, -0.0001, 99999999999.9999, 0, NULL, 12.5, NULL),"
        " ('P', '\u00e9t-02', 4, 4, 4, 4, 4, 4, 4, 4),"
        " ('Q', '01-01-01-0001', 7, 7, 7, 7, 7, 7, 7, 7)");
    const PriceList list = PriceList::load(connection(), "P");
    db::Query rows(connection(), "SELECT * FROM ICPRIC WHERE PriceList = 'P'");
    rows.exec();
    int count = 0;
    while (rows.next()) {
        const QString itemId = rows.text("ItemID");
        SCOPED_TRACE(itemId.toStdString());
        for (const QString& code : {itemId, itemId.toLower(), itemId.toUpper()}) {
            const std::optional<PriceRow> row = list.find(code);
            ASSERT_NE(row, std::nullopt);
            const std::pair<const char*, const std::optional<core::Decimal>*> cells[] = {
                {"Price", &row->price},          {"CommDistrb", &row->distributorCommission},
                {"CommMarkt", &row->marketCommission}, {"CommTrade", &row->tradeCommission},
                {"FED", &row->fed},              {"Disc", &row->discount},
                {"BaseAmt", &row->baseAmount},   {"Promo", &row->promotion},
            };
            for (const auto& [column, cell] : cells) {
                const std::optional<core::Decimal> read =
                    rows.isNull(column) ? std::nullopt : std::optional(rows.decimal(column));
                EXPECT_EQ(*cell, read) << column;
            }
        }
        ++count;
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ(list.find("01-01-01-0002"), std::nullopt);
    EXPECT_EQ(PriceList::load(connection(), "Q").find("01-01-01-0001")->price, core::Decimal(7));
    EXPECT_EQ(PriceList::load(connection(), "  ").find("01-01-01-0001"), std::nullopt);
}

// A list of many rows: each code finds its own row, by any case, in the
// list's order or not, looked up from any row before; a code given twice in
// different case keeps the later row.
TEST(PriceListRows, AListOfManyRowsFindsEachCodeFromAnyRowBefore)
{
    constexpr int kRows = 1000;
    std::map<QString, PriceRow> rows;
    for (int i = 0; i < kRows; ++i)
        rows[QStringLiteral("IT-%1").arg(i, 4, 10, QChar('0'))].price = core::Decimal(i);
    rows[QStringLiteral("it-0007")].price = core::Decimal(-7);  // after "IT-0007" in the map's order
    rows[QStringLiteral("\u00e9-1")].price = core::Decimal(5);  // é
    const PriceList list = PriceList::fromRows(QStringLiteral("P"), rows);
    std::size_t near = std::size_t(-1);
    for (int i = 0; i < kRows; ++i) {
        const QString code = QStringLiteral("IT-%1").arg(i, 4, 10, QChar('0'));
        const core::Decimal price(i == 7 ? -7 : i);
        const std::optional<PriceRow> inOrder = list.find(code, near);
        ASSERT_NE(inOrder, std::nullopt) << code.toStdString();
        EXPECT_EQ(inOrder->price, price) << code.toStdString();
        EXPECT_EQ(list.find(code.toLower())->price, price);
        std::size_t from = std::size_t(kRows - 1 - i);
        EXPECT_EQ(list.find(code.toLower(), from)->price, price);
    }
    EXPECT_EQ(list.find(QStringLiteral("\u00c9-1"))->price, core::Decimal(5));  // É
    EXPECT_EQ(list.find(QStringLiteral("IT-1000"), near), std::nullopt);
    EXPECT_EQ(list.find(QStringLiteral("IT-00")), std::nullopt);
    EXPECT_EQ(PriceList().find(QStringLiteral("IT-0001"), near), std::nullopt);
}

KESTRIX_BOTH_BACKENDS(PriceListTest);

class PriceListSqliteTest : public testsupport::CompanyDatabaseTest {};

// SQLite keeps text that is no number in a NUMERIC column: the load fails
// with the column's name, and leaves the connection seeing later writes.
TEST_P(PriceListSqliteTest, ACellThatIsNoNumberFailsTheLoadAndHoldsNoSnapshot)
{
    run("INSERT INTO ICPRIC (PriceList, ItemID, Price) VALUES ('P', 'A', 1), ('P', 'B', 'abc'), ('P', 'C', 3)");
    try {
        PriceList::load(connection(), "P");
        ADD_FAILURE() << "the load did not fail";
    } catch (const core::Error& error) {
        EXPECT_TRUE(error.description().contains("Price")) << error.what();
    }
    db::Connection other(connectionString());
    other.open();
    db::execute(other, "UPDATE ICPRIC SET Price = 2 WHERE ItemID = 'B'");
    EXPECT_EQ(value("SELECT Price FROM ICPRIC WHERE ItemID = 'B'").toInt(), 2);
    EXPECT_EQ(PriceList::load(connection(), "P").find("b")->price, core::Decimal(2));
}

KESTRIX_ONE_BACKEND(PriceListSqliteTest, SQLite);

}  // namespace

#include "sale_line_builder.h"

#include "pos/sales/sale_line_cells.h"
#include "pos/sales/sale_line_edit.h"

#include <gtest/gtest.h>

namespace {

using namespace pos;

TEST(SaleLineEdit, EachNumericCellRecomputesItsLine)
{
    struct Case {
        int col;
        const char* qty;
        const char* conversion;
        const char* amount;
        const char* promoAmount;
        const char* rate;
        const char* promoRate;
        const char* newAmount;
        const char* newPromoAmount;
        const char* newRate;
        const char* newPromoRate;
    };
    // Rate 150 and promotion 1 per stock unit, unless the cell gives them back.
    for (const Case& c : {
             Case{ColQty, "2", "12", "0", "0", "150", "1", "3600", "24", "150", "1"},
             Case{ColDiscount, "2", "12", "5", "5", "150", "1", "3600", "24", "150", "1"},
             Case{ColAmount, "2", "12", "1800", "0", "150", "1", "1800", "0", "75", "1"},
             Case{ColAmount, "0", "12", "1800", "0", "150", "1", "1800", "0", "150", "1"},
             Case{ColAmount, "2", "0", "1800", "0", "150", "1", "1800", "0", "150", "1"},
             Case{ColPromoRate, "3", "1", "7", "0", "150", "2", "7", "6", "150", "2"},
             Case{ColPromoAmount, "4", "1", "7", "10", "150", "1", "7", "10", "150", "2.5"},
         }) {
        SaleLine line = saleLine("A", c.qty, c.rate, c.conversion);
        line.amount = dec(c.amount);
        line.promoAmount = dec(c.promoAmount);
        line.promoRate = dec(c.promoRate);
        EXPECT_TRUE(applyNumericCellRule(line, c.col));
        EXPECT_EQ(line.amount, dec(c.newAmount)) << c.col << " " << c.qty << " " << c.conversion;
        EXPECT_EQ(line.promoAmount, dec(c.newPromoAmount)) << c.col;
        EXPECT_EQ(line.rate, dec(c.newRate)) << c.col << " " << c.qty << " " << c.conversion;
        EXPECT_EQ(line.promoRate, dec(c.newPromoRate)) << c.col;
    }
}

TEST(SaleLineEdit, OtherCellsHaveNoRule)
{
    for (int col : {ColItemCode, ColUnit, ColSerialNo, ColEngineNo, ColHireAmount, ColTaxPercent}) {
        SaleLine line = saleLine("A", "2", "150");
        line.amount = dec("1");
        EXPECT_FALSE(applyNumericCellRule(line, col)) << col;
        EXPECT_EQ(line.amount, dec("1")) << col;
    }
}

TEST(SaleLineEdit, AnAmountBeyondTheRangeIsNotWritten)
{
    SaleLine line;
    line.qty = dec("900000000000");
    line.rate = dec("900000000000");
    line.conversion = dec("1");
    line.amount = dec("5");
    amountFromRate(line);
    EXPECT_EQ(line.amount, dec("5"));
}

TEST(SaleLineCells, ALineGoesToItsCellsAndBack)
{
    SaleLine line = saleLine("A", "2", "150", "12", "5", "20", "3");
    line.taxAmounts[0] = dec("1.25");
    line.taxAccounts[1] = "02-001-0002";
    line.serialNo = "SN-9";
    QVariant cells[SaleColumnCount];
    lineToCells(line, [&](int col, const QVariant& value) { cells[col] = value; });
    EXPECT_EQ(cells[ColTaxAmount1 + 1].toString(), "");
    // A typed cell is read as the number it begins with.
    cells[ColQty] = QStringLiteral("3abc");
    const SaleLine back = lineFromCells([&](int col) { return cells[col]; });
    EXPECT_EQ(back.qty, dec("3"));
    EXPECT_EQ(back.conversion, dec("12"));
    EXPECT_EQ(back.taxRates[1], dec("3"));
    EXPECT_EQ(back.taxAmounts[0], dec("1.25"));
    EXPECT_EQ(back.taxAmounts[1], std::nullopt);
    EXPECT_EQ(back.taxAccounts[1], "02-001-0002");
    EXPECT_EQ(back.serialNo, "SN-9");
}

}  // namespace

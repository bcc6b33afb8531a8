/*
 * Checks two column tables, one for the lines of a sale and one for the instalment schedule. A
 * column pairs a look (caption, width, locking) with a get that turns a row into a cell value, and
 * a sale line's column also has a set that writes the cell back. The tests read looks by position,
 * send a line through each get and then each set, and read one instalment as shown text.
 */
#include "sale_line_builder.h"

#include "pos/sales/installment.h"
#include "pos/sales/sale_grid_columns.h"

#include <gtest/gtest.h>

namespace {

using namespace pos;

TEST(SaleGridColumns, TheLinesColumnsInLineOrder)
{
    const auto columns = saleLineColumns();
    ASSERT_EQ(columns.size(), SaleColumnCount);
    struct Case {
        int position;
        const char* caption;
        int width;
        bool typed;
        bool hidden;
    };
    for (const Case& c : {Case{0, "Item Code", 1289, true, false}, Case{1, "Description", 1470, false, false},
                          Case{3, "Conversion", 1470, false, false}, Case{5, "Rate", 900, true, false},
                          Case{10, "Excl. S/Tax Amount", 900, false, false}, Case{13, "Hire Amount", 900, true, true},
                          Case{14, "Tax Per1", 1000, false, true}, Case{23, "Tax Amt.5", 1000, false, true},
                          Case{28, "Tax Acc5", 1000, false, true}, Case{30, "Promo Amount", 1300, true, false}}) {
        const widgets::GridColumn& column = columns[c.position].look;
        EXPECT_EQ(column.caption, c.caption) << c.position;
        EXPECT_EQ(column.widthTwips, c.width) << c.position;
        // Typed means the cell can be both reached and changed, so a focusable but locked column
        // counts as not typed.
        EXPECT_EQ(column.focusable && !column.locked, c.typed) << c.position;
        EXPECT_EQ(column.hidden, c.hidden) << c.position;
    }
    EXPECT_EQ(columns[0].look.maxLength, 13);
    EXPECT_EQ(columns[2].look.maxLength, 7);
    EXPECT_TRUE(columns[0].look.button && columns[2].look.button);
    EXPECT_TRUE(columns[9].look.effectiveAlignment() & Qt::AlignRight);
}

TEST(SaleGridColumns, ALineGoesToItsCellsAndBack)
{
    SaleLine line = saleLine("A", "2", "150", "12", "5", "20", "3");
    line.taxAmounts[0] = dec("1.25");
    line.taxAccounts[1] = "02-001-0002";
    line.serialNo = "SN-9";
    const auto columns = saleLineColumns();
    QVariant cells[SaleColumnCount];
    for (int col = 0; col < SaleColumnCount; ++col)
        cells[col] = columns[col].get(line);
    // The second tax has a rate of 3 but no amount, and that shows as an empty cell, not as 0.
    EXPECT_EQ(cells[ColTaxAmount1 + 1].toString(), "");
    // A typed cell is read as the number it begins with.
    cells[ColQty] = QStringLiteral("3abc");
    // The copy starts empty, so a figure found in it below came through a cell.
    SaleLine back;
    for (int col = 0; col < SaleColumnCount; ++col)
        columns[col].set(back, cells[col]);
    EXPECT_EQ(back.qty, dec("3"));
    EXPECT_EQ(back.conversion, dec("12"));
    EXPECT_EQ(back.taxRates[1], dec("3"));
    EXPECT_EQ(back.taxAmounts[0], dec("1.25"));
    // The empty cell must come back as no amount; a zero here would turn an unset tax into a set
    // one.
    EXPECT_EQ(back.taxAmounts[1], std::nullopt);
    EXPECT_EQ(back.taxAccounts[1], "02-001-0002");
    EXPECT_EQ(back.serialNo, "SN-9");
}

TEST(SaleGridColumns, TheScheduleIsReadOnlyAndShowsItsFigures)
{
    const auto columns = installmentColumns();
    ASSERT_EQ(columns.size(), 5);
    EXPECT_EQ(columns[0].look.caption, "Installment No.");
    EXPECT_EQ(columns[4].look.caption, "Installment Amount");
    EXPECT_EQ(columns[1].look.widthTwips, 1470);
    for (const auto& column : columns)
        EXPECT_TRUE(column.look.locked) << column.look.caption.toStdString();
    const Installment row{2, QDate(2026, 5, 2), dec("3000"), dec("300.5"), dec("3300.5")};
    QStringList shown;
    for (const auto& column : columns)
        shown << column.get(row).toString();
    // The date is worked out by the same default locale, so the test doesn't depend on the
    // machine's date format. The figures are fixed text with two decimals: 300.5 shows as 300.50.
    EXPECT_EQ(shown, QStringList({"2", QLocale().toString(QDate(2026, 5, 2), QLocale::ShortFormat), "3,000.00",
                                  "300.50", "3,300.50"}));
}

}  // namespace

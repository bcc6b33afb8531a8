#include "pos/sales/sale_grid_columns.h"

#include <gtest/gtest.h>

namespace {

using namespace pos;

TEST(SaleGridColumns, TheLinesColumnsInLineOrder)
{
    const auto columns = saleDetailColumns();
    ASSERT_EQ(columns.size(), 31u);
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
        const widgets::GridColumn& column = columns[c.position];
        EXPECT_EQ(column.caption, c.caption) << c.position;
        EXPECT_EQ(column.widthTwips, c.width) << c.position;
        EXPECT_EQ(column.focusable && !column.locked, c.typed) << c.position;
        EXPECT_EQ(column.hidden, c.hidden) << c.position;
    }
    EXPECT_EQ(columns[0].maxLength, 13);
    EXPECT_EQ(columns[2].maxLength, 7);
    EXPECT_TRUE(columns[0].button && columns[2].button);
    EXPECT_TRUE(columns[9].effectiveAlignment() & Qt::AlignRight);
}

TEST(SaleGridColumns, TheScheduleIsReadOnly)
{
    const auto columns = installmentColumns();
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].caption, "Installment No.");
    EXPECT_EQ(columns[4].caption, "Installment Amount");
    EXPECT_EQ(columns[1].widthTwips, 1470);
    for (const auto& column : columns)
        EXPECT_TRUE(column.locked) << column.caption.toStdString();
}

}  // namespace

/*
 * Checks two rules of `SaleDocument` in memory, with no database or screen: how a line's tax
 * depends on the sale, and which hire actions the total quantity opens.
 */
#include "sale_line_builder.h"

#include "pos/sales/sale_document.h"

#include <gtest/gtest.h>

namespace {

using namespace pos;

// Nature 1 without a registration number gives 28.33. Adding a number, or changing the nature to
// 0, gives 29.06, so both conditions must hold for the differing tax.
TEST(SaleDocument, TheAdditionalRateFollowsTheKindAndTheRegistration)
{
    struct Case {
        int nature;
        const char* registration;
        const char* tax;
    };
    for (const Case& c : {Case{1, "", "28.33"}, Case{1, "12-34", "29.06"}, Case{0, "", "29.06"}}) {
        SaleDocument sale;
        sale.taxRules = {true, true, dec("3"), false};
        sale.kind.nature = c.nature;
        sale.choices.registrationNo = c.registration;
        sale.lines.push_back(saleLine("A", "2", "100", "1", "10"));
        sale.calcLineTax(0);
        EXPECT_EQ(sale.lines[0].taxAmount, dec(c.tax)) << c.nature << c.registration;
    }
}

// For a hire sale the sign decides: above zero creates instalments, zero imports an order, below
// zero asks for the returned sale. Other sales get none of them.
TEST(SaleDocument, TheTotalQuantitySwitchesTheHireButtons)
{
    struct Case {
        bool hire;
        const char* quantity;
        bool create;
        bool returnNo;
        bool import;
    };
    for (const Case& c : {Case{true, "-1", false, true, false}, Case{true, "0", false, false, true},
                          Case{true, "2", true, false, false}, Case{false, "2", false, false, false},
                          Case{false, "-1", false, false, false}}) {
        SaleDocument sale;
        sale.kind.hireSale = c.hire;
        sale.totals.quantity = dec(c.quantity);
        EXPECT_EQ(sale.canCreateInstallments(), c.create) << c.hire << c.quantity;
        EXPECT_EQ(sale.showsSaleReturnNo(), c.returnNo) << c.hire << c.quantity;
        EXPECT_EQ(sale.canImportOrder(), c.import) << c.hire << c.quantity;
    }
}

}  // namespace

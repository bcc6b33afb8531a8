/*
 * Checks how values are written as formula literals: single quotes are doubled, double quotes stay
 * as they are, and dates go month first.
 */
#include "report/formula/formula_pieces.h"

#include <gtest/gtest.h>

namespace {

TEST(FormulaPieces, WriteValuesAsLiteralsOfTheFormula)
{
    EXPECT_EQ(report::formulaText("JV"), "'JV'");
    EXPECT_EQ(report::formulaText("O'Brien"), "'O''Brien'");
    EXPECT_EQ(report::formulaText(""), "''");
    EXPECT_EQ(report::formulaText("a\"b"), "'a\"b'");
    EXPECT_EQ(report::formulaDate(QDate(2026, 3, 7)), "CDate('03/07/2026')");
    EXPECT_EQ(report::formulaNumber(-15), "-15");
}

}  // namespace

/*
 * Runs isNumericText over a table, checking its answer and the text it trims in place, even on a
 * no: " 12a" becomes "12a". It judges the characters and not the form, so "1.2.3" passes.
 */
#include "addon/numeric_text.h"

#include <gtest/gtest.h>

namespace {

TEST(NumericTextTest, TakesDigitsSignsAndPointsAndTrimsInPlace)
{
    const struct {
        const char* text;
        bool numeric;
        const char* trimmed;
    } cases[] = {{"", true, ""},          {"  12.50 ", true, "12.50"}, {"-3", true, "-3"},
                 {"+4", true, "+4"},      {"1.2.3", true, "1.2.3"},    {"1,250", false, "1,250"},
                 {"1/2", false, "1/2"},   {" 12a", false, "12a"},      {"1 000", false, "1 000"}};
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(addon::isNumericText(text), c.numeric) << c.text;
        EXPECT_EQ(text, c.trimmed) << c.text;
    }
}

}  // namespace

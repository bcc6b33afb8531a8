/*
 * Checks that gl::padAccountRange turns a partly typed account code into the highest code
 * beginning with it.
 */
#include "gl/reports/pad_account_range.h"

#include <gtest/gtest.h>

namespace {

TEST(PadAccountRange, FillsTheUntypedDigitsWithNines)
{
    // Surrounding blanks are dropped, while ten digits without dashes come back unchanged.
    const struct {
        const char* code;
        const char* upper;
    } cases[] = {
        {"12-___-____", "12-999-9999"}, {"01-2__-____", "01-299-9999"}, {"12-345-6789", "12-345-6789"},
        {"", "99-999-9999"},            {"   ", "99-999-9999"},         {"1", "19-999-9999"},
        {"__-___-____", "99-999-9999"}, {"1234567890", "1234567890"},   {" 12-3", "12-399-9999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gl::padAccountRange(c.code), c.upper) << c.code;
}

}  // namespace

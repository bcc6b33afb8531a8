#include "core/leading_number.h"

#include <gtest/gtest.h>

namespace {

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith)
{
    const struct {
        const char* text;
        std::int64_t expected;
    } cases[] = {
        {"07", 7}, {"12abc", 12}, {" 5", 5}, {"-1", -1}, {"ab", 0}, {"", 0}, {"0", 0}, {"99999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::leadingNumber(c.text), c.expected) << c.text;
}

}  // namespace

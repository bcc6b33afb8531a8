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

TEST(LeadingNumber, ReadsTheAmountATextBeginsWith)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"12abc", "12"},   {"1,500", "1"},  {" 1 2.5", "12.5"}, {"-2.5e1", "-25"}, {".5", "0.5"},
        {"3.", "3"},       {"1e", "1"},     {"abc", "0"},       {"", "0"},         {"1.2.3", "1.2"},
        {"\t-0.125", "-0.125"}, {"+7", "7"}, {"9e99", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::leadingAmount(c.text), *core::Decimal::parse(c.expected)) << c.text;
}

}  // namespace

/*
 * Checks common::myRound against tables of amount, step and expected multiple, with amounts
 * written as text so that they reach Decimal exactly.
 */
#include "common/my_round.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RoundCase {
    const char* amount;
    std::int32_t step;
    std::int32_t expected;
};

class MyRoundTest : public testing::TestWithParam<RoundCase> {};

// "minus12point5_by_5": names ctest can pass back as a filter.
std::string caseName(const testing::TestParamInfo<RoundCase>& info)
{
    // GoogleTest accepts only letters, digits and underscores in these names, so "-" and "." are
    // spelled out: step -5 gives "12_by_minus5". Names must also be unique within one
    // instantiation.
    const auto spelled = [](std::string text) {
        std::string name;
        for (char c : text)
            name += c == '-' ? std::string("minus") : c == '.' ? std::string("point") : std::string(1, c);
        return name;
    };
    return spelled(info.param.amount) + "_by_" + spelled(std::to_string(info.param.step));
}

TEST_P(MyRoundTest, GivesTheNearestMultipleOfTheStep)
{
    const RoundCase& c = GetParam();
    // The parse result is dereferenced unchecked, so a new amount must be text that parse accepts.
    EXPECT_EQ(common::myRound(*core::Decimal::parse(c.amount), c.step), c.expected)
        << c.amount << " with step " << c.step;
}

// Ties go upward: 10 / 4 = 2.5 gives 12, and -10 / 4 = -2.5 gives -8. The sign of the step does
// not matter. Step 0 rounds to a whole number with ties to even, so 2.5 gives 2 and 3.5 gives 4.
INSTANTIATE_TEST_SUITE_P(
    WithinTheLimits, MyRoundTest,
    testing::Values(RoundCase{"12", 5, 10}, RoundCase{"13", 5, 15}, RoundCase{"10", 4, 12},
                    RoundCase{"-7", 5, -5}, RoundCase{"15", 5, 15}, RoundCase{"12", -5, 10},
                    RoundCase{"-10", 4, -8}, RoundCase{"7", 0, 7}, RoundCase{"2.5", 0, 2},
                    RoundCase{"3.5", 0, 4}, RoundCase{"10000", 10001, 10001}, RoundCase{"5000", 10001, 0},
                    RoundCase{"0", 7, 0}),
    caseName);

// A result that does not fit 32 bits becomes 0: 2147483647 with step 2 would round up to
// 2147483648.
INSTANTIATE_TEST_SUITE_P(
    BeyondTheLimits, MyRoundTest,
    testing::Values(RoundCase{"12.4", 5, 10}, RoundCase{"12.5", 5, 15}, RoundCase{"-12.5", 5, -10},
                    RoundCase{"7.0001", 10, 10}, RoundCase{"74999", 50000, 50000}, RoundCase{"75000", 50000, 100000},
                    RoundCase{"-2.5", 0, -2}, RoundCase{"3000000000", 0, 0}, RoundCase{"2147483647", 2, 0},
                    RoundCase{"2147483646", 2, 2147483646}),
    caseName);

}  // namespace

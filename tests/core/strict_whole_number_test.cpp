/*
 * Runs the same typed texts through a lenient and a strict reader of whole numbers. On fractions
 * they part, since the first cuts and the second rounds: 3.5 gives 3 and 4. Both are bound to 32
 * bits, but beyond that range one answers 0 and the other throws, with a description that tells an
 * overflow from a text that is no number.
 */
#include "core/error.h"
#include "core/leading_number.h"
#include "core/strict_whole_number.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The two readers of a typed box side by side: the leading one never fails,
// the strict one takes the whole text or fails.
TEST(StrictWholeNumber, TakesTheWholeTextRoundedHalfToEvenOrFails)
{
    const struct {
        const char* text;
        std::int64_t leading;
        // Empty means that the strict reader has to throw for this text.
        std::optional<std::int32_t> strict;
    } cases[] = {
        {"12abc", 12, std::nullopt},    {"", 0, std::nullopt},         {"2.5", 2, 2},
        {"3.5", 3, 4},                  {"-2.5", -2, -2},              {" 42 ", 42, 42},
        {"2147483647", 2147483647, 2147483647}, {"2147483648", 0, std::nullopt},
        {"-2147483648", -2147483648LL, std::numeric_limits<std::int32_t>::min()},
        {"99999999999999999999", 0, std::nullopt}, {"abc", 0, std::nullopt}, {"1-2", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::leadingNumber(c.text), c.leading) << c.text;
        if (c.strict)
            EXPECT_EQ(core::strictWholeNumber(c.text), *c.strict) << c.text;
        else
            EXPECT_THROW(core::strictWholeNumber(c.text), core::Error) << c.text;
    }
}

TEST(StrictWholeNumber, SaysWhyItFails)
{
    const struct {
        const char* text;
        const char* description;
    } cases[] = {{"", "Type mismatch"}, {"12abc", "Type mismatch"}, {"4294967296", "Overflow"}};
    // 4294967296 is 2^32, whose low 32 bits are all zero, so a check made after narrowing would
    // see a plain 0 and miss the overflow.
    for (const auto& c : cases) {
        try {
            core::strictWholeNumber(c.text);
            ADD_FAILURE() << c.text;
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), c.description) << c.text;
        }
    }
}

}  // namespace

/*
 * Checks as a plain function, without a dialog, how the upper item bound is built from what is
 * typed in the lower box.
 */
#include "inventory/reports/item_range_upper_bound.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemRangeUpperBound, TheTypedDigitsInTheirOrderFollowedByNines)
{
    const struct {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"__-__-__-____", "99-99-99-9999"},
        {"", "99-99-99-9999"},
        {"0_-__-__-____", "09-99-99-9999"},
        {"01-__-__-____", "01-99-99-9999"},
        {"01-2_-__-____", "01-29-99-9999"},
        {"01-02-03-0004", "01-02-03-0004"},
        {"00-00-00-0000", "00-00-00-0000"},
        // The groups are not kept apart.
        {"__-3_-__-____", "39-99-99-9999"},
        {" 12 ", "12-99-99-9999"},
        {"12345678901", "12345678901"},
    };
    // Eleven digits exceed the mask's ten places, so that text is expected back without dashes.
    for (const auto& c : cases)
        EXPECT_EQ(inventory::itemRangeUpperBound(c.lower), c.upper) << c.lower;
}

}  // namespace

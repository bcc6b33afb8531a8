/*
 * Checks how the text of a key box becomes a key with a state, a number and the text to show back.
 * The state tells apart a usable key, nothing entered and a refused entry.
 */
#include "widgets/setup_key.h"

#include <gtest/gtest.h>

namespace {

using widgets::SetupKey;
using State = SetupKey::State;

TEST(SetupKey, ANumericKeyIsTheNumberItsTextBeginsWith)
{
    // Spaces are skipped, so "1 2" is 12, and a zero fraction is dropped, so "5.00" is 5. Zero
    // counts as empty. Refused entries keep their typed text and carry the number 0.
    const struct {
        const char* typed;
        State state;
        std::int64_t number;
        const char* shown;
    } cases[] = {
        {"007", State::Ready, 7, "7"},     {"1 2", State::Ready, 12, "12"}, {"12ab", State::Ready, 12, "12"},
        {" 3", State::Ready, 3, "3"},      {"4.", State::Ready, 4, "4"},    {"5.00", State::Ready, 5, "5"},
        {"abc", State::Empty, 0, ""},      {"", State::Empty, 0, ""},       {"0", State::Empty, 0, ""},
        {"1.5", State::Refused, 0, "1.5"}, {".5", State::Refused, 0, ".5"}, {"99999999999", State::Refused, 0, "99999999999"},
    };
    for (const auto& c : cases) {
        const SetupKey key = widgets::numericKey(c.typed);
        EXPECT_EQ(key.state, c.state) << c.typed;
        EXPECT_EQ(key.number, c.number) << c.typed;
        EXPECT_EQ(key.text, c.shown) << c.typed;
    }
}

TEST(SetupKey, TextAndItemCodeKeysAreEmptyOnlyWhenNothingIsTyped)
{
    EXPECT_EQ(widgets::textKey("").state, State::Empty);
    EXPECT_EQ(widgets::textKey("A").text, "A");
    EXPECT_EQ(widgets::itemCodeKey("__-__-__-____").state, State::Empty);
    EXPECT_EQ(widgets::itemCodeKey("").state, State::Empty);
    // One digit in the mask is enough to be ready; completeness is not checked here.
    const SetupKey halfTyped = widgets::itemCodeKey("01-0_-__-____");
    EXPECT_TRUE(halfTyped.ready());
    EXPECT_EQ(halfTyped.text, "01-0_-__-____");
}

}  // namespace

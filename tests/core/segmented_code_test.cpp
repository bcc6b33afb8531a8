/*
 * Checks two codes made of segments joined by dashes, one for accounts and one for items. Either
 * can be built from a single text, which is split and freed of the underscores that stand for
 * unfilled places, or from ready parts, which are joined as they are. An account has three parts
 * and an item four, the last being the serial.
 */
#include "core/account_code.h"
#include "core/item_code.h"

#include <gtest/gtest.h>

namespace {

TEST(AccountCode, SplitsIntoItsThreeParts)
{
    // A part is cut to its width, so 00012 gives the account 0001.
    const struct {
        const char* text;
        const char* segmentOne;
        const char* segmentTwo;
        const char* account;
    } cases[] = {
        {"01-001-0001", "01", "001", "0001"},
        {"01-001", "01", "001", ""},
        {"01-1__-____", "01", "1", ""},
        {"__-___-____", "", "", ""},
        {"", "", "", ""},
        {"AB-CDE-FGHI", "AB", "CDE", "FGHI"},
        {"01-001-00012", "01", "001", "0001"},
    };
    for (const auto& c : cases) {
        const core::AccountCode code{QString(c.text)};
        EXPECT_EQ(code.segmentOne(), c.segmentOne) << c.text;
        EXPECT_EQ(code.segmentTwo(), c.segmentTwo) << c.text;
        EXPECT_EQ(code.account(), c.account) << c.text;
    }
}

TEST(AccountCode, JoinsThePartsAsGiven)
{
    EXPECT_EQ(core::AccountCode("01", "001", "0001").text(), "01-001-0001");
    EXPECT_EQ(core::AccountCode("01", "001", "0001").segmentTwoKey(), "01-001");
    EXPECT_EQ(core::AccountCode("01", "001").segmentTwoKey(), "01-001");
    // Short and empty parts are neither padded nor dropped, so both dashes remain.
    EXPECT_EQ(core::AccountCode("1", "01", "").text(), "1-01-");
    EXPECT_EQ(core::AccountCode(QString("01-001-0001")).text(), "01-001-0001");
}

TEST(AccountCode, EmptyWhenNoPartHoldsAnything)
{
    EXPECT_TRUE(core::AccountCode(QString()).isEmpty());
    EXPECT_TRUE(core::AccountCode(QString("__-___-____")).isEmpty());
    // Spaces count as unfilled places just like underscores, while a single filled place makes the
    // code non-empty.
    EXPECT_TRUE(core::AccountCode(QString("  -   -    ")).isEmpty());
    EXPECT_TRUE(core::AccountCode("", "", "").isEmpty());
    EXPECT_FALSE(core::AccountCode(QString("__-___-___1")).isEmpty());
}

TEST(ItemCode, SegmentsMayHoldLettersAndTheSerialIsLast)
{
    const core::ItemCode code{QString("AB-0C-12-0042")};
    EXPECT_EQ(code.segment(0), "AB");
    EXPECT_EQ(code.segment(1), "0C");
    EXPECT_EQ(code.segment(2), "12");
    EXPECT_EQ(code.serial(), "0042");
    // Segments count from 0, and an index past the last one gives an empty text.
    EXPECT_EQ(code.segment(4), "");
    EXPECT_EQ(code.text(), "AB-0C-12-0042");
    EXPECT_EQ(code.joined(3), "AB-0C-12");
    EXPECT_EQ(core::ItemCode("01", "02", "03", "0001").text(), "01-02-03-0001");
    EXPECT_TRUE(core::ItemCode(QString("__-__-__-____")).isEmpty());
}

}  // namespace

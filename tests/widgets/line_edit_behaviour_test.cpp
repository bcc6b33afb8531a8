/*
 * Checks two helpers that change what a line edit does with typed text, one turning it into
 * capitals and one dropping non-letters.
 */
#include "widgets/line_edit_behaviour.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(LineEditBehaviour, CapitalsKeepTheCaretAtItsDistanceFromTheEnd)
{
    QLineEdit box;
    widgets::keepInCapitals(&box);
    QTest::keyClicks(&box, "abd");
    EXPECT_EQ(box.text(), "ABD");
    // The caret stands one place from the end of ABD; with C added the length is 4, so it belongs
    // at 3.
    box.setCursorPosition(2);
    QTest::keyClicks(&box, "c");
    EXPECT_EQ(box.text(), "ABCD");
    EXPECT_EQ(box.cursorPosition(), 3);
    box.setText("xy");
    EXPECT_EQ(box.text(), "XY");
}

TEST(LineEditBehaviour, OnlyLettersAreLetIn)
{
    QLineEdit box;
    widgets::acceptLettersOnly(&box);
    QTest::keyClicks(&box, "a1 -B_c");
    EXPECT_EQ(box.text(), "aBc");
}

}  // namespace

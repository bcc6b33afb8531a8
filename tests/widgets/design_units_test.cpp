/*
 * Checks the conversion of design measures in twips into pixels of the font in use, the way back
 * from pixels to twips, and the scaling of a design point size by the parent's font. Expected
 * values come from Qt's own metrics of the same font, so the tests hold for whatever application
 * font is installed.
 */
#include "widgets/twips.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QRect>

#include <gtest/gtest.h>

namespace {

QFont fontOf(qreal points)
{
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    return font;
}

// Divides the width of all 52 letters set as one string, keeping fractions of a pixel so that
// rounding is left to the caller.
double averageLetter(const QFont& font)
{
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
}

TEST(DesignUnits, ADesignCharacterIsAnAverageCharacterOfTheDrawnFont)
{
    for (const qreal points : {7.0, 9.0, 13.5, 24.0}) {
        const QFont font = fontOf(points);
        const widgets::DesignUnits units(font);
        // Forty characters of the design font, 40 x 6 pixels at 15 twips each.
        EXPECT_EQ(units.across(40 * 6 * 15), qRound(40 * averageLetter(font))) << points;
        // Three lines of the design font, 3 x 13 pixels.
        EXPECT_EQ(units.down(3 * 13 * 15), qRound(3 * QFontMetricsF(font).height())) << points;
        EXPECT_EQ(units.rect(1620, 1330, 1300, 345),
                  QRect(units.across(1620), units.down(1330), units.across(1300), units.down(345)));
        EXPECT_EQ(units.size(6600, 1958), QSize(units.across(6600), units.down(1958)));
        EXPECT_EQ(units.across(0), 0);
        // Rounding has to be symmetric about zero, or a negative offset would miss its positive
        // twin by a pixel.
        EXPECT_EQ(units.across(-1620), -units.across(1620));
    }
}

TEST(DesignUnits, ALargerFontMakesTheDesignLargerByAsMuch)
{
    const widgets::DesignUnits normal(fontOf(10));
    const widgets::DesignUnits larger(fontOf(15));
    // Metrics need not grow in exact step with the point size, so the ratio 15 / 10 = 1.5 is
    // allowed to miss by a tenth of the normal size.
    EXPECT_NEAR(larger.across(9000), 1.5 * normal.across(9000), 0.1 * normal.across(9000));
    EXPECT_NEAR(larger.down(6000), 1.5 * normal.down(6000), 0.1 * normal.down(6000));
}

TEST(DesignUnits, PixelsGoBackIntoTheTwipsTheyCameFrom)
{
    for (const qreal points : {8.0, 9.0, 13.5}) {
        const widgets::DesignUnits units(fontOf(points));
        // Within the twips of half a pixel.
        const int halfPixelAcross = units.twipsAcross(1) / 2 + 1;
        // The added 1 makes up for the integer division: a pixel of 15 twips gives 15 / 2 + 1 = 8,
        // which covers the true half of 7.5.
        const int halfPixelDown = units.twipsDown(1) / 2 + 1;
        for (const int twips : {0, 250, 1000, 1289, 3955, 9000}) {
            EXPECT_NEAR(units.twipsAcross(units.across(twips)), twips, halfPixelAcross) << points << ' ' << twips;
            EXPECT_NEAR(units.twipsDown(units.down(twips)), twips, halfPixelDown) << points << ' ' << twips;
        }
    }
}

}  // namespace

TEST(DesignUnits, ADesignPointSizeFollowsTheFontOfTheParent)
{
    for (const qreal points : {8.0, 10.0, 13.5}) {
        QWidget parent;
        parent.setFont(fontOf(points));
        QWidget child(&parent);
        // 9 pt of the 8 pt design font.
        EXPECT_DOUBLE_EQ(widgets::designFont(&child, 9).pointSizeF(), points * 9 / 8) << points;
        // Asked again of a child already so drawn, it does not grow twice.
        child.setFont(widgets::designFont(&child, 9));
        // With a parent at 10 pt both calls give 11.25; reckoned from the child's own font, the
        // second would give about 12.66.
        EXPECT_DOUBLE_EQ(widgets::designFont(&child, 9).pointSizeF(), points * 9 / 8) << points;
    }
}

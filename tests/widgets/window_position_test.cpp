#include "widgets/window_position.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPosition, CentresOnTheAreaAndHoldsWindowsInsideIt)
{
    const QRect area(100, 50, 800, 600);
    const struct {
        QSize size;
        QPoint centred;
    } centring[] = {
        {{400, 300}, {300, 200}},
        {{401, 301}, {299, 199}},
        {{800, 600}, {100, 50}},
        {{1000, 700}, {0, 0}},
    };
    for (const auto& c : centring)
        EXPECT_EQ(widgets::centredOn(area, c.size), c.centred) << c.size.width() << "x" << c.size.height();

    const struct {
        QRect window;
        QPoint held;
    } holding[] = {
        {{200, 100, 300, 200}, {200, 100}},   // inside: unmoved
        {{700, 100, 300, 200}, {600, 100}},   // past the right edge
        {{200, 500, 300, 200}, {200, 450}},   // past the bottom edge
        {{50, 20, 300, 200}, {100, 50}},      // before the left and top edges
        {{700, 500, 900, 700}, {100, 50}},    // larger than the area: its left and top
    };
    for (const auto& c : holding)
        EXPECT_EQ(widgets::heldInside(c.window, area), c.held) << c.window.x() << "," << c.window.y();
}

}  // namespace

#include "support/widget_driver.h"

#include "widgets/window_position.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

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

// A window opened from another opens over its middle, at the size its
// layout gives it at the show, and inside the screen.
TEST(WindowPosition, AWindowOpensCentredOnTheWindowItIsOpenedFrom)
{
    QWidget opener;
    opener.setGeometry(200, 150, 900, 700);
    ASSERT_TRUE(uidriver::showActive(opener));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A window of a few words"), &window));
    widgets::centreOnOpener(window);
    const QSize size = window.size();
    window.show();
    EXPECT_EQ(window.size(), size);
    const QPoint centre = window.frameGeometry().center();
    const QPoint openerCentre = opener.frameGeometry().center();
    EXPECT_LE(std::abs(centre.x() - openerCentre.x()), 1);
    EXPECT_LE(std::abs(centre.y() - openerCentre.y()), 1);
    EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));
}

}  // namespace

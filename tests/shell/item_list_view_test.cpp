/*
 * Checks the style sheet that the item list builds for its background picture, for a stored
 * alignment of 3 and for -1.
 */
#include "shell/item_list_view.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// The style is read from the viewport of the inner list, where the picture is set, not from the
// view itself.
QString iconsStyle(const shell::ItemListView& list)
{
    return list.findChild<QListWidget*>(QStringLiteral("lvIcons"))->viewport()->styleSheet();
}

TEST(ItemListView, BackgroundPictureShowsEvenWhenItsStoredAlignmentIsNone)
{
    shell::ItemListView list;
    list.setBackground(QStringLiteral("/pictures/IconsPic.bmp"), 3);
    EXPECT_TRUE(iconsStyle(list).contains(QStringLiteral("bottom right")));

    // "-1" is what the options window stores when no alignment was chosen.
    list.setBackground(QStringLiteral("/pictures/Other.bmp"), -1);
    EXPECT_TRUE(iconsStyle(list).contains(QStringLiteral("/pictures/Other.bmp")));
    EXPECT_TRUE(iconsStyle(list).contains(QStringLiteral("bottom right")));
}

}  // namespace

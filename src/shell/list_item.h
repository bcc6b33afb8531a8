#pragma once

#include <QString>

namespace shell {

// An item of the main window's item list.
struct ListItem {
    QString key;
    // What the item list shows: the caption, or the key, " - " and the
    // caption when the item codes are shown.
    QString displayText;
    QString caption;
    QString icon;
};

}  // namespace shell

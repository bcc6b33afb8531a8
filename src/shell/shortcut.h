#pragma once

#include <QString>

namespace shell {

// A custom shortcut (table insight): an item-list key that opens a control
// by its ProgID in a window of the given caption.
struct Shortcut {
    QString iconKey;
    QString iconText;
    QString iconImage;
    QString controlName;
    QString controlText;
    QString allowEdit;  // "T" or "F"

    bool opensForEditing() const { return allowEdit == QLatin1String("T"); }
    // Keys whose first seven characters are "insight", in any case, open
    // as shortcuts; others are dispatched as ordinary menu keys.
    static bool isShortcutKey(const QString& key)
    {
        return key.left(7).compare(QLatin1String("insight"), Qt::CaseInsensitive) == 0;
    }
};

}  // namespace shell

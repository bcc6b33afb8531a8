#pragma once

#include <QString>

namespace shell {

// One line of a node's item list in the catalogue. Most are fixed items;
// the others stand for rows read when the list is filled.
struct ListEntry {
    enum class Kind { Item, Books, BooksEditing, Shortcuts, Favourites };

    Kind kind = Kind::Item;
    QString key;
    QString text;
    QString icon;
};

// The captions a few items take from the open company's settings.
struct SettingsCaptions {
    QString glSegment1;
    QString glSegment2;
    QString icSegment1;
    QString icSegment2;
    QString icSegment3;
    QString optional4;
    QString optional5;
};

}  // namespace shell

#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace shell {

// The suite's own pictures: the logo, drawn, and the icons the navigation
// and the item list name by key, taken from the toolkit's standard icons.
QPixmap suiteLogo(int size);
QIcon pictureFor(const QString& key);

// The keys of the item list's large icons, in the list's order.
const QStringList& largeIconKeys();

}  // namespace shell

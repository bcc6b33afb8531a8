#pragma once

#include <QString>

class QLineEdit;

namespace db {
class Connection;
}

namespace finder {

class Finder;

// The lookup beside a report dialog's box: opens on the box's code in the
// table's first column, writes the chosen first column into the box (a
// cancelled lookup leaves it) and gives the box the focus either way. No
// caption and no owner window; without a connection nothing opens.
void findInto(QLineEdit* box, Finder& finder, const db::Connection* connection, const QString& table,
              const QString& filter);

}  // namespace finder

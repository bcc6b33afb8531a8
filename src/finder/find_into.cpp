/*
 * Opens a lookup on a table for one box, and sets the focus itself when there is no connection and
 * the lookup returns false.
 */
#include "finder/find_into.h"

#include "finder/lookup.h"

#include <QLineEdit>

namespace finder {

void findInto(QLineEdit* box, Finder& finder, const db::Connection* connection, const QString& table,
              const QString& filter)
{
    Lookup lookup;
    lookup.dataMember = table;
    lookup.filter = filter;
    lookup.initKeyValue = box->displayText();
    if (!lookUpInto(box, finder, connection, lookup) && !connection)
        box->setFocus();
}

}  // namespace finder

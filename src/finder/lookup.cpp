/*
 * Runs a screen's lookup through its Finder in three layers: lookUpRow() hands over the settings,
 * runs find() and collects the chosen texts, lookUp() narrows that to one column, and lookUpInto()
 * puts the result into a line edit and places the focus.
 */
#include "finder/lookup.h"

#include "platform/db/connection.h"

#include <QLineEdit>
#include <QPointer>

namespace finder {

QStringList lookUpRow(Finder& finder, const db::Connection& connection, const Lookup& lookup,
                      const std::vector<FieldId>& columns)
{
    // The Finder is reused between calls, so each setting is handed over again before find(); the
    // returned texts are read only after it.
    finder.setFilter(lookup.filter, lookup.filterValues);
    finder.setCaption(lookup.caption);
    finder.setConnection(connection);
    finder.setDataMember(lookup.dataMember);
    finder.setInitKey(lookup.initKey);
    finder.setInitKeyValue(lookup.initKeyValue);
    finder.setReturnFieldIds(columns);
    finder.setOwnerForm(lookup.owner);
    finder.find();
    return finder.returnFieldValues();
}

QString lookUp(Finder& finder, const db::Connection& connection, const Lookup& lookup)
{
    const QStringList row = lookUpRow(finder, connection, lookup, {FieldId(lookup.returnField)});
    // front() needs at least one element, so an empty list is turned into an empty text.
    return row.isEmpty() ? QString() : row.front();
}

bool lookUpInto(QLineEdit* box, Finder& finder, const db::Connection* connection, const Lookup& lookup,
                FocusAfter focus)
{
    if (!connection)
        return false;
    // The screen may close while the lookup is open.
    const QPointer<QLineEdit> open(box);
    const QString chosen = lookUp(finder, *connection, lookup);
    // The pointer is null once the box has been destroyed, and box must not be touched then.
    if (!open)
        return false;
    // An empty chosen value cannot be told from a cancelled lookup: the text stays and the answer
    // is false.
    if (!chosen.isEmpty())
        box->setText(chosen);
    if (focus == FocusAfter::Box || (focus == FocusAfter::BoxWhenChosen && !chosen.isEmpty()))
        box->setFocus();
    return !chosen.isEmpty();
}

}  // namespace finder

#pragma once

#include "finder/finder.h"
#include "platform/db/connection.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace gl {

// One lookup of a screen through its own Finder, which keeps the values of
// the previous call; the filter is set every time (empty: none).
struct Lookup {
    QString caption;
    QString dataMember;
    QString filter;
    std::vector<db::Value> filterValues;
    int initKey = 0;
    QString initKeyValue;
    int returnField = 0;
    QWidget* owner = nullptr;
};

// The chosen row's column, or empty text when the user cancelled.
inline QString lookUp(finder::Finder& finder, const db::Connection& connection, const Lookup& lookup)
{
    finder.setFilter(lookup.filter, lookup.filterValues);
    finder.setCaption(lookup.caption);
    finder.setConnection(connection);
    finder.setDataMember(lookup.dataMember);
    finder.setInitKey(lookup.initKey);
    finder.setInitKeyValue(lookup.initKeyValue);
    finder.setReturnFieldIds(finder::FieldId(lookup.returnField));
    finder.setOwnerForm(lookup.owner);
    finder.find();
    return finder.returnFieldValue();
}

}  // namespace gl

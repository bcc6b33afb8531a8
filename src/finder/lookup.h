#pragma once

#include "finder/finder.h"
#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <vector>

class QLineEdit;
class QWidget;

namespace db {
class Connection;
}

namespace finder {

// One lookup of a screen through its own Finder, which keeps the values of
// the previous call; the filter is set every time (empty: none).
struct Lookup {
    QString caption{};
    QString dataMember{};
    QString filter{};
    std::vector<db::Value> filterValues{};
    int initKey = 0;
    QString initKeyValue{};
    int returnField = 0;
    QWidget* owner = nullptr;
};

// The chosen row's texts in the columns asked for (returnField unused),
// empty texts when the user cancelled.
QStringList lookUpRow(Finder& finder, const db::Connection& connection, const Lookup& lookup,
                      const std::vector<FieldId>& columns);

// The chosen row's column, or empty text when the user cancelled.
QString lookUp(Finder& finder, const db::Connection& connection, const Lookup& lookup);

// Where the focus goes once the lookup beside a box has closed.
enum class FocusAfter { Stays, Box, BoxWhenChosen };

// The lookup beside a box: the chosen value replaces the box's text, and a
// cancelled lookup leaves it as it was. Without a connection nothing opens.
// Answers whether a value was chosen.
bool lookUpInto(QLineEdit* box, Finder& finder, const db::Connection* connection, const Lookup& lookup,
                FocusAfter focus = FocusAfter::Box);

}  // namespace finder

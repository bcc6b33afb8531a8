#pragma once

#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace db {
class Connection;
}

namespace finder {
class Finder;
}

namespace pos {

enum class LocationCheck { NoLocation, Found, Missing };

// The location box of a setup screen left: a box without a location number
// is not looked up; a known location shows its name, an unknown one warns
// "Location not found." (titled with the host window's caption).
LocationCheck checkLocationBox(const QWidget* screen, db::Connection* connection, const QLineEdit* idBox,
                               QLineEdit* nameBox);

// The "Locations" lookup beside the box, positioned on its number.
void lookUpLocation(QLineEdit* idBox, finder::Finder& finder, const db::Connection* connection);

// One row of a setup screen's header: caption, typed box, lookup button and
// the name shown beside them over `nameSpan` columns.
void addCodeRow(QGridLayout* layout, int row, const QString& caption, QWidget* box, QWidget* button, QWidget* name,
                int nameSpan);

}  // namespace pos

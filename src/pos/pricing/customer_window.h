#pragma once

#include <QString>

class QWidget;

namespace db {
class Connection;
}

namespace pos {

// frmCust: the window "Customers" holding the customer control alone, for
// a new customer of the location and type; nothing flows back.
void showCustomerWindow(QWidget* screen, db::Connection* connection, int locId, const QString& typeId);

}  // namespace pos

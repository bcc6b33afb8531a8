#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace gl {

// What the voucher printing dialog lists from the company database.
namespace voucher_print_lists {

// The books by name, (name, book id) each.
std::vector<std::pair<QString, QString>> books(db::Connection& company);
// The years that hold vouchers, ascending.
QStringList voucherYears(db::Connection& company);
bool hasConfigurations(db::Connection& company, const QString& bookId);

}  // namespace voucher_print_lists

}  // namespace gl

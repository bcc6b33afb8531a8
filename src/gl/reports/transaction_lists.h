#pragma once

#include <QStringList>

namespace db {
class Connection;
}

namespace gl {

// The book ids and the audit users that occur in voucher headers, ascending.
QStringList voucherBookIds(db::Connection& company);
QStringList voucherUsers(db::Connection& company);

}  // namespace gl

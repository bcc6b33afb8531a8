#pragma once

#include <QDate>

namespace db {
class Connection;
}

namespace database {

// Renumbers whole numbering groups of GLTRH: every group of the unique key
// GLTRHNumber (book, configuration, month, year, DbID) that holds a voucher
// dated from `from` to `to` gets its vouchers numbered 1, 2, … by DocDate,
// then DetID. One transaction; numbers stay unique. Returns how many
// vouchers were renumbered.
int sp_gl_renum(db::Connection& connection, const QDate& from, const QDate& to);

}  // namespace database

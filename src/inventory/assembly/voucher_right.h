#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace inventory::assembly {

// Whether the user holds "ICRECVCH", the right to print an assembly's
// linked voucher (registered for the administrators' catalogue). The
// security component is created by its ProgID; when it cannot be, or its
// question fails, the answer is no.
bool mayPrintVoucher(const db::Connection& connection, const QString& user);

}  // namespace inventory::assembly

#pragma once

#include "core/decimal.h"

#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace shell::forms {

struct Commissions {
    core::Decimal distributor;
    core::Decimal market;
    core::Decimal trade;
};

// The commissions of one price list's rows, read once for a save of the
// whole list; a row without any has them all 0. Saved rows come mostly in
// code order, so a lookup walks on from the one before and searches the
// list only when it is far ahead or the codes go backwards.
class StoredCommissions {
public:
    StoredCommissions(db::Connection& connection, const QString& priceList);

    Commissions of(const QString& itemId);

private:
    // By upper-case code, as the database compares codes.
    std::vector<std::pair<QString, Commissions>> rows_;
    std::size_t next_ = 0;
    QString last_;
};

}  // namespace shell::forms

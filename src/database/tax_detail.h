#pragma once

#include "core/decimal.h"

#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace database {

// One refundable tax of a receipt or a return: the account and the tax to
// put on it, positive in the document's own sense.
struct RefundableTax {
    QString refundableAcc;
    core::Decimal taxAmt;
};

// The taxes of a receipt (docType 0, ICRECD) or a return to a vendor (1,
// ICRETD) of a location: TaxAmt1 … TaxAmt5 of its lines summed per account
// TaxAcc1 … TaxAcc5 that is not empty, in account order. Any other docType
// throws core::Error; a failed read throws.
std::vector<RefundableTax> sp_GetTaxDetail(db::Connection& connection, int locId, std::int64_t docNo, int docType);

}  // namespace database

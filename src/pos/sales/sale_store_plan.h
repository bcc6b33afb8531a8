#pragma once

#include "core/decimal.h"

#include <cstdint>

namespace db {
class Connection;
}

namespace pos {

class SaleDocument;

// A sale's instalment plan: PSINSTLH with its PSINSTLD rows.
bool salePlanExists(db::Connection& connection, int locId, std::int64_t docNo);
void deleteSalePlan(db::Connection& connection, int locId, std::int64_t docNo);
// The plan of the document's terms and schedule, every RecAmt 0 until
// ClearInstallments spreads what the customer paid.
void writeSalePlan(db::Connection& connection, std::int64_t docNo, const SaleDocument& document,
                   core::Decimal serviceCharges, bool inactive);

// A hire sale's plan is inactive exactly while a saved return names it
// (RetDocNo, same location): run after every change of a return.
void refreshPlanActivity(db::Connection& connection, int locId, std::int64_t soldDocNo);

}  // namespace pos

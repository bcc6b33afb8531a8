#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

namespace db {
class Connection;
}

namespace database {

// The unit cost per stock unit of a sale issue of `itemId` at `locId`
// numbered `docNo` on `date`: the cost engine's answer, as a sale save
// stores it. The engine lives above this library, so the caller hands it in.
using SaleIssueCost = std::function<core::Decimal(const QDate& date, const QString& itemId, int locId, int docNo)>;

struct IncentiveRun {
    int counted = 0;  // sales of the target item (ICINCNTQE)
    int created = 0;  // sales of the source item made for them (ICINCNTQI)
};

// Calculates purchase incentive scheme `incentiveId` (ICINCNTQ) in one
// transaction. What the incentives screen, the ledger, posting and the
// reports need of it:
// - every sale dated in the scheme's range with lines of the target item
//   is counted (ICINCNTQE), except returns (TotalQty below 0) and sales an
//   incentive calculation created;
// - a counted sale earns floor(its target stock units / TQty) x SQty of
//   the source item; each non-zero one becomes an ordinary, unposted sale
//   (ICINCNTQI) with that sale's location, customer, type and date and one
//   line of the source item in its stock unit at price 0, costed by `cost`
//   as any issue;
// - the scheme's earlier results (created sales whole, with lines and
//   linked voucher, and both lists) are removed first;
// - the scheme row is locked for the run, so two workstations calculating
//   one scheme at once run one after the other and never double it.
// A missing scheme, or one whose TQty or SQty is not above 0, is refused
// with core::Error; any failure rolls everything back.
IncentiveRun sp_Incentives(db::Connection& connection, std::int64_t incentiveId, const SaleIssueCost& cost,
                           const QString& user);

// Removes the sales a scheme's calculation created (each whole: lines,
// linked voucher, header) and both its document lists, inside the
// caller's transaction.
void removeIncentiveResults(db::Connection& connection, std::int64_t incentiveId);

}  // namespace database

#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// An open line of a requisition: what is still to be ordered or sent.
struct OpenRequisitionLine {
    QString itemId;
    QString description;
    QString unit;
    core::Decimal conversion;
    QString serialNo;
    // QtyReq less what orders and transfers cover (POQty), in the line's unit.
    core::Decimal outstanding;
    // The item's sale taxes 1 to 5, which an order takes: the rate and
    // refundable account of each class; no rate for a class not set.
    std::array<std::optional<core::Decimal>, 5> taxRates;
    std::array<QString, 5> refundableAccounts;
};

struct OpenRequisition {
    QDate docDate;
    QString narration;
    std::int64_t docNo = 0;
    std::vector<OpenRequisitionLine> lines;  // in DetailID order
};

// The requisition `reqNo` of location `locId` with its lines still
// outstanding, for an order or a transfer to take; nothing when the
// location has no such requisition, or it is completed or fully covered.
std::optional<OpenRequisition> openRequisition(db::Connection& connection, std::int64_t reqNo, std::int64_t locId);

}  // namespace database

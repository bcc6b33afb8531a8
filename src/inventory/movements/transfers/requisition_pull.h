#pragma once

#include "inventory/movements/transfers/transfer_document.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace inventory::transfers {

// What a transfer takes from a requisition of its to-location: the
// requisition's date, remark and number, and one line per open line with
// the quantity still outstanding (requested less covered).
struct PulledRequisition {
    QDate docDate;
    QString narration;
    std::int64_t docNo = 0;
    std::vector<TransferLine> lines;
};

// Nothing when the location has no such requisition with an open line.
std::optional<PulledRequisition> pullRequisition(db::Connection& connection, std::int64_t reqNo, std::int64_t toLocId);

}  // namespace inventory::transfers

#pragma once

#include "core/decimal.h"
#include "database/refusal.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace inventory::gatepasses {

// The library's enumeration of pass kinds, the TypeID of headers and lines.
enum QvGPType { QV_INWARD = 0, QV_OUTWARD = 1 };

// An outward pass's mark (gptype): goods expected back or not.
enum class Returnable { No = 0, Yes = 1 };

struct GatePassLine {
    QString itemId;
    QString description;
    QString unit;
    core::Decimal conversion;
    core::Decimal qty;
    QString serialNo;
    QString remarks;  // stored as EngNo
    core::Decimal thans;
};

struct GatePassHeader {
    std::int64_t docNo = 0;  // 0 for a new pass
    int typeId = QV_INWARD;
    QDate docDate;
    std::int64_t partyId = 0;
    Returnable returnable = Returnable::No;
    QString narration;
    std::int64_t gpDocNo = 0;  // the returnable outward pass an inward one names
    QString driverName;
    QString vehicleNo;
};

struct GatePassDocument {
    GatePassHeader header;
    std::vector<GatePassLine> lines;

    core::Decimal totalQty() const;
};

// A pass as the load found it.
struct LoadedGatePass {
    GatePassDocument document;
    QString partyName;      // empty when the party is gone
    bool approved = false;  // Sign2 1: looked at, never saved or deleted
};

// Which box a refused pass sends the focus to.
enum class GatePassField { None, Party };

// Why a pass may not be kept, as the user is told.
using GatePassRefusal = database::Refusal<GatePassField>;

}  // namespace inventory::gatepasses

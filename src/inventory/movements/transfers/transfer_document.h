#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace inventory::transfers {

// A transfer line: the grid's eight cells (Descp is shown, never saved).
struct TransferLine {
    QString itemId;
    QString description;
    QString unit;
    core::Decimal conversion;
    core::Decimal qty;
    QString serialNo;
    QString engineNo;
    core::Decimal price;

    // Stock units the line moves.
    core::Decimal stockQuantity() const { return qty * conversion; }
};

struct TransferHeader {
    std::int64_t docNo = 0;  // 0: a new transfer, numbered at its save
    std::int64_t fromLocId = 0;
    std::int64_t toLocId = 0;
    QDate docDate;
    QString narration;
    std::int64_t ordNo = 0;
    std::int64_t reqNo = 0;
    bool showPrice = false;
};

// A transfer as the screen holds it.
struct TransferDocument {
    TransferHeader header;
    std::vector<TransferLine> lines;

    // The sum of the lines' quantities, each in its own unit, at the two
    // decimals the screen shows.
    core::Decimal totalQty() const;
    // Stock units of the item on every line but `row`.
    core::Decimal otherLinesQty(const QString& itemId, std::size_t row) const;
    // Stock units of the serial number on every line but `row`.
    core::Decimal otherSerialQty(const QString& serialNo, std::size_t row) const;
};

}  // namespace inventory::transfers

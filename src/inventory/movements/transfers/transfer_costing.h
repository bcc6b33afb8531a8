#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace costing {
class ItemCost;
}

namespace inventory::transfers {

// What a transfer asks of the cost engine, as issues of the from-location
// (ledger type 5) numbered `docNo`: that transfer and the later ones of the
// location are left out.
class TransferCosting {
public:
    virtual ~TransferCosting() = default;
    // Stock units of the item (or of the serial number) up to the date.
    virtual core::Decimal itemStock(const QString& code, std::int64_t locId, const QDate& date, std::int64_t docNo,
                                    bool serial) = 0;
    // The cost of one stock unit.
    virtual core::Decimal cost(const QDate& date, const QString& itemId, std::int64_t locId, std::int64_t docNo) = 0;
};

// The cost engine answering them.
class ItemCostTransfers : public TransferCosting {
public:
    explicit ItemCostTransfers(costing::ItemCost& engine) : engine_(engine) {}

    core::Decimal itemStock(const QString& code, std::int64_t locId, const QDate& date, std::int64_t docNo,
                            bool serial) override;
    core::Decimal cost(const QDate& date, const QString& itemId, std::int64_t locId, std::int64_t docNo) override;

private:
    costing::ItemCost& engine_;
};

}  // namespace inventory::transfers

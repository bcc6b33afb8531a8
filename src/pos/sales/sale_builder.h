#pragma once

#include "core/decimal.h"
#include "pos/sales/sale_document.h"
#include "pos/pricing/sale_item_lookup.h"

#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace pos {

// One line as a user types it: the item by any of its codes, the quantity
// and the unit (empty: the item's stock unit).
struct SaleBuildLine {
    QString itemCode;
    core::Decimal qty;
    QString unit;
};

// A hire sale's plan as typed on the instalment tab.
struct SaleBuildHire {
    core::Decimal advance;
    core::Decimal hireCharges;
    InstallmentPlan plan;
};

// What a sale is made of, as the header and the lines take it.
struct SaleBuildRequest {
    int locId = 0;
    QDate docDate;
    QString typeId;
    int customerId = 0;
    QString priceList;
    std::vector<SaleBuildLine> lines;
    SaleBuildHire hire;
};

// The company's settings the screen gets from its host.
struct SaleBuildSettings {
    bool pricesIncludeTax = false;
    core::Decimal additionalTaxRate;
    QString holidays;
    WithholdingTax withholding;
};

// Makes the sale a user would make on the sale screen, by the screen's own
// steps: the type check and the sale kind, the customer check, the price
// list, each line's item lookup, unit conversion, amount and taxes, the
// totals and, for a hire sale, the instalment header and schedule. What the
// screen would refuse there is thrown as core::Error with its message.
class SaleBuilder {
public:
    SaleBuilder(db::Connection& company, SaleBuildSettings settings);

    SaleDocument build(const SaleBuildRequest& request);

private:
    void addLine(SaleDocument& sale, const SaleBuildLine& typed);

    db::Connection& company_;
    SaleBuildSettings settings_;
    SaleItemLookup items_;
};

}  // namespace pos

#pragma once

#include "core/decimal.h"
#include "pos/pricing/line_tax.h"
#include "pos/pricing/price_list.h"
#include "pos/pricing/sale_item_lookup.h"
#include "pos/pricing/sale_line.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace pos {

// What the header of an order names, and what its checks keep of it.
struct OrderHeader {
    int locId = 0;
    QDate docDate;
    QString typeId;
    int customerId = 0;
    // The type's control account keeps customers: the order needs one.
    bool customerEnabled = false;
    // ICTRTYP.Nature of the type: 0 retail, 1 wholesale.
    int typeNature = 0;
    // The customer's sales tax registration; empty when unregistered.
    QString registrationNo;
    QString priceList;
    QString narration;
};

// The option switches of the screen.
struct OrderSwitches {
    bool distributor = false;
    bool market = false;
    bool trade = false;
    bool listDiscount = false;
    bool calculateFed = false;
    bool calculateSalesTax = true;
    bool withholdingTax = true;
};

// The commission and FED boxes as their text stands: typed or loaded while
// no price list is named, written by the price-list terms while one is.
struct OrderBoxes {
    QString distributor = QStringLiteral("0.00");
    QString market = QStringLiteral("0.00");
    QString trade = QStringLiteral("0.00");
    QString special = QStringLiteral("0.00");
    QString bonus = QStringLiteral("0.00");
    QString netCommission = QStringLiteral("0.00");
    QString fed = QStringLiteral("0.00");
};

// The sums of the lines and the bill, as the total boxes show them.
struct OrderTotals {
    core::Decimal quantity;
    core::Decimal amount;
    core::Decimal salesTax;
    core::Decimal discount;
    core::Decimal promotion;
    core::Decimal billAmount;
};

// What the company and its options give every order of the screen.
struct OrderSettings {
    bool pricesIncludeTax = false;
    core::Decimal additionalRate;
    // ICSETUP.whtaxper.
    core::Decimal withholdingPercent;
    bool serialRequired = false;
};

// A sales order as the screen holds it: the header, switches, boxes and
// lines as typed values, with the amounts, taxes and totals worked out of
// them. The store saves what the last recompute left.
class OrderDocument {
public:
    OrderHeader header;
    OrderSwitches switches;
    OrderBoxes boxes;
    OrderSettings settings;
    std::vector<SaleLine> lines;
    OrderTotals totals;

    const PriceList& priceList() const { return priceList_; }
    // The list's rows are read once, when it is named, and kept.
    void setPriceList(PriceList list);

    LineTaxRules taxRules() const;
    WithholdingTax withholding() const;

    // The line's sales tax, amount without it and its five tax amounts.
    void computeLineAmounts(SaleLine& line) const;
    // A committed cell of a line: the rules of the numeric cells, then the
    // line's taxes. False for a column without a rule.
    bool commitCell(SaleLine& line, int column) const;
    // Every line's discount and the commission and FED boxes from the price
    // list; nothing without one. Stops at the first list row lacking a value
    // it needs, or at a special or bonus box that holds no number, with the
    // failure's description: the boxes keep their texts then.
    std::optional<QString> computePriceListTerms();
    // The terms, then the sums and the bill. A failure of the terms, or a
    // FED or net commission box that holds no number, is returned; the
    // order cannot be saved on such totals.
    std::optional<QString> computeTotals();

    // Zero quantities on the copied lines of a fill from an order.
    void zeroQuantities();

private:
    PriceList priceList_;
};

// The number a box holds: "1,234.50", " 12 "; an empty box is 0; nothing
// for text that is no number.
std::optional<core::Decimal> boxNumber(const QString& text);

}  // namespace pos

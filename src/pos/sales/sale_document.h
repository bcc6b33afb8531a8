#pragma once

#include "pos/sales/installment.h"
#include "pos/sales/installment_schedule.h"
#include "pos/pricing/line_tax.h"
#include "pos/pricing/price_list.h"
#include "pos/sales/sale_remarks.h"
#include "pos/sales/sale_header.h"
#include "pos/pricing/sale_line.h"
#include "pos/sales/sale_totals.h"
#include "pos/pricing/transaction_type_check.h"

#include <QString>

#include <optional>
#include <vector>

namespace pos {

// A sale as the screen holds it before it is saved: the header, the lines
// and a hire sale's schedule as typed values, with what is worked out of them.
class SaleDocument {
public:
    SaleChoices choices;
    SaleRemarks remarks;
    SaleKind kind;
    // Whether the buyer is an unregistered wholesale one follows the kind
    // and the registration, whatever the rules say.
    LineTaxRules taxRules;
    std::vector<SaleLine> lines;
    SaleTotals totals;
    InstallmentTotals installment;
    InstallmentPlan plan;
    std::vector<Installment> schedule;

    // The blank sale of a reset: no lines or schedule, the totals and the
    // instalment header at 0; location, type, customer, list and plan stay.
    // The order, the special and bonus commissions and the FED basis go
    // too, so the next sale owes nothing to this one.
    void clearForNewSale();

    const PriceList& priceList() const { return priceList_; }
    // The list's rows are read here once and kept until the list changes.
    void setPriceList(PriceList list);

    void calcLineTax(int line) { calcLineTax(lines.at(line)); }
    // A line being typed, not yet among the lines.
    void calcLineTax(SaleLine& line) const { pos::calcLineTax(line, lineTaxRules(), priceList_); }
    // The recompute; the instalment header follows the new bill at once. A
    // price-list failure is returned to be shown (titled "Error").
    std::optional<QString> calcTotals();
    void calcInstTotals() { pos::calcInstTotals(installment, totals.billAmount); }
    // Replaces the schedule; returns the refusal to show, if any.
    QString createInstallments(const QString& holidays);

    // What the total quantity switches: "Create Installments", the sale
    // return's number and the order import.
    bool canCreateInstallments() const { return kind.hireSale && totals.quantity > core::Decimal(); }
    bool showsSaleReturnNo() const { return kind.hireSale && totals.quantity.isNegative(); }
    bool canImportOrder() const { return totals.quantity.isZero(); }

private:
    LineTaxRules lineTaxRules() const;

    PriceList priceList_;
    // A recompute without a list applies the last list's FED rates.
    FedBasis fedBasis_;
};

}  // namespace pos

/*
 * Keeps a sale's derived figures in step with its typed values, passing the document's own state
 * to the free functions that compute the totals and the schedule.
 */
#include "pos/sales/sale_document.h"

namespace pos {

void SaleDocument::setPriceList(PriceList list)
{
    priceList_ = std::move(list);
    // Read from the member, since list has been moved from by now.
    choices.priceList = priceList_.code();
}

void SaleDocument::clearForNewSale()
{
    lines.clear();
    schedule.clear();
    choices.orderNo.clear();
    choices.specialCommission = {};
    choices.bonusCommission = {};
    fedBasis_ = {};
    // The discount, promotion and FED sums wait for the next recompute.
    const SaleTotals kept = totals;
    totals = {};
    totals.discount = kept.discount;
    totals.promotion = kept.promotion;
    totals.fed = kept.fed;
    installment.advance = {};
    installment.hireCharges = {};
    calcInstTotals();
}

LineTaxRules SaleDocument::lineTaxRules() const
{
    LineTaxRules rules = taxRules;
    rules.unregisteredWholesale = kind.nature == 1 && choices.registrationNo.isEmpty();
    return rules;
}

std::optional<QString> SaleDocument::calcTotals()
{
    const LineTaxRules rules = lineTaxRules();
    const auto failure = pos::calcTotals({lines, choices, rules, priceList_, totals, fedBasis_});
    // Has to follow the totals, as it starts from the bill amount they have just set.
    calcInstTotals();
    return failure;
}

QString SaleDocument::createInstallments(const QString& holidays)
{
    ScheduleOutcome outcome = pos::createInstallments(choices.docDate, plan, installment, holidays);
    // An outcome without instalments leaves the old schedule in place.
    if (outcome.installments)
        schedule = std::move(*outcome.installments);
    return outcome.refusal;
}

}  // namespace pos

/*
 * Builds a complete sale from typed values, through its lines and totals to the instalment
 * schedule of a hire sale. build() settles the sale kind, customer and price list before it adds
 * lines, because the item lookup and the line taxes draw on them; the totals then need every line,
 * and the schedule needs the totals. A refused step throws core::Error, so a caller gets a
 * finished document or none.
 */
#include "pos/sales/sale_builder.h"

#include "core/error.h"
#include "pos/pricing/header_checks.h"
#include "pos/pricing/price_list.h"
#include "pos/pricing/sale_line_edit.h"

namespace pos {

SaleBuilder::SaleBuilder(db::Connection& company, SaleBuildSettings settings)
    : company_(company), settings_(std::move(settings)), items_(company)
{
}

SaleDocument SaleBuilder::build(const SaleBuildRequest& request)
{
    SaleDocument sale;
    SaleChoices& choices = sale.choices;
    choices.locId = request.locId;
    choices.docDate = request.docDate;
    choices.typeId = request.typeId;
    choices.withholdingTax = settings_.withholding.ticked;
    const TypeCheckResult type = checkTransactionType(company_, request.locId, request.typeId, sale.kind);
    // A failed check may come without text; the message then names the type that was asked for.
    if (!type.passed)
        throw core::Error(type.message.isEmpty()
                              ? QStringLiteral("Transaction type %1 not found.").arg(request.typeId)
                              : type.message);
    if (sale.kind.customerEnabled && request.customerId != 0) {
        const CustomerCheck customer =
            checkCustomer(company_, sale.kind, request.typeId, request.customerId, request.locId);
        if (!customer.passed)
            throw core::Error(customer.message);
        choices.customerId = request.customerId;
        choices.registrationNo = customer.registrationNo;
    }
    if (!request.priceList.isEmpty()) {
        const PriceListCheck list = checkPriceList(company_, request.priceList);
        if (!list.passed)
            throw core::Error(list.message);
        sale.setPriceList(PriceList::load(company_, list.code));
    }
    sale.taxRules = {true, settings_.pricesIncludeTax, settings_.additionalTaxRate, false};
    for (const SaleBuildLine& typed : request.lines)
        addLine(sale, typed);
    if (const std::optional<QString> failure = sale.calcTotals())
        throw core::Error(*failure);
    if (sale.kind.hireSale) {
        sale.installment.advance = request.hire.advance;
        sale.installment.hireCharges = request.hire.hireCharges;
        sale.plan = request.hire.plan;
        // calcTotals() has already worked these out, but before the down payment and hire charges
        // were set, so they are taken again ahead of the schedule.
        sale.calcInstTotals();
        if (const QString refusal = sale.createInstallments(settings_.holidays); !refusal.isEmpty())
            throw core::Error(refusal);
    }
    return sale;
}

void SaleBuilder::addLine(SaleDocument& sale, const SaleBuildLine& typed)
{
    SaleLine line;
    line.itemCode = typed.itemCode;
    items_.lookupItem(line, sale.priceList(), settings_.withholding);
    if (!line.hasItem())
        throw core::Error(QStringLiteral("Item %1 not found.").arg(typed.itemCode));
    line.qty = typed.qty;
    if (!typed.unit.isEmpty())
        line.unit = typed.unit;
    // Comes after the unit is settled, as a typed unit replaces the one from the lookup; the line
    // taxes below multiply by this conversion.
    items_.lookupUnitConversion(line);
    amountFromRate(line);
    sale.calcLineTax(line);
    sale.lines.push_back(line);
}

}  // namespace pos

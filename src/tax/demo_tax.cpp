#include "tax/demo_tax.h"

#include "common/demo_account_codes.h"
#include "tax/tax_class_store.h"

namespace tax {

namespace {

// Names an account where the class names none (an empty box keeps its
// mask); true when it did.
bool fill(QString& account, const char* demoAccount)
{
    if (!account.trimmed().isEmpty() && account != QLatin1String("__-___-____"))
        return false;
    account = QLatin1String(demoAccount);
    return true;
}

}  // namespace

void addTaxDemo(db::Connection& company)
{
    TaxClassStore store(company);
    const std::pair<const char*, SalesTaxClass> salesClasses[] = {
        {"A", {"Standard Rate", "STRN-0301-1234", core::Decimal(17), core::Decimal(0), "", ""}},
        {"B", {"Reduced Rate", "STRN-0301-1234", core::Decimal(5), core::Decimal(0), "", ""}},
        {"E", {"Exempt", "", core::Decimal(0), core::Decimal(0), "", ""}},
    };
    // A class the company creation wrote keeps its rate and gets the accounts
    // the posting of its taxes needs.
    for (const auto& [id, demoClass] : salesClasses) {
        SalesTaxClass taxClass = store.salesTaxClass(id).value_or(demoClass);
        const bool refundable = fill(taxClass.refundableAccount, demo::refundableTaxAccount);
        const bool payable = fill(taxClass.payableAccount, demo::payableTaxAccount);
        if (refundable || payable || !store.salesTaxClass(id))
            store.save(id, taxClass);
    }
    const std::pair<const char*, IncomeTaxClass> incomeClasses[] = {
        {"A", {"Supplies", core::Decimal::fromUnits(45000), demo::withholdingTaxAccount}},
        {"B", {"Services", core::Decimal(8), demo::withholdingTaxAccount}},
    };
    for (const auto& [id, taxClass] : incomeClasses) {
        if (!store.incomeTaxClass(id))
            store.save(id, taxClass);
    }
}

}  // namespace tax

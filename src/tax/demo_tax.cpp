#include "tax/demo_tax.h"

#include "tax/tax_class_store.h"

namespace tax {

void addTaxDemo(db::Connection& company)
{
    TaxClassStore store(company);
    const std::pair<const char*, SalesTaxClass> salesClasses[] = {
        {"A", {"Standard Rate", "STRN-0301-1234", core::Decimal(17), core::Decimal(0), "", ""}},
        {"B", {"Reduced Rate", "STRN-0301-1234", core::Decimal(5), core::Decimal(0), "", ""}},
        {"E", {"Exempt", "", core::Decimal(0), core::Decimal(0), "", ""}},
    };
    for (const auto& [id, taxClass] : salesClasses) {
        if (!store.salesTaxClass(id))
            store.save(id, taxClass);
    }
    const std::pair<const char*, IncomeTaxClass> incomeClasses[] = {
        {"A", {"Supplies", core::Decimal::fromUnits(45000), "__-___-____"}},
        {"B", {"Services", core::Decimal(8), "__-___-____"}},
    };
    for (const auto& [id, taxClass] : incomeClasses) {
        if (!store.incomeTaxClass(id))
            store.save(id, taxClass);
    }
}

}  // namespace tax

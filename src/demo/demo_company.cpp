#include "demo/demo_company.h"

#include "demo/demo_accounts.h"
#include "demo/demo_books.h"
#include "demo/demo_empty_stock.h"
#include "demo/demo_inventory_options.h"
#include "demo/demo_openings.h"
#include "demo/demo_options.h"
#include "demo/demo_parties.h"
#include "demo/demo_posting.h"
#include "demo/demo_purchasing.h"
#include "gl/vouchers/demo_vouchers.h"
#include "inventory/accounts/demo_accounts.h"
#include "inventory/assembly/demo_assemblies.h"
#include "inventory/incentives/demo_incentives.h"
#include "inventory/locations/demo_locations.h"
#include "inventory/movements/transfers/demo_transfers.h"
#include "inventory/movements/consumptions/demo_consumptions.h"
#include "inventory/movements/gatepasses/demo_gatepasses.h"
#include "inventory/receipts/demo_receipts.h"
#include "inventory/reports/demo_activity_lines.h"
#include "inventory/setup/demo_items.h"
#include "pos/adjustments/demo_adjustments.h"
#include "pos/orders/demo_orders.h"
#include "pos/receipts/demo_payment_receipts.h"
#include "pos/sales/demo_sales.h"
#include "pos/setup/demo_pos_setup.h"
#include "shell/forms/demo_forms.h"
#include "tax/demo_tax.h"

namespace demo {

void buildDemoCompany(db::Connection& company)
{
    // In order: an area comes after the areas whose rows it names.
    using AddDemo = void (*)(db::Connection&);
    static constexpr AddDemo areas[] = {
        addAccountsDemo,
        addOptionsDemo,
        addPartiesDemo,
        addBooksDemo,
        inventory::addLocationsDemo,
        addInventoryOptionsDemo,
        tax::addTaxDemo,
        inventory::addItemsDemo,
        inventory::addAccountsDemo,
        inventory::receipts::addReceiptsDemo,
        inventory::transfers::addTransfersDemo,
        inventory::consumptions::addConsumptionsDemo,
        inventory::gatepasses::addGatePassesDemo,
        inventory::assembly::addAssembliesDemo,
        addPurchasingDemo,
        pos::addPosSetupDemo,
        pos::addSalesDemo,
        pos::addOrdersDemo,
        pos::addPaymentReceiptsDemo,
        pos::addAdjustmentsDemo,
        inventory::addIncentivesDemo,
        inventory::addActivityLinesDemo,
        // After every other stock movement, so that the item stays out of stock.
        addEmptyStockDemo,
        shell::forms::addFormsDemo,
        // Before the posting, which posts its voucher with the documents'.
        addOpeningBalancesDemo,
        addPostingDemo,
        // After the posting: its journal vouchers wait for the voucher posting screen.
        gl::addVouchersDemo,
    };
    for (AddDemo add : areas)
        add(company);
}

}  // namespace demo

#include "demo/demo_company.h"

#include "demo/demo_accounts.h"
#include "demo/demo_books.h"
#include "demo/demo_inventory_options.h"
#include "demo/demo_options.h"
#include "demo/demo_parties.h"
#include "demo/demo_posting.h"
#include "demo/demo_purchasing.h"
#include "gl/vouchers/demo_vouchers.h"
#include "inventory/accounts/demo_accounts.h"
#include "inventory/incentives/demo_incentives.h"
#include "inventory/locations/demo_locations.h"
#include "inventory/movements/transfers/demo_transfers.h"
#include "inventory/movements/consumptions/demo_consumptions.h"
#include "inventory/movements/gatepasses/demo_gatepasses.h"
#include "inventory/receipts/demo_receipts.h"
#include "inventory/setup/demo_items.h"
#include "pos/receipts/demo_payment_receipts.h"
#include "pos/sales/demo_sales.h"
#include "pos/setup/demo_pos_setup.h"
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
        addPurchasingDemo,
        pos::addPosSetupDemo,
        pos::addSalesDemo,
        pos::addPaymentReceiptsDemo,
        inventory::addIncentivesDemo,
        addPostingDemo,
        // After the posting: its journal vouchers wait for the voucher posting screen.
        gl::addVouchersDemo,
    };
    for (AddDemo add : areas)
        add(company);
}

}  // namespace demo

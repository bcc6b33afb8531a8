/*
 * Builds one options value in memory and saves it in a single call, and does so only when the
 * store loads no options, so settings already made are left as they are. The book codes and the
 * withholding account come from constants in the demo headers.
 */
#include "demo/demo_inventory_options.h"

#include "demo/demo_accounts.h"
#include "demo/demo_books.h"
#include "inventory/setup/inventory_options_store.h"
#include "platform/db/query.h"

namespace demo {

void addInventoryOptionsDemo(db::Connection& company)
{
    inventory::InventoryOptionsStore store(company);
    if (store.load())
        return;
    inventory::InventoryOptions options;
    options.companyId = db::scalar(company, "SELECT CompanyID FROM GLSetup").toString();
    options.segmentNames = {"Category", "Kind", "Size"};
    options.optionFour = "Brand";
    options.optionFive = "Shelf";
    using inventory::OptionBook;
    // Pairing each code with its enumerator makes the order of this list irrelevant.
    const std::pair<OptionBook, const char*> books[] = {
        {OptionBook::Purchases, purchasesBook},       {OptionBook::Productions, productionsBook},
        {OptionBook::Returns, purchaseReturnsBook},   {OptionBook::Consumptions, consumptionsBook},
        {OptionBook::Transfers, transfersBook},       {OptionBook::Sales, salesBook},
        {OptionBook::PaymentReceipts, paymentReceiptsBook}, {OptionBook::POSAdjustments, adjustmentsBook},
        {OptionBook::Assemblies, assembliesBook},
    };
    // The enumerator's value is the index into options.books, so that array needs a slot for every
    // value listed above.
    for (const auto& [book, id] : books)
        options.books[std::size_t(book)] = QLatin1String(id);
    // Every screen opens on the shop: a new user sells there at once.
    options.currentLocation = shopLocation;
    options.allowLocation = false;
    options.withholdingAccount = QLatin1String(withholdingTaxAccount);
    options.withholdingPercent = QStringLiteral("3.5");
    store.save(options);
}

}  // namespace demo

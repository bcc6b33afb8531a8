#include "demo/demo_company.h"

#include "demo/demo_accounts.h"
#include "demo/demo_books.h"
#include "demo/demo_options.h"
#include "demo/demo_parties.h"
#include "gl/vouchers/demo_vouchers.h"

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
        gl::addVouchersDemo,
    };
    for (AddDemo add : areas)
        add(company);
}

}  // namespace demo

// The business windows and imports the dispatcher opens by name.
#include "shell/forms/accounttree/account_tree_window.h"
#include "shell/forms/claims/claims_window.h"
#include "shell/forms/emptystock/empty_stock_window.h"
#include "shell/forms/financialreports/financial_reporter_window.h"
#include "shell/forms/gatepass/gate_pass_window.h"
#include "shell/forms/itemchange/item_change_window.h"
#include "shell/forms/orders/orders_status_window.h"
#include "shell/forms/pricing/item_pricing_window.h"
#include "shell/forms/promises/promise_report_window.h"
#include "shell/forms/promises/promise_window.h"
#include "shell/forms/receipthistory/receipt_history_window.h"
#include "shell/forms/stockcount/stock_count_window.h"
#include "shell/company_session.h"
#include "shell/program_windows.h"
#include "widgets/voucherimport/voucher_import_window.h"

namespace shell::forms {

namespace {

// Registers a maker for Window under the name. The class needs a constructor that can be called
// with just a CompanySession; the maker returns a window without a parent.
template <class Window>
void addFormsWindow(const char* name)
{
    ProgramWindows::instance().add(QLatin1String(name), [](CompanySession& session) { return new Window(session); });
}

QWidget* voucherImportWindow(CompanySession& session)
{
    // Both functions ask the session at each call, so the import follows the company and user of
    // that moment. They capture the session by reference, which must therefore outlive the window.
    auto* window = new widgets::VoucherImportWindow(
        {.windowName = QStringLiteral("frmVouchin"),
         .connection = [&session]() -> db::Connection& { return session.openedConnection(); },
         .user = [&session] { return session.user(); }});
    // Nothing here keeps the pointer, so the window has to free itself on closing.
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

// The constant exists for its initialiser, which registers the windows during static
// initialisation. The order between source files is not fixed there, so ProgramWindows::instance()
// must work whenever it is first called. The classes themselves are constructed only when a maker
// runs.
const bool formsWindowsRegistered = [] {
    ProgramWindows::instance().add(QStringLiteral("frmVouchin"), voucherImportWindow);
    addFormsWindow<StockCountWindow>("frmStockAdj");
    addFormsWindow<ItemChangeWindow>("frmItemChange");
    addFormsWindow<PromiseReportWindow>("frmCustPR");
    addFormsWindow<PromiseWindow>("frmCustP");
    addFormsWindow<AccountTreeWindow>("frmCOA");
    addFormsWindow<ItemPricingWindow>("frmPricing");
    addFormsWindow<ClaimsWindow>("frmClaims");
    addFormsWindow<OrdersStatusWindow>("frmOrders");
    addFormsWindow<ReceiptHistoryWindow>("frmRecHist");
    addFormsWindow<EmptyStockWindow>("frmEStock");
    addFormsWindow<FinancialReporterWindow>("frmFR");
    addFormsWindow<GatePassWindow>("frmNSGP");
    return true;
}();

}  // namespace

}  // namespace shell::forms

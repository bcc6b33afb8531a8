// The business windows and imports the dispatcher opens by name.
#include "shell/forms/accounttree/account_tree_window.h"
#include "shell/forms/claims/claims_window.h"
#include "shell/forms/emptystock/empty_stock_window.h"
#include "shell/forms/gatepass/gate_pass_window.h"
#include "shell/forms/itemchange/item_change_window.h"
#include "shell/forms/orders/orders_status_window.h"
#include "shell/forms/pricing/item_pricing_window.h"
#include "shell/forms/promises/promise_report_window.h"
#include "shell/forms/promises/promise_window.h"
#include "shell/forms/receipthistory/receipt_history_window.h"
#include "shell/forms/stockcount/stock_count_window.h"
#include "shell/forms/vouchers/voucher_import_window.h"
#include "shell/program_windows.h"

namespace shell::forms {

namespace {

template <class Window>
void addFormsWindow(const char* name)
{
    ProgramWindows::instance().add(QLatin1String(name), [](CompanySession& session) { return new Window(session); });
}

const bool formsWindowsRegistered = [] {
    addFormsWindow<VoucherImportWindow>("frmVouchin");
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
    addFormsWindow<GatePassWindow>("frmNSGP");
    return true;
}();

}  // namespace

}  // namespace shell::forms

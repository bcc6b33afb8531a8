/*
 * Sets up the shared voucher import window for this tool: makeWindow fills in the setup and hands
 * over getDataColumns as the rule for the required columns.
 */
#include "tools/vouchin/vouchin_window.h"

namespace vouchin {

std::vector<widgets::RequiredColumn> getDataColumns(database::VoucherImportMethod method)
{
    // The SingleJV list is the base for each method; EachLine adds two columns to it.
    std::vector<widgets::RequiredColumn> columns = widgets::readColumns(database::VoucherImportMethod::SingleJV);
    if (method == database::VoucherImportMethod::EachLine) {
        columns.push_back({QStringLiteral("docdate"), QStringLiteral("DocDate")});
        columns.push_back({QStringLiteral("bookid"), QStringLiteral("BookID")});
    }
    return columns;
}

std::unique_ptr<widgets::VoucherImportWindow> makeWindow(db::Connection& company, const QString& user)
{
    // The connection is captured by reference, so company must outlive the window; user is
    // captured as a copy.
    return std::make_unique<widgets::VoucherImportWindow>(
        widgets::VoucherImportSetup{.windowName = QStringLiteral("frmStockAdj"),
                                    .connection = [&company]() -> db::Connection& { return company; },
                                    .user = [user] { return user; },
                                    .requiredColumns = getDataColumns,
                                    .locationFromSheet = true});
}

}  // namespace vouchin

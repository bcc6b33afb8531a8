#pragma once

#include "widgets/voucherimport/voucher_import_window.h"

#include <memory>

namespace vouchin {

// What "Get Data" lists when missing: the five columns of every line, and
// the date and book for Each Line. A column that only the import reads
// stops the import instead.
std::vector<widgets::RequiredColumn> getDataColumns(database::VoucherImportMethod method);

// frmStockAdj: the voucher import over the company connection, writing
// LocID from a "locid" column.
std::unique_ptr<widgets::VoucherImportWindow> makeWindow(db::Connection& company, const QString& user);

}  // namespace vouchin

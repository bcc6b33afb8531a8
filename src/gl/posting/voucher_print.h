#pragma once

#include "common/report_preview.h"
#include "gl/posting/voucher_posting_store.h"

#include <array>

namespace gl {

// The voucher print of one voucher: "GLVCH.rpt" with the book,
// configuration, number, month and year that name it, the company name and
// the six signature captions. A voucher never chosen prints as of the zero
// date (month 12, year 1899).
common::ReportRequest voucherPrintRequest(const UnpostedVoucher& voucher, const QString& companyName,
                                          const std::array<QString, 6>& signs);

}  // namespace gl

/*
 * Turns one voucher, the company name and six signature captions into the named parameters of a
 * report request, without reading the database.
 */
#include "gl/posting/voucher_print.h"

namespace gl {

common::ReportRequest voucherPrintRequest(const UnpostedVoucher& voucher, const QString& companyName,
                                          const std::array<QString, 6>& signs)
{
    // Month and year of an invalid QDate are both 0, so a voucher without a date gets a fixed real
    // one.
    const QDate date = voucher.docDate.isValid() ? voucher.docDate : QDate(1899, 12, 30);
    common::ReportRequest request{"GLVCH.rpt", "Voucher Printing", {}};
    request.parameters = {{"BOOKID", voucher.bookId},
                          {"CONFIGID", qlonglong(voucher.configId)},
                          {"FROMDOC", qlonglong(voucher.docNo)},
                          {"TODOC", qlonglong(voucher.docNo)},
                          {"CMP", companyName},
                          {"MONTH", date.month()},
                          {"YEARNO", date.year()}};
    for (int i = 0; i < 6; ++i)
        request.parameters.emplace_back(QString("SIGN%1").arg(i + 1), signs[i]);
    return request;
}

}  // namespace gl

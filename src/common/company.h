#pragma once

#include "common/zero_date.h"
#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace common {

class ReportPreview;

// Company-wide settings of the open company database: the GLSetup row and
// the standard sales-tax class "A", copied by storeOptions() into read-only
// values. Creating one reads the two machine-wide folders. ProgID QvCOM.Company.
class Company {
public:
    Company();

    // The caller's connection; the object keeps it but never closes it.
    db::Connection* connection() const { return connection_; }
    void setConnection(db::Connection* connection) { connection_ = connection; }

    core::Decimal taxRate() const { return taxRate_; }
    const QString& taxRefundableAcc() const { return taxRefundableAcc_; }
    const QString& taxPayableAcc() const { return taxPayableAcc_; }
    core::Decimal taxRateAdditional() const { return taxRateAdditional_; }
    const QString& companyId() const { return companyId_; }
    void setCompanyId(const QString& id) { companyId_ = id; }
    const QString& companyName() const { return companyName_; }
    void setCompanyName(const QString& name) { companyName_ = name; }
    const QString& closingAccount() const { return closingAccount_; }
    QDate fiscalStartDate() const { return fiscalStartDate_; }
    QDate fiscalEndDate() const { return fiscalEndDate_; }
    const QString& segment1() const { return segment1_; }
    const QString& segment2() const { return segment2_; }
    // The six signature captions printed under a voucher, 1 to 6.
    QString sign(int number) const;
    const QString& sharedData() const { return sharedData_; }
    const QString& reportsPath() const { return reportsPath_; }

    // Loads the values above. A step that fails (a null in a column that
    // must hold a value, a query that fails) shows its description and the
    // load goes on; the member it feeds keeps its value.
    void storeOptions();

    static std::int32_t myRound(core::Decimal amount, std::int32_t step);

    int saveOnCommit() const { return saveOnCommit_; }
    const QString& salesTaxRegistrationNo() const { return salesTaxRegistrationNo_; }
    const QString& address1() const { return address1_; }
    const QString& address2() const { return address2_; }
    const QString& phone() const { return phone_; }
    const QString& fax() const { return fax_; }
    int dbId() const { return dbId_; }

    // Previews voucher `detId` with GLVCH.rpt in the report viewer; a
    // failure is shown in the suite's error form.
    void printerVoucher(std::int64_t detId, const QString& reportTitle);
    // Another viewer for the voucher print (a test's); nullptr: the report wrapper's.
    void setReportPreview(ReportPreview* preview) { reportPreview_ = preview; }

private:
    void readFolders();

    db::Connection* connection_ = nullptr;
    ReportPreview* reportPreview_ = nullptr;
    core::Decimal taxRate_;
    QString taxRefundableAcc_;
    QString taxPayableAcc_;
    core::Decimal taxRateAdditional_;
    QString companyId_;
    QString companyName_;
    QString closingAccount_;
    QDate fiscalStartDate_ = zeroDate();
    QDate fiscalEndDate_ = zeroDate();
    QString segment1_;
    QString segment2_;
    QString signs_[6];
    QString sharedData_;
    QString reportsPath_;
    int saveOnCommit_ = 0;
    QString salesTaxRegistrationNo_;
    QString address1_;
    QString address2_;
    QString phone_;
    QString fax_;
    int dbId_ = 0;
};

}  // namespace common

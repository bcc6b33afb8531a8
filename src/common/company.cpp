/*
 * Keeps company-wide settings in memory and previews vouchers with them. The constructor reads two
 * folders from the machine-wide registry key; the database values arrive only when storeOptions()
 * runs, after setConnection() has supplied a connection. It copies a GLSetup row and a TXSALE row
 * column by column, so a bad column costs only its own value. printerVoucher() reads the voucher's
 * header afresh, adds the company name and signs already held and passes the request to a viewer.
 * A core::Error in either job is shown as a message instead of reaching the caller.
 */
#include "common/company.h"

#include "common/connection_access.h"
#include "common/my_round.h"
#include "common/option_load.h"
#include "common/option_row.h"
#include "common/report_preview.h"
#include "common/report_wrapper/vreport_preview.h"
#include "platform/db/query.h"
#include "platform/prompts/prompts.h"
#include "platform/settings/registry_value.h"

namespace common {

namespace {

const QString kConfigurationKey = QStringLiteral("SOFTWARE\\Kestrix\\Configuration");

// An unreadable machine file leaves the folder empty; the caller says what
// is missing.
QString machineValue(const QString& name)
{
    try {
        platform::RegistryValue registry;
        registry.setRoot(platform::RegistryValue::LocalMachine);
        registry.setKeyPath(kConfigurationKey);
        registry.setValueName(name);
        return registry.value();
    } catch (const core::Error&) {
        return {};
    }
}

void showLoadFailure(const core::Error& error)
{
    platform::Prompts::message(error.description(), QStringLiteral("QvCOM"), platform::MessageIcon::Critical);
}

// These defaults stand when no voucher row is found; readVoucherHeader() raises no error of its
// own for that.
struct VoucherHeader {
    QString bookId;
    std::int64_t configId = 0;
    std::int64_t docNo = 0;
    QDate docDate = zeroDate();
};

VoucherHeader readVoucherHeader(db::Connection& connection, std::int64_t detId)
{
    VoucherHeader header;
    db::Query query(connection, QStringLiteral("SELECT BookID, ConfigID, DocNo, DocDate FROM GLTRH WHERE DetID = ?"));
    query.exec({detId});
    if (query.next()) {
        const OptionRow row(query, QStringLiteral("GLTRH"));
        header.bookId = row.text(QStringLiteral("BookID"));
        header.configId = row.integer(QStringLiteral("ConfigID"));
        header.docNo = row.integer(QStringLiteral("DocNo"));
        header.docDate = row.date(QStringLiteral("DocDate"));
    }
    return header;
}

}  // namespace

Company::Company()
{
    readFolders();
}

void Company::readFolders()
{
    // Only a missing reports folder is announced; a missing shared folder just stays empty.
    sharedData_ = machineValue(QStringLiteral("SharedData"));
    reportsPath_ = machineValue(QStringLiteral("Reports"));
    if (reportsPath_.isEmpty())
        platform::Prompts::message(QStringLiteral("Invalid reports path configuration registry key."),
                                   QStringLiteral("Reports Path"), platform::MessageIcon::Critical);
}

QString Company::sign(int number) const
{
    // Captions count from 1 and the array from 0: sign(6) gives signs_[5], while sign(0) and
    // sign(7) give an empty string.
    return number >= 1 && number <= 6 ? signs_[number - 1] : QString();
}

void Company::storeOptions()
{
    // The lambdas capture locals by reference, so step() must run each one before it returns.
    OptionLoad load(showLoadFailure);
    load.step([&] { openedConnection(connection_); });
    load.step([&] {
        db::Query query(openedConnection(connection_), QStringLiteral("SELECT * FROM GLSetup"));
        query.exec();
        // Without a row the members keep what they held; this isn't treated as an error.
        if (!query.next())
            return;
        const OptionRow row(query, QStringLiteral("GLSetup"));
        // Each column has a nested step, so a null CompanyID is reported and CompanyName is still
        // read.
        load.step([&] { companyId_ = row.text(QStringLiteral("CompanyID")).trimmed(); });
        load.step([&] { companyName_ = row.text(QStringLiteral("CompanyName")).trimmed(); });
        load.step([&] { closingAccount_ = row.textOrEmpty(QStringLiteral("ClosingAcc")).trimmed(); });
        load.step([&] { fiscalStartDate_ = row.date(QStringLiteral("FiscalStartDate")); });
        load.step([&] { fiscalEndDate_ = row.date(QStringLiteral("FiscalEndDate")); });
        load.step([&] { segment1_ = row.text(QStringLiteral("Seg1Name")).trimmed(); });
        load.step([&] { segment2_ = row.text(QStringLiteral("Seg2Name")).trimmed(); });
        // The first pass reads Sign1 into signs_[0], the last Sign6 into signs_[5].
        for (int i = 0; i < 6; ++i)
            load.step([&] { signs_[i] = row.textOrEmpty(QStringLiteral("Sign%1").arg(i + 1)).trimmed(); });
        load.step([&] { address1_ = row.textOrEmpty(QStringLiteral("Address1")).trimmed(); });
        load.step([&] { address2_ = row.textOrEmpty(QStringLiteral("Address2")).trimmed(); });
        load.step([&] { phone_ = row.textOrEmpty(QStringLiteral("Phone")).trimmed(); });
        load.step([&] { fax_ = row.textOrEmpty(QStringLiteral("Fax")).trimmed(); });
        load.step([&] { saveOnCommit_ = int(row.integerOrZero(QStringLiteral("SaveOnCommit"))); });
        load.step([&] { dbId_ = int(row.integerOrZero(QStringLiteral("DbID"))); });
    });
    // The tax query has its own step, so it still runs when the GLSetup query has failed.
    load.step([&] {
        db::Query query(openedConnection(connection_), QStringLiteral("SELECT * FROM TXSALE WHERE ClassID = ?"));
        query.exec({QStringLiteral("A")});
        if (!query.next())
            return;
        const OptionRow row(query, QStringLiteral("TXSALE"));
        load.step([&] { taxRate_ = row.decimal(QStringLiteral("TaxPer")); });
        // Unlike the GLSetup texts, the texts of this row are stored untrimmed.
        load.step([&] { salesTaxRegistrationNo_ = row.text(QStringLiteral("SLRegNo")); });
        load.step([&] { taxRateAdditional_ = row.decimal(QStringLiteral("AddTaxPer")); });
        load.step([&] { taxRefundableAcc_ = row.text(QStringLiteral("RefundableAcc")); });
        load.step([&] { taxPayableAcc_ = row.text(QStringLiteral("PayableAcc")); });
    });
}

std::int32_t Company::myRound(core::Decimal amount, std::int32_t step)
{
    // The common:: prefix is needed: a bare myRound() would find this member and call itself
    // without end.
    return common::myRound(amount, step);
}

// The signs come from the members, so they are blank unless storeOptions() has run first.
void Company::printerVoucher(std::int64_t detId, const QString& reportTitle)
{
    try {
        db::Connection& connection = openedConnection(connection_);
        const VoucherHeader header = readVoucherHeader(connection, detId);
        ReportRequest request{QStringLiteral("GLVCH.rpt"), reportTitle, {}};
        auto set = [&](const char* name, const QVariant& value) {
            request.parameters.emplace_back(QString::fromLatin1(name), value);
        };
        set("BOOKID", header.bookId);
        set("CONFIGID", qlonglong(header.configId));
        set("FROMDOC", qlonglong(header.docNo));
        set("TODOC", qlonglong(header.docNo));
        set("CMP", companyName_);
        set("MONTH", header.docDate.month());
        set("YEARNO", header.docDate.year());
        for (int i = 0; i < 6; ++i)
            request.parameters.emplace_back(QStringLiteral("SIGN%1").arg(i + 1), signs_[i]);
        // This viewer lasts only to the end of the block; one set with setReportPreview() is used
        // through a raw pointer and must still exist.
        VReportPreview viewer;
        (reportPreview_ ? *reportPreview_ : static_cast<ReportPreview&>(viewer)).preview(connection, request);
    } catch (const core::Error& error) {
        platform::Prompts::message(core::errorMessage(error, QStringLiteral("PrinterVoucher"),
                                                      core::ObjectKind::ClassModule, QStringLiteral("Company")),
                                   QStringLiteral("Error"), platform::MessageIcon::Critical);
    }
}

}  // namespace common

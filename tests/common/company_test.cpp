/*
 * Checks that common::Company loads its options from the settings database and hands a voucher to
 * the report viewer. The tests fill GLSetup and TXSALE as needed, and loaded() then sets the
 * connection before storeOptions() reads them. Messages are recorded, so a test can also show that
 * a load stayed silent. PrinterVoucherTest builds on the same fixture and swaps the viewer for one
 * that keeps the requests. Both fixtures are parameterized and run through KESTRIX_BOTH_BACKENDS.
 */
#include "common/company.h"
#include "common/report_preview.h"
#include "support/settings_database_test.h"
#include "support/builders/company_options.h"
#include "platform/db/connection.h"

#include <QDate>

using platform::MessageIcon;
using platform::PromptCall;
using platform::PromptKind;

namespace {

class CompanyTest : public testsupport::SettingsDatabaseTest {
protected:
    // Several values carry blanks around them, so that a load which does not trim would show in
    // the comparisons.
    void insertSetup()
    {
        testsupport::CompanyOptions()
            .companyId(" C01 ")
            .companyName(" Kestrel Traders ")
            .address(" 1 Main St ", "Block 2")
            .phone(" 555-1 ")
            .fax("555-2")
            .signs({" Prepared ", "Checked", "  Approved  ", "Posted", "Audited", "Paid"})
            .closingAccount(" 30-100-0001 ")
            .fiscalYear(QDate(2026, 7, 1), QDate(2027, 6, 30))
            .segmentNames(" Main ", " Control ")
            .dbId(7)
            .insert(connection());
    }
    void insertTaxClassA()
    {
        // The load looks for class 'A'. The registration number is padded like the setup values,
        // but is expected back with its blanks.
        run(QStringLiteral("INSERT INTO TXSALE (ClassID, classdesc, slregno, TaxPer, AddTaxPer, RefundableAcc,"
                           " PayableAcc) VALUES ('A', 'Standard', ?, ?, ?, ?, ?)"),
            {" REG-17 ", core::Decimal::fromUnits(175000), core::Decimal::fromUnits(25000), "20-100-0005",
             "30-200-0007"});
    }
    common::Company loaded()
    {
        common::Company company;
        // Has to come before storeOptions(), which reads through this connection.
        company.setConnection(&connection());
        company.storeOptions();
        return company;
    }
};

TEST_P(CompanyTest, LoadsTheCompanyRecordTrimmedAndTheStandardTaxClass)
{
    insertSetup();
    insertTaxClassA();
    const common::Company company = loaded();

    EXPECT_EQ(company.companyId(), "C01");
    EXPECT_EQ(company.companyName(), "Kestrel Traders");
    EXPECT_EQ(company.address1(), "1 Main St");
    EXPECT_EQ(company.address2(), "Block 2");
    EXPECT_EQ(company.phone(), "555-1");
    EXPECT_EQ(company.fax(), "555-2");
    // Signatures are numbered from 1 to 6, not from 0.
    EXPECT_EQ(company.sign(1), "Prepared");
    EXPECT_EQ(company.sign(3), "Approved");
    EXPECT_EQ(company.sign(6), "Paid");
    EXPECT_EQ(company.closingAccount(), "30-100-0001");
    EXPECT_EQ(company.fiscalStartDate(), QDate(2026, 7, 1));
    EXPECT_EQ(company.fiscalEndDate(), QDate(2027, 6, 30));
    EXPECT_EQ(company.segment1(), "Main");
    EXPECT_EQ(company.segment2(), "Control");
    // insertSetup() names no value for this, so the 1 comes from the defaults the row is inserted
    // with.
    EXPECT_EQ(company.saveOnCommit(), 1);
    EXPECT_EQ(company.dbId(), 7);
    EXPECT_EQ(company.taxRate(), core::Decimal::fromUnits(175000));
    EXPECT_EQ(company.taxRateAdditional(), core::Decimal::fromUnits(25000));
    // Kept as stored, blanks included, unlike the texts of the company record.
    EXPECT_EQ(company.salesTaxRegistrationNo(), " REG-17 ");
    EXPECT_EQ(company.taxRefundableAcc(), "20-100-0005");
    EXPECT_EQ(company.taxPayableAcc(), "30-200-0007");
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(CompanyTest, MissingRowsLeaveTheInitialValuesWithoutAMessage)
{
    // Only the tax row exists, which shows that the tax rate loads even when there is no company
    // record.
    insertTaxClassA();
    const common::Company company = loaded();

    EXPECT_EQ(company.companyName(), "");
    // The zero of OLE automation dates, which stands for a date that was never loaded.
    EXPECT_EQ(company.fiscalStartDate(), QDate(1899, 12, 30));
    EXPECT_EQ(company.saveOnCommit(), 0);
    EXPECT_EQ(company.dbId(), 0);
    EXPECT_EQ(company.taxRate(), core::Decimal::fromUnits(175000));

    run(QStringLiteral("DELETE FROM TXSALE"));
    // A new object, since the first one still holds the rate it loaded before the row was deleted.
    const common::Company untaxed = loaded();
    EXPECT_EQ(untaxed.taxRate(), core::Decimal());
    EXPECT_EQ(untaxed.taxPayableAcc(), "");
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(CompanyTest, NullsInNullSafeColumnsGiveEmptyValuesSilently)
{
    insertSetup();
    // NULL in these columns reads as an empty text or 0 and costs no message, unlike CompanyName
    // in the next test.
    run(QStringLiteral("UPDATE GLSetup SET Sign4 = NULL, ClosingAcc = NULL, SaveOnCommit = NULL, DbID = NULL,"
                       " Phone = NULL"));
    const common::Company company = loaded();

    EXPECT_EQ(company.sign(4), "");
    EXPECT_EQ(company.closingAccount(), "");
    EXPECT_EQ(company.saveOnCommit(), 0);
    EXPECT_EQ(company.dbId(), 0);
    EXPECT_EQ(company.phone(), "");
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(CompanyTest, ANullInARequiredColumnCostsOneMessageAndKeepsThatMember)
{
    insertSetup();
    run(QStringLiteral("UPDATE GLSetup SET CompanyName = NULL"));
    common::Company company;
    company.setConnection(&connection());
    // Set before the load, so the test can tell a member that was left alone from one that was
    // emptied.
    company.setCompanyName(QStringLiteral("Before"));
    company.storeOptions();

    EXPECT_EQ(company.companyName(), "Before");
    // These two members are still loaded, so the NULL costs one member and does not end the load.
    EXPECT_EQ(company.segment2(), "Control");
    EXPECT_EQ(company.dbId(), 7);
    ASSERT_EQ(prompts().calls().size(), 1);
    const PromptCall& call = prompts().calls().front();
    EXPECT_EQ(call.text, "Invalid use of Null (GLSetup.CompanyName)");
    EXPECT_EQ(call.title, "QvCOM");
    EXPECT_EQ(call.icon, MessageIcon::Critical);
}

TEST_P(CompanyTest, OpensAClosedConnectionAndLeavesItOpen)
{
    insertSetup();
    connection().close();
    // storeOptions() opens the connection itself and does not close it again, as the next check
    // shows.
    const common::Company company = loaded();
    EXPECT_TRUE(connection().isOpen());
    EXPECT_EQ(company.companyId(), "C01");
}

TEST_P(CompanyTest, AMissingReportsFolderIsReportedAtCreation)
{
    // Has to happen before the object is created, because the constructor reads the setting and
    // reports it. The shared folder is still read after the message.
    setMachineValue(QStringLiteral("Reports"), QString());
    const common::Company company;
    EXPECT_EQ(company.reportsPath(), "");
    EXPECT_EQ(company.sharedData(), path(QStringLiteral("shared")));
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls().front().text, "Invalid reports path configuration registry key.");
    EXPECT_EQ(prompts().calls().front().title, "Reports Path");
}

// Records what the voucher print hands to the report viewer.
class RecordingPreview : public common::ReportPreview {
public:
    // Stores a copy, because the request is only a reference that need not outlive the call.
    void preview(db::Connection&, const common::ReportRequest& request) override { requests.push_back(request); }
    std::vector<common::ReportRequest> requests;
};

class PrinterVoucherTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the insert would run on a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertSetup();
    }
    common::ReportRequest printed(int detId)
    {
        common::Company company = loaded();
        company.setReportPreview(&preview_);
        company.printerVoucher(detId, QStringLiteral("Journal Voucher"));
        EXPECT_EQ(preview_.requests.size(), 1u);
        // EXPECT does not stop the test, so an empty request stands in when none was recorded;
        // back() on an empty vector is undefined.
        return preview_.requests.empty() ? common::ReportRequest{} : preview_.requests.back();
    }
    // A name that is not found gives an invalid QVariant, which reads as an empty text or 0.
    static QVariant parameter(const common::ReportRequest& request, const QString& name)
    {
        for (const auto& [key, value] : request.parameters)
            if (key == name)
                return value;
        return {};
    }

    RecordingPreview preview_;
};

TEST_P(PrinterVoucherTest, PassesTheVoucherAndTheCompanyToTheVoucherReport)
{
    run(QStringLiteral("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate)"
                       " VALUES (41, 'JV', 3, 118, 11, ?)"),
        {QDate(2026, 11, 5)});
    const common::ReportRequest request = printed(41);

    EXPECT_EQ(request.source, "GLVCH.rpt");
    EXPECT_EQ(request.title, "Journal Voucher");
    QStringList names;
    for (const auto& parameter : request.parameters)
        names << parameter.first;
    // Compares the order as well as the names, so a parameter added or moved in the code has to be
    // changed here too.
    EXPECT_EQ(names, QStringList({"BOOKID", "CONFIGID", "FROMDOC", "TODOC", "CMP", "MONTH", "YEARNO", "SIGN1",
                                  "SIGN2", "SIGN3", "SIGN4", "SIGN5", "SIGN6"}));
    EXPECT_EQ(parameter(request, "BOOKID").toString(), "JV");
    EXPECT_EQ(parameter(request, "CONFIGID").toInt(), 3);
    EXPECT_EQ(parameter(request, "FROMDOC").toInt(), 118);
    EXPECT_EQ(parameter(request, "TODOC").toInt(), 118);
    EXPECT_EQ(parameter(request, "CMP").toString(), "Kestrel Traders");
    EXPECT_EQ(parameter(request, "MONTH").toInt(), 11);
    EXPECT_EQ(parameter(request, "YEARNO").toInt(), 2026);
    EXPECT_EQ(parameter(request, "SIGN3").toString(), "Approved");
}

TEST_P(PrinterVoucherTest, AVoucherThatDoesNotExistStillOpensTheReportEmpty)
{
    const common::ReportRequest request = printed(999);
    EXPECT_EQ(parameter(request, "BOOKID").toString(), "");
    EXPECT_EQ(parameter(request, "CONFIGID").toInt(), 0);
    EXPECT_EQ(parameter(request, "FROMDOC").toInt(), 0);
    // Month 12 and year 1899 are those of 1899-12-30, the date that stands for no date.
    EXPECT_EQ(parameter(request, "MONTH").toInt(), 12);
    EXPECT_EQ(parameter(request, "YEARNO").toInt(), 1899);
}

TEST_P(PrinterVoucherTest, AFailureIsReportedInTheErrorFormAndNothingOpens)
{
    // Takes away the voucher tables but leaves GLSetup, so loaded() still succeeds silently and
    // the one message comes from printerVoucher().
    run(QStringLiteral("DROP VIEW GLTRV"));
    run(QStringLiteral("DROP VIEW GLVCHLIST"));
    run(QStringLiteral("DROP VIEW OutOfTrial"));
    run(QStringLiteral("DROP TABLE GLTRD"));
    run(QStringLiteral("DROP TABLE GLTRH"));
    // Done by hand because printed() expects one request, and here there must be none.
    common::Company company = loaded();
    company.setReportPreview(&preview_);
    company.printerVoucher(5, QStringLiteral("Voucher"));

    EXPECT_TRUE(preview_.requests.empty());
    ASSERT_EQ(prompts().calls().size(), 1);
    // Only the fixed start and end are compared; the error text in between is left open.
    EXPECT_TRUE(prompts().calls().front().text.startsWith("Error "));
    EXPECT_TRUE(prompts().calls().front().text.endsWith(") in procedure PrinterVoucher of Class Module Company"));
    EXPECT_EQ(prompts().calls().front().title, "Error");
    EXPECT_EQ(prompts().calls().front().icon, MessageIcon::Critical);
}

// A TEST_P runs only for fixtures that are instantiated, so the derived fixture needs its own
// line.
KESTRIX_BOTH_BACKENDS(CompanyTest);
KESTRIX_BOTH_BACKENDS(PrinterVoucherTest);

}  // namespace

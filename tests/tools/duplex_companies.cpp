/*
 * Prepares two companies on the same back end, with vouchers that tests can copy from one to the
 * other. SetUp builds the source next to the fixture's own database, which serves as destination,
 * and addVoucher fills both with balanced entries.
 */
#include "duplex_companies.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "support/builders/account.h"

namespace duplex_test {

void addVoucher(db::Connection& company, const Voucher& voucher)
{
    db::execute(company,
                "INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, AuditUser, Posted, SysDate, DbID)"
                " VALUES (?, ?, 0, ?, ?, ?, 'CLERK', 1, '20100301', ?)",
                {voucher.detId, voucher.bookId, voucher.docNo, voucher.docDate.month(), voucher.docDate, voucher.dbId});
    for (int line = 1; line <= voucher.lines; ++line)
        db::execute(company,
                    "INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Narration, ChequeNo, Amount)"
                    " VALUES (?, ?, '11-001-0001', 0, ?, NULL, ?)",
                    {voucher.detId * 10 + line, voucher.detId,
                     QStringLiteral("line %1 of %2").arg(line).arg(voucher.detId),
                     line == voucher.lines ? -(voucher.lines - 1) * 100 : 100});
}

void DuplexCompaniesTest::SetUp()
{
    CompanyDatabaseTest::SetUp();
    // A skip or fatal failure in the base only leaves the base's SetUp, so it has to be checked
    // here before its database is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    source_ = std::make_unique<testsupport::TestDatabase>(backend(), testsupport::Schema::Company);
    sourceConnection_ = std::make_unique<db::Connection>(source_->connectionString());
    sourceConnection_->open();
    db::execute(*sourceConnection_, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('SRC', 17)");
    run("INSERT INTO GLSetup (CompanyID, DbID) VALUES ('DES', 42)");
    testsupport::Account("11-001-0001", "Cash in hand").insert(connection());
    run("INSERT INTO GLBOOKS (BookID, BookName) VALUES ('CP', 'Cash payments')");
    addVoucher(*sourceConnection_, {17'000'000'001, "JV", 1, QDate(2010, 3, 2), 17, 3});
    addVoucher(*sourceConnection_, {17'000'000'002, "JV", 2, QDate(2010, 3, 5), 17, 2});
    addVoucher(*sourceConnection_, {17'000'000'003, "JV", 3, QDate(2010, 4, 1), 17, 2});
    addVoucher(connection(), {42'000'000'001, "JV", 5, QDate(2010, 3, 1), 42, 2});
}

}  // namespace duplex_test

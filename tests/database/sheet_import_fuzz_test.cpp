// Damaged voucher sheets (support/fuzz_cases.h) run through the voucher
// import as a user's chosen file is: each either imports or is refused with
// a message, and a refused one writes nothing.
#include "support/backend_fixture.h"
#include "support/builders/account.h"
#include "support/builders/company_options.h"
#include "support/file_bytes.h"
#include "support/fuzz_cases.h"
#include "support/sheet_files.h"

#include "core/error.h"
#include "database/voucher_import.h"
#include "platform/spreadsheet/workbook.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using database::VoucherImport;
using database::VoucherImportMethod;

class SheetImportFuzzTest : public testsupport::CompanyDatabaseTest {
protected:
    // The base SetUp may skip or fail, and its return does not end this function, so the check
    // comes before connection() is used. The two accounts are those the sheet's rows name.
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::CompanyOptions().dbId(7).insert(connection());
        testsupport::Account(QStringLiteral("01-001-0001"), "Cash").insert(connection());
        testsupport::Account(QStringLiteral("01-001-0002"), "Bank").insert(connection());
    }

    // Counts both tables in one number, so rows left behind in either one show up.
    qint64 written() { return value("SELECT (SELECT COUNT(*) FROM GLTRH) + (SELECT COUNT(*) FROM GLTRD)").toLongLong(); }
};

// The rows form two vouchers, 5 and 6, each adding up to zero (10.5 - 10.5 and 1 - 1). The
// accented letter and the empty ChequeNo cells bring non-ASCII text and missing values into each
// format.
QByteArray baseFile(const QTemporaryDir& dir, const QString& suffix)
{
    const QDate day(2026, 4, 2);
    const std::vector<sheetfiles::Row> rows{
        {QStringLiteral("DocID"), QStringLiteral("BookID"), QStringLiteral("DocDate"), QStringLiteral("AccountID"),
         QStringLiteral("SubAccID"), QStringLiteral("Narration"), QStringLiteral("Amount"), QStringLiteral("ChequeNo")},
        {5, QStringLiteral("JV"), day, QStringLiteral("01-001-0001"), 0, QStringLiteral("Caf\u00e9"), 10.5, QStringLiteral("C1")},
        {5, QStringLiteral("JV"), day, QStringLiteral("01-001-0002"), 0, QStringLiteral("b"), -10.5, QVariant()},
        {6, QStringLiteral("JV"), day, QStringLiteral("01-001-0002"), 0, QStringLiteral("c"), 1, QVariant()},
        {6, QStringLiteral("JV"), day, QStringLiteral("01-001-0001"), 0, QStringLiteral("d"), -1, QVariant()},
    };
    return testsupport::fileBytes(sheetfiles::writeSheetFile(dir.filePath(QStringLiteral("Vouchers.") + suffix),
                                                             {{QStringLiteral("Vouchers"), rows}}, QStringLiteral("Vouchers")));
}

TEST_P(SheetImportFuzzTest, ARefusedFileWritesNothing)
{
    const testsupport::FuzzRun run = testsupport::FuzzRun::fromEnvironment(300);
    QTemporaryDir dir;
    const VoucherImport import(connection(), {.method = VoucherImportMethod::DocIdBased, .docDate = QDate(2026, 4, 15), .auditUser = QStringLiteral("clerk")});
    for (const QString suffix : {QStringLiteral("xlsx"), QStringLiteral("xls"), QStringLiteral("csv")}) {
        // Built once per format and held in memory, because the cases overwrite the file at this
        // same path.
        const QByteArray base = baseFile(dir, suffix);
        const QString path = dir.filePath(QStringLiteral("Vouchers.") + suffix);
        for (int number = run.first; number < run.last; ++number) {
            // Format, seed and number together name a failing case, so that it can be run again.
            SCOPED_TRACE(testing::Message() << suffix.toStdString() << " seed " << run.seed << " case " << number);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(testsupport::mutatedBytes(base, run.seed, number));
            // Closing flushes the bytes before the reader opens the path on its own.
            file.close();
            // Counted afresh for each case, as damaged sheets that still import add rows to the
            // same database.
            const qint64 before = written();
            // Listing the sheets, reading and importing are all inside the try, since damage can
            // surface in any of them. A file that yields no sheet names is read as "Vouchers".
            // Anything other than a core::Error escapes and fails the test.
            try {
                import.run(platform::readSheet(path, platform::sheetNames(path).value(0, QStringLiteral("Vouchers"))));
            } catch (const core::Error& error) {
                EXPECT_FALSE(error.description().isEmpty());
                EXPECT_EQ(written(), before) << error.description().toStdString();
            }
        }
    }
}

KESTRIX_BOTH_BACKENDS(SheetImportFuzzTest);

}  // namespace

// Duplex's copy of 100,000 voucher lines between two company databases
// beside the bare copy between the same two SQLite files (ATTACH,
// INSERT ... SELECT).
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "tools/duplex/voucher_copy.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kCopiedVouchers = 25000;
constexpr int kCopiedVoucherLines = 4;
constexpr int kCopiedLines = kCopiedVouchers * kCopiedVoucherLines;
const QDate kCopyFrom(2026, 1, 1);
const QDate kCopyTo(2026, 12, 31);

const char* const kCopiedHeaderColumns =
    "BookID, ConfigID, DocNo, DocMonth, DocDate, AuditUser, AuditTime, Posted, SysDate, DbID, LocID";
const char* const kCopiedLineColumns = "DetailID, DetID, AccountID, SubAccID, Narration, ChequeNo, Amount";

struct CopyCompanies {
    QTemporaryDir folder;
    QString sourceFile;
    QString emptyFile;
};

// A source of vouchers over a year in two books, and an empty destination.
CopyCompanies& copyCompanies()
{
    static std::unique_ptr<CopyCompanies> made;
    if (made)
        return *made;
    made = std::make_unique<CopyCompanies>();
    made->sourceFile = made->folder.filePath("source.db");
    made->emptyFile = made->folder.filePath("destination.db");
    {
        db::Connection source(db::ConnectionString::sqlite(made->sourceFile));
        database::createCompanyDatabase(source);
        db::execute(source, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('SRC', 1)");
        db::Transaction transaction(source);
        bench::BatchInsert headers(source, "GLTRH", {"DetID", "BookID", "DocNo", "DocMonth", "DocDate", "AuditUser",
                                                     "Posted", "SysDate", "DbID"});
        bench::BatchInsert lines(source, "GLTRD", {"DetailID", "DetID", "AccountID", "Narration", "Amount"});
        for (int voucher = 1; voucher <= kCopiedVouchers; ++voucher) {
            const qint64 detId = 1000000000LL + voucher;
            const QDate day = kCopyFrom.addDays(voucher % 365);
            headers.add({detId, voucher % 2 ? "JV" : "CP", voucher, day.month(), day, "CLERK", 1, "20260105", 1});
            for (int line = 0; line < kCopiedVoucherLines; ++line)
                lines.add({1000000000LL + (voucher - 1) * kCopiedVoucherLines + line + 1, detId,
                           QStringLiteral("1010%1").arg(line), QStringLiteral("Line %1").arg(line),
                           core::Decimal(line % 2 == 0 ? 25 : -25)});
        }
        headers.flush();
        lines.flush();
        transaction.commit();
    }
    {
        db::Connection destination(db::ConnectionString::sqlite(made->emptyFile));
        database::createCompanyDatabase(destination);
        db::execute(destination, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('DES', 2)");
    }
    bench::atEnd([] { made.reset(); });
    return *made;
}

// A fresh copy of the empty destination for each run.
QString freshCopyDestination(CopyCompanies& c)
{
    const QString copy = c.folder.filePath("destination-run.db");
    QFile::remove(copy);
    QFile::copy(c.emptyFile, copy);
    return copy;
}

void duplexVoucherCopy(benchmark::State& state)
{
    CopyCompanies& c = copyCompanies();
    for (auto _ : state) {
        state.PauseTiming();
        const QString destinationFile = freshCopyDestination(c);
        state.ResumeTiming();
        db::Connection source(db::ConnectionString::sqlite(c.sourceFile));
        db::Connection destination(db::ConnectionString::sqlite(destinationFile));
        const auto lines = duplex::readSourceLines(source, kCopyFrom, kCopyTo);
        if (int(lines.size()) != kCopiedLines)
            state.SkipWithError("the source lines were not all read");
        duplex::copyVouchers(destination, lines);
    }
    state.SetItemsProcessed(state.iterations() * kCopiedLines);
}

// The same headers and lines, ids kept, numbers as they were.
void bareVoucherCopy(benchmark::State& state)
{
    CopyCompanies& c = copyCompanies();
    for (auto _ : state) {
        state.PauseTiming();
        const QString destinationFile = freshCopyDestination(c);
        state.ResumeTiming();
        db::Connection destination(db::ConnectionString::sqlite(destinationFile));
        db::execute(destination, QStringLiteral("ATTACH DATABASE ? AS source"), {c.sourceFile});
        {
            db::Transaction transaction(destination);
            db::execute(destination, QStringLiteral("INSERT INTO GLTRH (DetID, %1) SELECT DetID, %1 FROM source.GLTRH"
                                                    " WHERE DocDate BETWEEN ? AND ?").arg(kCopiedHeaderColumns),
                        {kCopyFrom, kCopyTo});
            db::execute(destination, QStringLiteral("INSERT INTO GLTRD (%1) SELECT d.%2 FROM source.GLTRD d"
                                                    " JOIN source.GLTRH h ON h.DetID = d.DetID"
                                                    " WHERE h.DocDate BETWEEN ? AND ? ORDER BY d.DetID, d.DetailID")
                                         .arg(kCopiedLineColumns, QString(kCopiedLineColumns).replace(", ", ", d.")),
                        {kCopyFrom, kCopyTo});
            transaction.commit();
        }
        db::execute(destination, QStringLiteral("DETACH DATABASE source"));
    }
    state.SetItemsProcessed(state.iterations() * kCopiedLines);
}

const bool kVoucherCopyRegistered = [] {
    benchmark::RegisterBenchmark("DuplexCopy/SQLite", duplexVoucherCopy)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("DuplexBareCopy/SQLite", bareVoucherCopy)->Unit(benchmark::kMillisecond)->Iterations(1);
    bench::addComparison({"voucher copy / bare copy (SQLite)", "DuplexCopy/SQLite", "DuplexBareCopy/SQLite", 3.0});
    return true;
}();

}  // namespace

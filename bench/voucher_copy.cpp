// Duplex's copy of 100,000 voucher lines between two company databases
// beside the bare copy between the same two SQLite files (ATTACH,
// INSERT ... SELECT).
#include "bench_database.h"
#include "bench_vouchers.h"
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

// With four lines to a voucher this makes 25,000 * 4 = 100,000 lines, the count the source read is
// checked against and both rates are reckoned from.
constexpr int kCopiedVouchers = 25000;
constexpr int kCopiedVoucherLines = 4;
constexpr int kCopiedLines = kCopiedVouchers * kCopiedVoucherLines;
const QDate kCopyFrom(2026, 1, 1);
// Both ends count, so the range holds the whole source: the dates run from day 0 (1 January) to
// day 364, which in 2026 is 31 December.
const QDate kCopyTo(2026, 12, 31);

// DetID is missing because the header insert names it separately. One list fills both the target
// and the SELECT, so their columns cannot drift apart.
const char* const kCopiedHeaderColumns =
    "BookID, ConfigID, DocNo, DocMonth, DocDate, AuditUser, AuditTime, Posted, SysDate, DbID, LocID";
// The bare copy puts "d." before each name by replacing ", ", so the names must stay separated by
// exactly a comma and one space.
const char* const kCopiedLineColumns = "DetailID, DetID, AccountID, SubAccID, Narration, ChequeNo, Amount";

// The folder owns both databases: destroying it removes them, so the paths are good only as long
// as this object lives.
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
    // Built by whichever benchmark comes first, ahead of its timed loop, and then shared; neither
    // benchmark writes to these two files.
    made = std::make_unique<CopyCompanies>();
    made->sourceFile = made->folder.filePath("source.db");
    made->emptyFile = made->folder.filePath("destination.db");
    {
        db::Connection source(db::ConnectionString::sqlite(made->sourceFile));
        database::createCompanyDatabase(source);
        db::execute(source, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('SRC', 1)");
        // Dates wrap after 365 vouchers and the books alternate: voucher 366 gives 366 % 365 = 1,
        // so 2 January, and being even goes to CP.
        bench::writeVouchers(source, kCopiedVouchers, kCopiedVoucherLines,
                             {[](int voucher) { return kCopyFrom.addDays(voucher % 365); },
                              [](int voucher) { return QString::fromLatin1(voucher % 2 ? "JV" : "CP"); }});
    }
    {
        db::Connection destination(db::ConnectionString::sqlite(made->emptyFile));
        database::createCompanyDatabase(destination);
        db::execute(destination, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('DES', 2)");
        // The copy refuses books and accounts the destination lacks.
        db::execute(destination, "INSERT INTO GLBOOKS (BookID, BookName) VALUES ('JV', 'Journal'), ('CP', 'Cash Payments')");
        // Makes accounts 10100 to 10103, as many as a voucher has lines.
        for (int line = 0; line < kCopiedVoucherLines; ++line)
            db::execute(destination, "INSERT INTO GLAMF (AccountID, AccountName) VALUES (?, ?)",
                        {db::Value(QStringLiteral("1010%1").arg(line)), db::Value(QStringLiteral("Account %1").arg(line))});
    }
    bench::atEnd([] { made.reset(); });
    return *made;
}

// A fresh copy of the empty destination for each run.
QString freshCopyDestination(CopyCompanies& c)
{
    // Each run reuses this name, and QFile::copy() does not overwrite, so the old file must go
    // first or the last run's rows would still be there.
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
        // Opening the databases is timed here as it is in the bare copy. Both connections end with
        // the iteration, before the next one removes the destination file.
        db::Connection source(db::ConnectionString::sqlite(c.sourceFile));
        db::Connection destination(db::ConnectionString::sqlite(destinationFile));
        const auto lines = duplex::readSourceLines(source, kCopyFrom, kCopyTo);
        // A short read would look like a fast copy, so a wrong count marks the run as failed.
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
            // Headers and lines go in under one transaction, so the bare copy pays for a single
            // commit.
            db::execute(destination, QStringLiteral("INSERT INTO GLTRH (DetID, %1) SELECT DetID, %1 FROM source.GLTRH"
                                                    " WHERE DocDate BETWEEN ? AND ?").arg(kCopiedHeaderColumns),
                        {kCopyFrom, kCopyTo});
            // A line has no date of its own and is chosen by its header's. DetID stands in both
            // tables, hence the prefix on each column: "DetailID, DetID" becomes "d.DetailID,
            // d.DetID".
            db::execute(destination, QStringLiteral("INSERT INTO GLTRD (%1) SELECT d.%2 FROM source.GLTRD d"
                                                    " JOIN source.GLTRH h ON h.DetID = d.DetID"
                                                    " WHERE h.DocDate BETWEEN ? AND ? ORDER BY d.DetID, d.DetailID")
                                         .arg(kCopiedLineColumns, QString(kCopiedLineColumns).replace(", ", ", d.")),
                        {kCopyFrom, kCopyTo});
            transaction.commit();
        }
        // SQLite refuses to detach inside a transaction, so this must follow the commit.
        db::execute(destination, QStringLiteral("DETACH DATABASE source"));
    }
    state.SetItemsProcessed(state.iterations() * kCopiedLines);
}

// Initialising this constant registers the benchmarks before main() runs; the value itself carries
// nothing.
const bool kVoucherCopyRegistered = [] {
    benchmark::RegisterBenchmark("DuplexCopy/SQLite", duplexVoucherCopy)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("DuplexBareCopy/SQLite", bareVoucherCopy)->Unit(benchmark::kMillisecond)->Iterations(1);
    // The comparison finds its two benchmarks by name, so these strings must match the registered
    // ones.
    bench::addComparison({"voucher copy / bare copy (SQLite)", "DuplexCopy/SQLite", "DuplexBareCopy/SQLite", 3.0});
    return true;
}();

}  // namespace

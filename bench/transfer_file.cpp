// 200,000 voucher lines carried in a transfer file: the export beside a bare
// copy between two SQLite files (ATTACH, INSERT ... SELECT), the import
// beside the bare copy back.
#include "bench_database.h"
#include "bench_vouchers.h"
#include "comparison.h"

#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/zip/zip_archive.h"
#include "shell/transfer/transferdb/transfer_export.h"
#include "shell/transfer/transferdb/transfer_import.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kVouchers = 50000;
constexpr int kLinesPerVoucher = 4;
const QString kBenchPassword = QStringLiteral("bench");

// The vouchers' columns the bare copies carry.
const char* const kHeaderColumns = "DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, AuditUser, AuditTime, Posted, SysDate, DbID, LocID";
const char* const kLineColumns = "DetailID, DetID, AccountID, SubAccID, Narration, ChequeNo, Amount";

struct Sites {
    QTemporaryDir folder;
    std::unique_ptr<db::Connection> head;
    QString headFile;
    QString branchFile;
    QString transferZip;
};

Sites& sites()
{
    static std::unique_ptr<Sites> made;
    if (made)
        return *made;
    made = std::make_unique<Sites>();
    made->headFile = made->folder.filePath("head.db");
    made->branchFile = made->folder.filePath("branch.db");
    made->transferZip = made->folder.filePath("Send.zip");
    made->head = std::make_unique<db::Connection>(db::ConnectionString::sqlite(made->headFile));
    database::createCompanyDatabase(*made->head);
    db::execute(*made->head, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('C1', 1)");
    bench::writeVouchers(*made->head, kVouchers, kLinesPerVoucher,
                         {[](int) { return QDate(2026, 1, 5); }, [](int) { return QStringLiteral("JV"); }});
    // The branch: an empty company database, copied afresh for each import.
    {
        db::Connection branch(db::ConnectionString::sqlite(made->branchFile));
        database::createCompanyDatabase(branch);
        db::execute(branch, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('C2', 2)");
    }
    bench::atEnd([] { made.reset(); });
    return *made;
}

shell::transfer::ExportRequest accountsExport(const QString& target)
{
    shell::transfer::ExportRequest request;
    request.target = target;
    request.password = kBenchPassword;
    request.toDay = 20261231;
    request.included = [](shell::transfer::ExportGroup group) { return group == shell::transfer::ExportGroup::Accounts; };
    return request;
}

void bareCopy(const QString& targetFile, const QString& sourceFile, bool inRange)
{
    db::Connection target(db::ConnectionString::sqlite(targetFile));
    db::execute(target, QStringLiteral("ATTACH DATABASE ? AS source"), {sourceFile});
    {
        db::Transaction transaction(target);
        const QString range = inRange ? QStringLiteral(" WHERE SysDate BETWEEN '00000000' AND '20261231'") : QString();
        db::execute(target, QStringLiteral("INSERT INTO GLTRH (%1) SELECT %1 FROM source.GLTRH%2").arg(kHeaderColumns, range));
        // The transfer file holds only the lines carried, and no index to
        // match them to their vouchers by.
        db::execute(target, inRange ? QStringLiteral("INSERT INTO GLTRD (%1) SELECT %1 FROM source.GLTRD l WHERE EXISTS"
                                                     " (SELECT 1 FROM source.GLTRH h WHERE h.DetID = l.DetID"
                                                     " AND h.SysDate BETWEEN '00000000' AND '20261231')").arg(kLineColumns)
                                    : QStringLiteral("INSERT INTO GLTRD (%1) SELECT %1 FROM source.GLTRD").arg(kLineColumns));
        transaction.commit();
    }
    db::execute(target, QStringLiteral("DETACH DATABASE source"));
}

void exportVouchers(benchmark::State& state)
{
    Sites& s = sites();
    for (auto _ : state)
        shell::transfer::exportTransferFile(*s.head, accountsExport(s.transferZip));
    state.SetItemsProcessed(state.iterations() * kVouchers * kLinesPerVoucher);
}

void bareExportVouchers(benchmark::State& state)
{
    Sites& s = sites();
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = s.folder.filePath("bare-export.db");
        QFile::remove(target);
        QFile::copy(shell::transfer::exportTemplatePath(), target);
        state.ResumeTiming();
        bareCopy(target, s.headFile, true);
    }
    state.SetItemsProcessed(state.iterations() * kVouchers * kLinesPerVoucher);
}

// A fresh copy of the empty branch database for each run.
QString freshBranch(Sites& s)
{
    const QString copy = s.folder.filePath("branch-run.db");
    QFile::remove(copy);
    QFile::copy(s.branchFile, copy);
    return copy;
}

void importVouchers(benchmark::State& state)
{
    Sites& s = sites();
    shell::transfer::exportTransferFile(*s.head, accountsExport(s.transferZip));
    for (auto _ : state) {
        state.PauseTiming();
        db::Connection branch(db::ConnectionString::sqlite(freshBranch(s)));
        shell::transfer::ImportRequest request;
        request.source = s.transferZip;
        request.password = kBenchPassword;
        state.ResumeTiming();
        shell::transfer::importTransferFile(branch, request);
    }
    state.SetItemsProcessed(state.iterations() * kVouchers * kLinesPerVoucher);
}

void bareImportVouchers(benchmark::State& state)
{
    Sites& s = sites();
    shell::transfer::exportTransferFile(*s.head, accountsExport(s.transferZip));
    QTemporaryDir unpacked;
    const QString transfer = platform::unpackFiles(s.transferZip, unpacked.path(), kBenchPassword).front();
    for (auto _ : state) {
        state.PauseTiming();
        const QString branch = freshBranch(s);
        state.ResumeTiming();
        bareCopy(branch, transfer, false);
    }
    state.SetItemsProcessed(state.iterations() * kVouchers * kLinesPerVoucher);
}

const bool kTransferFileRegistered = [] {
    benchmark::RegisterBenchmark("TransferExport/SQLite", exportVouchers)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("TransferBareExport/SQLite", bareExportVouchers)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("TransferImport/SQLite", importVouchers)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("TransferBareImport/SQLite", bareImportVouchers)->Unit(benchmark::kMillisecond)->Iterations(1);
    bench::addComparison({"transfer export / bare copy (SQLite)", "TransferExport/SQLite", "TransferBareExport/SQLite", 2.0});
    bench::addComparison({"transfer import / bare copy (SQLite)", "TransferImport/SQLite", "TransferBareImport/SQLite", 3.0});
    return true;
}();

}  // namespace

// 200,000 voucher lines carried in a transfer file: the export beside the
// fastest bare way to make the same file (the template copied, the rows
// copied into it between two SQLite files by ATTACH and INSERT ... SELECT,
// the file zipped by libzip with the same deflate and AES-256), the import
// beside the bare way back (libzip unpacking the entry, the rows copied
// into the branch the same way).
#include "bench_database.h"
#include "bench_vouchers.h"
#include "comparison.h"

#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shell/transfer/transferdb/transfer_export.h"
#include "shell/transfer/transferdb/transfer_import.h"
#include "shell/transfer/transferdb/transfer_tables.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

// Two pairs of benchmarks share one lazily built Sites: a head database filled with vouchers, an
// empty branch database and the path of the archive, all in one temporary folder. The export pair
// reads the head's vouchers and leaves an archive. The import pair first makes an archive with the
// real exporter outside the timed loop, then loads it into a fresh copy of the branch. Both sides
// of a pair must carry the same rows, so the password, the entry name and the date limit have to
// agree between the bare helpers and the requests.
constexpr int kVouchers = 50000;
constexpr int kLinesPerVoucher = 4;
// Not just a label: bareUnzip opens an archive the exporter wrote, so both sides must use this
// same password.
const QString kBenchPassword = QStringLiteral("bench");

// The vouchers' columns the bare copies carry.
const char* const kHeaderColumns = "DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, AuditUser, AuditTime, Posted, SysDate, DbID, LocID";
// Each statement places the list twice, as the insert's columns and as the select's, so the order
// cannot differ between the two sides.
const char* const kLineColumns = "DetailID, DetID, AccountID, SubAccID, Narration, ChequeNo, Amount";

// The folder is declared first and so destroyed last: the head connection is gone before the
// directory under it is removed.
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
    // Both callbacks ignore their argument, so every voucher gets the same date and the same "JV".
    bench::writeVouchers(*made->head, kVouchers, kLinesPerVoucher,
                         {[](int) { return QDate(2026, 1, 5); }, [](int) { return QStringLiteral("JV"); }});
    // The branch: an empty company database, copied afresh for each import.
    {
        // The inner block ends this connection before freshBranch copies the database as a plain
        // file.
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
    // The same last day as the '20261231' in bareCopy; change both together, or the two exports
    // carry different rows.
    request.toDay = 20261231;
    request.included = [](shell::transfer::ExportGroup group) { return group == shell::transfer::ExportGroup::Accounts; };
    return request;
}

// Opens the target and attaches the source to it, so SQLite moves the rows inside one connection
// without passing them through the program. With inRange the vouchers are filtered by SysDate and
// the lines by their voucher; without it both tables are copied whole.
void bareCopy(const QString& targetFile, const QString& sourceFile, bool inRange)
{
    db::Connection target(db::ConnectionString::sqlite(targetFile));
    db::execute(target, QStringLiteral("ATTACH DATABASE ? AS source"), {sourceFile});
    {
        db::Transaction transaction(target);
        // The bounds are eight-digit text, for which text order is date order. A voucher whose
        // SysDate is NULL fails BETWEEN and is left out.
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
    // Comes after the commit, because SQLite refuses to detach a database that an open transaction
    // is using.
    db::execute(target, QStringLiteral("DETACH DATABASE source"));
}

// The message is copied first, since its text belongs to the archive that zip_discard frees.
[[noreturn]] void failZip(zip_t* archive)
{
    const std::string message = zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error(message);
}

// The one entry packed as the export packs it: deflate at level 1, AES-256
// under the password.
void bareZip(const QString& archivePath, const QString& file)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw std::runtime_error("the bare zip cannot be made");
    // Start 0 and length 0 mean the whole file. libzip reads it at zip_close, so the file must
    // stay in place until then.
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, 0);
    const zip_int64_t index = source ? zip_file_add(archive, shell::transfer::kTransferEntryName.toUtf8().constData(),
                                                    source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                                     : -1;
    // A successful zip_file_add takes over the source; after a failure it still belongs to the
    // caller and is freed here. A source that could not be made arrives here too, as index -1, and
    // freeing null does nothing.
    if (index < 0) {
        zip_source_free(source);
        failZip(archive);
    }
    if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) != 0
        || zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, kBenchPassword.toUtf8().constData()) != 0)
        failZip(archive);
    // Compression, encryption and writing happen in this call. If it fails the archive is still
    // open, so failZip can read the error and discard it.
    if (zip_close(archive) != 0)
        failZip(archive);
}

// The archive's one entry written out to `file`.
void bareUnzip(const QString& archivePath, const QString& file)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code);
    if (!archive)
        throw std::runtime_error("the bare unzip cannot open the archive");
    zip_file_t* entry = zip_fopen_index_encrypted(archive, 0, 0, kBenchPassword.toUtf8().constData());
    if (!entry)
        failZip(archive);
    // The deleter closes the file on every way out, so on return it is complete for bareCopy. A
    // failed open leaves null, which the loop and the final check both test.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(QFile::encodeName(file).constData(), "wb"),
                                                              std::fclose);
    // One mebibyte is too much to put on the stack; being static, it also makes the function unfit
    // for concurrent calls.
    static char buffer[1 << 20];
    zip_int64_t read = 0;
    while (out && (read = zip_fread(entry, buffer, sizeof buffer)) > 0)
        if (std::fwrite(buffer, 1, std::size_t(read), out.get()) != std::size_t(read))
            break;
    zip_fclose(entry);
    zip_discard(archive);
    // Zero means the entry was read to its end. A read error leaves -1 and a short write breaks
    // out with a positive count, so both throw. A file that never opened leaves read at 0 and
    // needs its own test.
    if (!out || read != 0)
        throw std::runtime_error("the bare unzip cannot write the entry");
}

void exportVouchers(benchmark::State& state)
{
    Sites& s = sites();
    for (auto _ : state)
        shell::transfer::exportTransferFile(*s.head, accountsExport(s.transferZip));
    // 50,000 vouchers of 4 lines give 200,000 items for each iteration.
    state.SetItemsProcessed(state.iterations() * kVouchers * kLinesPerVoucher);
}

void bareExportVouchers(benchmark::State& state)
{
    Sites& s = sites();
    const QString target = s.folder.filePath("bare-export.db");
    const QString archive = s.folder.filePath("BareSend.zip");
    for (auto _ : state) {
        state.PauseTiming();
        // copy_file throws if its target exists, so the last run's file goes first, outside the
        // clock.
        QFile::remove(target);
        state.ResumeTiming();
        std::filesystem::copy_file(QFile::encodeName(shell::transfer::exportTemplatePath()).toStdString(),
                                   QFile::encodeName(target).toStdString());
        bareCopy(target, s.headFile, true);
        bareZip(archive, target);
    }
    state.SetItemsProcessed(state.iterations() * kVouchers * kLinesPerVoucher);
}

// A fresh copy of the empty branch database for each run.
QString freshBranch(Sites& s)
{
    const QString copy = s.folder.filePath("branch-run.db");
    // QFile::copy does not overwrite, so without this removal a later run would import into a
    // branch already filled.
    QFile::remove(copy);
    QFile::copy(s.branchFile, copy);
    return copy;
}

void importVouchers(benchmark::State& state)
{
    Sites& s = sites();
    // The archive is made once, before the loop, so its cost stays out of the import's time.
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
    const QString transfer = s.folder.filePath("bare-import.db");
    for (auto _ : state) {
        state.PauseTiming();
        const QString branch = freshBranch(s);
        QFile::remove(transfer);
        state.ResumeTiming();
        bareUnzip(s.transferZip, transfer);
        // No range here: the exporter already chose the rows, so all that the file holds is
        // copied.
        bareCopy(branch, transfer, false);
    }
    state.SetItemsProcessed(state.iterations() * kVouchers * kLinesPerVoucher);
}

// The constant exists for its initialiser, which registers the benchmarks before main runs. The
// comparisons find their two sides by name, so those strings must match the registered ones
// exactly.
const bool kTransferFileRegistered = [] {
    benchmark::RegisterBenchmark("TransferExport/SQLite", exportVouchers)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("TransferBareExport/SQLite", bareExportVouchers)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("TransferImport/SQLite", importVouchers)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("TransferBareImport/SQLite", bareImportVouchers)->Unit(benchmark::kMillisecond)->Iterations(1);
    bench::addComparison({"transfer export / bare copy and zip (SQLite)", "TransferExport/SQLite", "TransferBareExport/SQLite", 2.0});
    bench::addComparison({"transfer import / bare unzip and copy (SQLite)", "TransferImport/SQLite", "TransferBareImport/SQLite", 3.0});
    return true;
}();

}  // namespace

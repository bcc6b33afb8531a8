/*
 * Carries data from one company database to another through a password-protected transfer file and
 * checks what arrives, what is refused and what stays untouched. SetUp builds a head office with
 * database id 1 and a branch with id 2, with rows chosen to meet each rule of the import; the
 * tests then export to file_ and import from it. DbID tells where a row comes from and SysDate
 * whether it falls in the exported range. Further tests stop either step midway, or damage the
 * file through repack, writeFile and zipWithEntry, and check that nothing is half done.
 */
#include "support/backend_fixture.h"
#include "support/builders/company_options.h"
#include "support/file_bytes.h"
#include "support/fuzz_cases.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/query.h"
#include "platform/zip/zip_archive.h"
#include "shell/transfer/transferdb/transfer_export.h"
#include "shell/transfer/transferdb/transfer_import.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>

#include <memory>
#include <utility>

namespace {

using shell::transfer::ExportGroup;
using shell::transfer::ExportRequest;
using shell::transfer::ImportRequest;
using shell::transfer::ImportSummary;

const QString kTransferPassword = QStringLiteral("carried-secret");
// Days are numbers in the form yyyymmdd, matching the SysDate texts. The first day belongs to the
// range: book JV, saved on 20260105, is exported, while sale 9 of 20260111 is not.
constexpr int kFirstDay = 20260105;
constexpr int kLastDay = 20260110;

// A company database of one site: its database id and a connection.
struct Site {
    Site(db::Backend backend, int dbId)
        : database(std::make_unique<testsupport::TestDatabase>(backend, testsupport::Schema::Company)),
          connection(std::make_unique<db::Connection>(database->connectionString()))
    {
        // The site's own id, against which the import compares the DbID of incoming rows.
        testsupport::CompanyOptions().dbId(dbId).insert(*connection);
    }
    void run(const QString& sql, const std::vector<db::Value>& values = {}) { db::execute(*connection, sql, values); }
    QVariant value(const QString& sql, const std::vector<db::Value>& values = {})
    {
        return db::scalar(*connection, sql, values);
    }

    // Declared before connection, which is built from it; members are destroyed in reverse, so the
    // connection closes before its database goes.
    std::unique_ptr<testsupport::TestDatabase> database;
    std::unique_ptr<db::Connection> connection;
};

// Writes one header and a line for each amount. DbID and SysDate are on the header alone, so the
// lines have to follow whatever is decided for their header. The header's Amount is the number of
// lines, not their sum; the tests compare the lines. Without a linkDetId the link is null.
void addSale(Site& site, int docNo, int dbId, const QString& sysDate, const std::vector<int>& amounts,
             db::Value linkDetId = {})
{
    site.run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, Amount, LinkDetID, SysDate, DbID) VALUES (1, ?, ?, ?, ?, ?, ?)",
             {docNo, QDate(2026, 1, 6), core::Decimal(int(amounts.size())), std::move(linkDetId), sysDate, dbId});
    for (int amount : amounts)
        site.run("INSERT INTO PSSALED (DocNo, LocID, ItemID, Qty, Amount) VALUES (?, 1, 'ITEM1', 1, ?)",
                 {docNo, core::Decimal(amount)});
}

using BackendPair = std::pair<db::Backend, db::Backend>;

// GoogleTest needs a distinct name for each parameter, so the name gives both back ends in the
// order export, import.
std::string pairName(const testing::TestParamInfo<BackendPair>& info)
{
    return std::string(testsupport::backendName(info.param.first)) + "To" + testsupport::backendName(info.param.second);
}

// Site 1 exports, site 2 imports, on the back ends of the parameter.
class TransferRoundTrip : public testing::TestWithParam<BackendPair> {
protected:
    void SetUp() override
    {
        // Both back ends are asked for before a database is made, since the test needs the two
        // together.
        KESTRIX_REQUIRE_BACKEND(GetParam().first);
        KESTRIX_REQUIRE_BACKEND(GetParam().second);
        head_ = std::make_unique<Site>(GetParam().first, 1);
        branch_ = std::make_unique<Site>(GetParam().second, 2);
        file_ = QDir(folder_.path()).filePath("Send.zip");

        // 60 letters, more than the 50 that the branch is expected to keep.
        head_->run("INSERT INTO GLBOOKS (BookID, BookName, SysDate, dbid) VALUES ('JV', ?, '20260105', 1)",
                   {QString(60, u'J')});
        // Two books that must not travel: one saved before the range and one with no SysDate at
        // all.
        head_->run("INSERT INTO GLBOOKS (BookID, BookName, SysDate, dbid) VALUES ('OL', 'Old book', '20251231', 1)");
        head_->run("INSERT INTO GLBOOKS (BookID, BookName, SysDate, dbid) VALUES ('NL', 'Never saved', NULL, 1)");
        // The branch starts without segments, so the failure tests count GLSEG1 to see whether
        // anything was imported.
        head_->run("INSERT INTO GLSEG1 (Seg1ID, SegmentName, SysDate, dbid) VALUES ('01', 'Assets', '20260105', 1)");
        head_->run("INSERT INTO ICLOC (LocID, LocName, SysDate, dbid) VALUES (1, 'Head shop', '20260106', 1)");
        head_->run("INSERT INTO GLTRH (DetID, BookID, DocNo, DocMonth, DocDate, SysDate, DbID)"
                   " VALUES (1000000001, 'JV', 1, 1, ?, '20260106', 1)",
                   {QDate(2026, 1, 6)});
        // The lines name their voucher by DetID, and sale 8 links to the same number, so these ids
        // have to arrive unchanged.
        head_->run("INSERT INTO GLTRD (DetailID, DetID, AccountID, Amount) VALUES (1000000001, 1000000001, '10101', 25)");
        head_->run("INSERT INTO GLTRD (DetailID, DetID, AccountID, Amount) VALUES (1000000002, 1000000001, '20101', -25)");
        addSale(*head_, 5, 1, "20260107", {10, 20});
        addSale(*head_, 6, 2, "20260107", {99});                        // the branch's own, carried back
        addSale(*head_, 7, 1, "20260107", {30});                        // the branch has 7 from elsewhere
        addSale(*head_, 8, 1, "20260108", {40}, qint64(1000000001));   // linked to the voucher
        addSale(*head_, 9, 1, "20260111", {50});                        // saved after the range

        // Same key as the head office's JV but another name, which shows whether the import kept
        // or replaced the row.
        branch_->run("INSERT INTO GLBOOKS (BookID, BookName, SysDate, dbid) VALUES ('JV', 'Branch name', '20260101', 2)");
        addSale(*branch_, 5, 1, "20260101", {1, 2, 3});  // an earlier copy of the head office's 5
        // Sale 7 exists here from site 3 while the file brings one from site 1. These are
        // different documents under one number, so the import must report a conflict and leave
        // this one alone.
        addSale(*branch_, 7, 3, "20260101", {70});
    }

    ExportRequest exportRequest(bool everyGroup) const
    {
        ExportRequest request;
        request.target = file_;
        request.password = kTransferPassword;
        request.fromDay = kFirstDay;
        request.toDay = kLastDay;
        // The flag is captured by value because the request, and this function in it, outlives the
        // call.
        request.included = [everyGroup](ExportGroup) { return everyGroup; };
        return request;
    }
    void exportAll() { shell::transfer::exportTransferFile(*head_->connection, exportRequest(true)); }

    // With keepExisting set, rows the branch already has stay as they are; without it, those of
    // the same origin are replaced by the file's.
    ImportSummary importAll(bool keepExisting)
    {
        ImportRequest request;
        request.source = file_;
        request.password = kTransferPassword;
        request.keepExisting = keepExisting;
        return shell::transfer::importTransferFile(*branch_->connection, request);
    }

    // Sorted by amount, so the result does not depend on the order in which lines were stored. A
    // document that did not arrive gives an empty list.
    QStringList lineAmounts(int docNo)
    {
        db::Query rows(*branch_->connection, "SELECT Amount FROM PSSALED WHERE LocID = 1 AND DocNo = ? ORDER BY Amount");
        rows.exec({docNo});
        QStringList amounts;
        while (rows.next())
            amounts << rows.decimal("Amount").toString(0);
        return amounts;
    }

    QTemporaryDir folder_;
    QString file_;
    std::unique_ptr<Site> head_;
    std::unique_ptr<Site> branch_;
};

TEST_P(TransferRoundTrip, KeptDataStaysAndNewDocumentsArrive)
{
    exportAll();
    const ImportSummary summary = importAll(true);

    EXPECT_EQ(branch_->value("SELECT BookName FROM GLBOOKS WHERE BookID = 'JV'").toString(), "Branch name");
    EXPECT_EQ(branch_->value("SELECT COUNT(*) FROM GLBOOKS WHERE BookID IN ('OL', 'NL')").toInt(), 0);
    EXPECT_EQ(branch_->value("SELECT LocName FROM ICLOC WHERE LocID = 1").toString(), "Head shop");
    EXPECT_EQ(lineAmounts(5), QStringList({"1", "2", "3"}));
    // Sale 6 carries the branch's own id, so it is not brought back, even though the branch no
    // longer has it.
    EXPECT_EQ(lineAmounts(6), QStringList());
    EXPECT_EQ(lineAmounts(7), QStringList({"70"}));
    EXPECT_EQ(lineAmounts(8), QStringList({"40"}));
    EXPECT_EQ(lineAmounts(9), QStringList());
    // Ids of the voucher and the link to it travel unchanged.
    EXPECT_EQ(branch_->value("SELECT COUNT(*) FROM GLTRD WHERE DetID = 1000000001 AND DetailID IN (1000000001, 1000000002)").toInt(), 2);
    // The join finds a row only if the link of sale 8 still meets its voucher; the voucher also
    // keeps DbID 1, its origin, and does not take the branch's id.
    EXPECT_EQ(branch_->value("SELECT h.DbID FROM PSSALEH s JOIN GLTRH h ON h.DetID = s.LinkDetID"
                             " WHERE s.LocID = 1 AND s.DocNo = 8").toInt(), 1);

    // Sale 6. This count and those below are of set-up rows and whole documents: the voucher with
    // its two lines adds one to inserted.
    EXPECT_EQ(summary.ownSkipped, 1);
    // GLSEG1, ICLOC, GLTRH, sale 8; JV and sale 5 kept.
    EXPECT_EQ(summary.inserted, 4);
    EXPECT_EQ(summary.kept, 2);
    EXPECT_EQ(summary.updated, 0);
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(summary.conflicts.size(), 1);
    EXPECT_EQ(summary.conflicts.front(), "PSSALEH LocID=1, DocNo=7 (DbID 3 here, 1 in the transfer file)");
    EXPECT_TRUE(summary.text().contains("PSSALEH LocID=1, DocNo=7"));
}

TEST_P(TransferRoundTrip, ClearedKeepReplacesRowsAndDocumentsWithTheTransfers)
{
    exportAll();
    const ImportSummary summary = importAll(false);

    // Cut to the width the schema declares.
    EXPECT_EQ(branch_->value("SELECT BookName FROM GLBOOKS WHERE BookID = 'JV'").toString(), QString(50, u'J'));
    EXPECT_EQ(lineAmounts(5), QStringList({"10", "20"}));
    EXPECT_EQ(branch_->value("SELECT SysDate FROM PSSALEH WHERE LocID = 1 AND DocNo = 5").toString(), "20260107");
    // Clearing keepExisting does not settle a conflict; the sale from site 3 stays in both modes.
    EXPECT_EQ(lineAmounts(7), QStringList({"70"}));
    // Book JV and sale 5.
    EXPECT_EQ(summary.updated, 2);
    EXPECT_EQ(summary.conflicts.size(), 1);
}

TEST_P(TransferRoundTrip, AFileImportedTwiceAddsNothingTheSecondTime)
{
    exportAll();
    importAll(true);
    // Everything the first import added is now found with the same origin, so it counts as
    // existing and the lines of sale 8 are not doubled.
    const ImportSummary again = importAll(true);
    EXPECT_EQ(again.inserted, 0);
    EXPECT_EQ(lineAmounts(8), QStringList({"40"}));
}

TEST_P(TransferRoundTrip, AStoppedExportLeavesThePreviousFile)
{
    QFile previous(file_);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("previous");
    previous.close();
    const ExportRequest request = exportRequest(true);
    int rows = 0;
    shell::transfer::TransferProgress progress;
    // The first three calls let the export go on and the fourth stops it, when it is under way but
    // not complete.
    progress.stopped = [&] { return ++rows > 3; };
    EXPECT_THROW(shell::transfer::exportTransferFile(*head_->connection, request, progress), shell::transfer::TransferStopped);
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), "previous");
    // The export writes beside the target under this name, so the earlier file stays whole until
    // the new one is ready; a stop has to remove the part file.
    EXPECT_FALSE(QFile::exists(file_ + ".part"));
}

TEST_P(TransferRoundTrip, AFailingTableEndsTheExportAndLeavesThePreviousFile)
{
    // Only the exporting side matters here, as the bad value is stored there. SQLite column types
    // are affinities, so it keeps such text, while PostgreSQL would reject the UPDATE.
    if (GetParam().first != db::Backend::SQLite)
        GTEST_SKIP() << "only SQLite keeps a date column's text that is no date";
    // A real export serves as the earlier file, and its bytes are compared after the failed one.
    exportAll();
    QFile made(file_);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    const QByteArray previous = made.readAll();
    made.close();
    head_->run("UPDATE GLTRH SET DocDate = 'someday'");
    try {
        exportAll();
        ADD_FAILURE() << "the export completed";
    } catch (const core::Error& error) {
        // The message has to name the table and the row, so that the bad value can be found.
        EXPECT_TRUE(error.description().startsWith("The table GLTRH could not be exported: GLTRH, row 1:"))
            << error.description().toStdString();
    }
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_EQ(made.readAll(), previous);
}

TEST_P(TransferRoundTrip, AStoppedOrFailedImportKeepsNothing)
{
    exportAll();
    ImportRequest request;
    request.source = file_;
    request.password = kTransferPassword;
    int rows = 0;
    shell::transfer::TransferProgress progress;
    progress.stopped = [&] { return ++rows > 3; };
    EXPECT_THROW(shell::transfer::importTransferFile(*branch_->connection, request, progress), shell::transfer::TransferStopped);
    // The branch had no locations before, so one left here would show that the stop did not undo
    // the rows already written.
    EXPECT_EQ(branch_->value("SELECT COUNT(*) FROM ICLOC").toInt(), 0);

    // The voucher's second line id is taken here already: the voucher step
    // fails after the segment was written.
    branch_->run("INSERT INTO GLTRD (DetailID, DetID, AccountID, Amount) VALUES (1000000002, 2000000001, '10101', 1)");
    try {
        importAll(true);
        ADD_FAILURE() << "the import did not fail";
    } catch (const core::Error& error) {
        EXPECT_TRUE(error.description().contains("GLTRH, document 1:")) << error.description().toStdString();
    }
    // The segment goes in before the vouchers, so an empty table shows that the failure undid the
    // earlier steps too.
    EXPECT_EQ(branch_->value("SELECT COUNT(*) FROM GLSEG1").toInt(), 0);
}

TEST_P(TransferRoundTrip, AnOwnDatabaseIdOfZeroRefusesTheImport)
{
    exportAll();
    // The import tells own rows from foreign ones by this id. The refusal has to come before
    // anything is written.
    branch_->run("UPDATE GLSetup SET DbID = 0");
    EXPECT_THROW(importAll(true), core::Error);
    EXPECT_EQ(branch_->value("SELECT COUNT(*) FROM GLSEG1").toInt(), 0);
}

TEST_P(TransferRoundTrip, WithNoGroupTheFileCarriesTheSetUpTablesOnly)
{
    // The result is the number of rows exported. Location 1 is not among them, though its SysDate
    // is in range: it belongs to a group.
    EXPECT_EQ(shell::transfer::exportTransferFile(*head_->connection, exportRequest(false)), 2);  // book JV, segment 01
    const ImportSummary summary = importAll(false);
    // Book JV exists at the branch and is replaced; segment 01 is new there.
    EXPECT_EQ(summary.updated, 1);
    EXPECT_EQ(summary.inserted, 1);
}

// The transfer file unpacked, changed by `change` and packed again.
void repack(const QString& zip, const std::function<void(db::Connection&)>& change)
{
    QTemporaryDir folder;
    const QStringList files = platform::unpackFiles(zip, folder.path(), kTransferPassword);
    {
        // The inner block closes the connection before the file is packed, so the archive gets the
        // finished database and no open handle is left on it.
        db::Connection transfer(db::ConnectionString::sqlite(files.front()));
        change(transfer);
    }
    // Packed with the same password, so the import gets past the zip and meets the change itself.
    platform::packFiles(zip, files, kTransferPassword);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A zip whose one entry has the name given.
void zipWithEntry(const QString& zip, const char* name)
{
    int error = 0;
    // ZIP_TRUNCATE drops the entries of the export already at this path, leaving the new one
    // alone.
    zip_t* archive = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    // libzip reads the buffer at zip_close, not when the entry is added, so the data has to live
    // until then. The last argument of zip_source_buffer is 0, so libzip does not free it.
    static const char data[] = "x";
    zip_file_add(archive, name, zip_source_buffer(archive, data, 1, 0), 0);
    ASSERT_EQ(zip_close(archive), 0);
}

// One way to spoil a sound transfer file, with a part of the message expected for it. password
// comes last and has a default, so just the case of the wrong password has to give one.
struct BrokenFile {
    const char* name;
    std::function<void(const QString& zip)> spoil;
    const char* expected;  // part of the message
    QString password = kTransferPassword;
};

TEST_P(TransferRoundTrip, ABrokenTransferFileIsRefusedNamingFileAndPlaceAndImportsNothing)
{
    // Makes a spoil function from one SQL statement. The pointer is captured by value, as the
    // function is called long after this lambda returned; it points to a string literal, which
    // lasts for the whole run.
    const auto sql = [](const char* statement) {
        return [statement](const QString& zip) { repack(zip, [&](db::Connection& c) { db::execute(c, statement); }); };
    };
    const std::vector<BrokenFile> cases = {
        {"not a zip", [](const QString& zip) { writeFile(zip, "PK not really"); }, "cannot be read: Not a zip archive"},
        {"wrong password", [](const QString&) {}, "Wrong password", QStringLiteral("other")},
        {"not a database",
         [](const QString& zip) {
             QTemporaryDir folder;
             const QString entry = QDir(folder.path()).filePath("Transfer.db");
             // A sound zip with the right entry name and password, whose content lacks the header
             // of a SQLite file; the refusal has to come from opening the database.
             writeFile(entry, QByteArray(4096, 'z'));
             platform::packFiles(zip, {entry}, kTransferPassword);
         },
         "cannot be read: "},
        {"missing table", sql("DROP TABLE ICLOC"), "it lacks the table ICLOC."},
        {"missing column", sql("ALTER TABLE GLBOOKS DROP COLUMN BookName"), "it lacks the column GLBOOKS.BookName."},
        {"wrong type",
         [&](const QString& zip) {
             repack(zip, [](db::Connection& c) {
                 // Dropped and added again under the same name, so the check for a missing column
                 // passes and the one for its type has to catch it.
                 db::execute(c, "ALTER TABLE GLBOOKS DROP COLUMN BookName");
                 db::execute(c, "ALTER TABLE GLBOOKS ADD COLUMN BookName INTEGER");
             });
         },
         "its column GLBOOKS.BookName is not of the template's type."},
        {"a value of another kind", sql("UPDATE GLTRH SET DocNo = 'twelve'"), "GLTRH, document 1:"},
        {"an entry outside its folder", [](const QString& zip) { zipWithEntry(zip, "../x.txt"); },
         "the entry \"../x.txt\" is not a bare file name"},
        {"another entry", [](const QString& zip) { zipWithEntry(zip, "x.txt"); }, "does not hold the one entry Transfer.db"},
    };
    for (const BrokenFile& broken : cases) {
        SCOPED_TRACE(broken.name);
        // Exported anew for each case, which undoes the damage done by the one before.
        exportAll();
        broken.spoil(file_);
        // Built here and not by importAll, because the password differs by case.
        ImportRequest request;
        request.source = file_;
        request.password = broken.password;
        try {
            shell::transfer::importTransferFile(*branch_->connection, request);
            ADD_FAILURE() << "the file was taken";
        } catch (const core::Error& error) {
            EXPECT_TRUE(error.description().contains(file_)) << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(broken.expected)) << error.description().toStdString();
        }
        // Checked after every case, so a case that lets rows in is named by its own trace.
        EXPECT_EQ(branch_->value("SELECT COUNT(*) FROM GLSEG1").toInt(), 0);
    }
}

// Damaged transfer sets (support/fuzz_cases.h), the archive's bytes or the
// database inside it: each is imported or refused with a message, and a
// refused one imports nothing.
TEST_P(TransferRoundTrip, ADamagedSetIsImportedOrRefusedImportingNothing)
{
    const testsupport::FuzzRun run = testsupport::FuzzRun::fromEnvironment(150);
    exportAll();
    // The sound bytes are kept in memory, because each case overwrites the files on disk; damage
    // then starts from the original and does not add up.
    const QByteArray archive = testsupport::fileBytes(file_);
    QTemporaryDir unpacked;
    const QByteArray database = testsupport::fileBytes(platform::unpackFiles(file_, unpacked.path(), kTransferPassword).front());
    const QString entry = QDir(unpacked.path()).filePath("Transfer.db");
    // Rows of three tables together, a segment, sales and vouchers, so that a partial import
    // changes the sum.
    const auto imported = [&] {
        return branch_->value("SELECT (SELECT COUNT(*) FROM GLSEG1) + (SELECT COUNT(*) FROM PSSALEH) + (SELECT COUNT(*) FROM GLTRH)").toLongLong();
    };
    for (int number = run.first; number < run.last; ++number) {
        // The damage depends on seed and case number, so a failure that prints both can be
        // repeated.
        SCOPED_TRACE(testing::Message() << "seed " << run.seed << " case " << number);
        if (number % 2 == 0) {
            writeFile(file_, testsupport::mutatedBytes(archive, run.seed, number));
        } else {
            writeFile(entry, testsupport::mutatedBytes(database, run.seed, number));
            // Odd cases damage the database and pack it properly again, so the damage reaches the
            // import; in even cases it is in the archive itself.
            platform::packFiles(file_, {entry}, kTransferPassword);
        }
        // Read again for each case, since an earlier case that was accepted may have added rows.
        const qint64 before = imported();
        try {
            importAll(true);
        } catch (const core::Error& error) {
            // An accepted set passes without further checks. An exception of another type than
            // core::Error is not caught here and fails the test.
            EXPECT_FALSE(error.description().isEmpty());
            EXPECT_EQ(imported(), before) << error.description().toStdString();
        }
    }
}

// Each back end exports to itself and to the other, since values of one have to be stored by the
// other when the two sites differ.
INSTANTIATE_TEST_SUITE_P(Backends, TransferRoundTrip,
                         testing::Values(BackendPair{db::Backend::SQLite, db::Backend::SQLite},
                                         BackendPair{db::Backend::PostgreSQL, db::Backend::PostgreSQL},
                                         BackendPair{db::Backend::SQLite, db::Backend::PostgreSQL},
                                         BackendPair{db::Backend::PostgreSQL, db::Backend::SQLite}),
                         pairName);

}  // namespace

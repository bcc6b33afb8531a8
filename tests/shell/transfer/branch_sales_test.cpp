/*
 * Follows a branch's sales from a zip of text files to a sale document. The import unpacks the zip
 * into a work folder, stages the lines in the tables named after the files, and sums them by item
 * into one PSSALEH header with PSSALED lines. The first tests check the arithmetic and file rules
 * without a database. The rest run the import on each back end and check what is written, or that
 * a refusal leaves no document. An imported day is refused a second time, so tests that import it
 * again delete the document first.
 */
#include "support/backend_fixture.h"
#include "support/builders/company_options.h"
#include "support/builders/item.h"
#include "support/builders/location.h"
#include "support/fuzz_cases.h"

#include "core/error.h"
#include "platform/db/query.h"
#include "platform/settings/registry_value.h"
#include "platform/zip/zip_archive.h"
#include "shell/transfer/branchsales/branch_file.h"
#include "shell/transfer/branchsales/branch_import.h"
#include "shell/transfer/branchsales/branch_sale.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <thread>
#include <utility>

namespace {

using core::Decimal;

// The lines in the tests follow this order; a column moved here must be moved in each of them.
const QByteArray kSalesHeader = "billno,branchid,docdate,itemid,unit,qty,amount,disc,taxper\r\n";

// Names the staging tables, separated by commas, in the machine's settings. With an empty list the
// tests still see MSale staged, but no other table.
void setStagingTables(const QString& tables)
{
    platform::RegistryValue setting;
    setting.setRoot(platform::RegistryValue::LocalMachine);
    setting.setKeyPath("SOFTWARE\\Kestrix\\BranchExchange");
    setting.setValueName("StagingTables");
    setting.setValue(tables);
    setting.save();
}

class BranchSalesTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // The rows below need the database, which a skipped or failed base SetUp does not leave.
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::CompanyOptions().dbId(4).insert(connection());
        // Both locations exist, so a line of 13 in a file of 12 is refused for the mismatch and
        // not as an unknown location.
        testsupport::addLocation(connection(), 12, "North branch");
        testsupport::addLocation(connection(), 13, "South branch");
        for (const char* item : {"01-001", "01-002"})
            testsupport::Item(item).insert(connection());
        zip_ = QDir(folder_.path()).filePath("branch.zip");
        work_ = QDir(folder_.path()).filePath("SalesData");
    }
    void TearDown() override
    {
        // The list is a setting and not part of the test's database, so it is emptied here lest
        // one test's tables reach the next.
        setStagingTables({});
        CompanyDatabaseTest::TearDown();
    }

    // A zip of the files given, by name.
    void makeZip(const std::vector<std::pair<QString, QByteArray>>& files)
    {
        // Lives only until the zip is packed and is then removed with its files.
        QTemporaryDir source;
        QStringList paths;
        for (const auto& [name, bytes] : files) {
            QFile file(QDir(source.path()).filePath(name));
            // On failure this leaves only makeZip; the calling test goes on.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The file is closed at the end of each round, which writes out its bytes before
            // packFiles reads them.
            file.write(bytes);
            paths << file.fileName();
        }
        platform::packFiles(zip_, paths);
    }

    std::int64_t importZip() { return shell::transfer::importBranchZip(connection(), zip_, work_); }
    // The day's document deleted, so that the day may come in again.
    void deleteImportedSales()
    {
        // The staged rows in MSale stay; only the document decides whether a day counts as
        // imported.
        run("DELETE FROM PSSALED");
        run("DELETE FROM PSSALEH");
    }
    int count(const char* table) { return value(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

    QTemporaryDir folder_;
    QString zip_;
    QString work_;
};

TEST(BranchSaleLine, TakesRateTaxAndTotalFromTheStagedLine)
{
    struct Case {
        const char* name;
        shell::transfer::StagedLine staged;
        Decimal rate, amount, tax, total;
    };
    // Staged figures are quantity, amount, discount and tax percentage. The sale: 100 / 4 = 25,
    // tax 15% of 100 = 15, total 100 + 15 - 10 = 105. With no quantity, rate and amount become 0,
    // but the tax still comes from the staged 50: 5, and the total is 0 + 5 - 1 = 4. A return
    // keeps a positive rate, -50 / -2 = 25, while its amount, tax and total are negative.
    const std::vector<Case> cases = {
        {"sale", {4, 100, 10, 15}, 25, 100, 15, 105},
        {"no quantity", {0, 50, 1, 10}, 0, 0, 5, 4},
        {"return", {-2, -50, 0, 10}, 25, -50, -5, -55},
        {"rate kept at four places", {3, 10, 0, 0}, *Decimal::parse("3.3333"), 10, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = shell::transfer::branchSaleLine(c.staged);
        EXPECT_EQ(line.rate, c.rate);
        EXPECT_EQ(line.amount, c.amount);
        EXPECT_EQ(line.taxAmount, c.tax);
        EXPECT_EQ(line.total, c.total);
    }
}

TEST(BranchFile, NamesItsTableAndKeepsFiftyOneFields)
{
    // The table's name is what remains without the leading "fb" and the extension.
    EXPECT_EQ(shell::transfer::stagingTableOf("fbMSale.txt"), "MSale");
    EXPECT_EQ(shell::transfer::stagingTableOf("fbSlips.txt"), "Slips");
    QStringList sixty;
    for (int i = 1; i <= 60; ++i)
        sixty << QString::number(i);
    const QStringList kept = shell::transfer::branchFields(sixty.join(','));
    EXPECT_EQ(kept.size(), 51);
    // The last one kept is "51", so it is the fields at the end that are dropped.
    EXPECT_EQ(kept.back(), "51");
    // An empty field keeps its place, or the ones after it would move to the wrong columns.
    EXPECT_EQ(shell::transfer::branchFields("a,,c"), QStringList({"a", "", "c"}));
}

TEST_P(BranchSalesTest, ABranchDayBecomesOneSaleDocumentWithItsItemLines)
{
    // Document 7 is there to be counted from, though it is of another type. Its date, 1 March,
    // keeps it from standing for the imported day.
    run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID) VALUES (12, 7, ?, 'CASH')", {QDate(2024, 3, 1)});
    // Two bills hold item 01-001, which must become one line: quantity 1 + 3 = 4, amount 25 + 75 =
    // 100, discount 2.5 + 7.5 = 10. The third line is a return with an empty discount, which
    // counts as 0.
    makeZip({{"fbMSale.txt", kSalesHeader + "B1,12,05/03/2024,01-001,Kg,1,25,2.5,15\r\n"
                                            "B2,12,05/03/2024,01-001,Kg,3,75,7.5,15\r\n"
                                            "B2,12,05/03/2024,01-002,Pc,-1,-20,,0\r\n"}});
    const auto choice = shell::transfer::chooseBranchZip(connection(), zip_, work_);
    EXPECT_EQ(choice.day.location, "12");
    EXPECT_EQ(choice.day.firstDate, "05/03/2024");
    EXPECT_EQ(choice.day.lastDate, "05/03/2024");
    EXPECT_FALSE(choice.alreadyImported);

    // Numbered after the location's highest document of any type.
    EXPECT_EQ(importZip(), 8);
    db::Query header(connection(), "SELECT * FROM PSSALEH WHERE LocID = 12 AND DocNo = 8");
    header.exec();
    ASSERT_TRUE(header.next());
    // The file's dates are day first: 05/03/2024 is 5 March.
    EXPECT_EQ(header.date("DocDate"), QDate(2024, 3, 5));
    EXPECT_EQ(header.text("TypeID"), "POS");
    EXPECT_EQ(header.text("Narration"), "POS Sales Data");
    EXPECT_EQ(header.integer("DbID"), 4);
    // The header sums both items, the return included: quantity 4 - 1 = 3, amount 100 - 20 = 80,
    // total 80 + 15 - 10 = 85.
    EXPECT_EQ(header.decimal("TotalQty"), Decimal(3));
    EXPECT_EQ(header.decimal("Amount"), Decimal(80));
    EXPECT_EQ(header.decimal("tax"), Decimal(15));
    EXPECT_EQ(header.decimal("Disc"), Decimal(10));
    EXPECT_EQ(header.decimal("totamt"), Decimal(85));
    header.readToEnd();
    // Ordered by item, so that 01-001 is read first and the return of 01-002 second.
    db::Query lines(connection(), "SELECT * FROM PSSALED WHERE LocID = 12 AND DocNo = 8 ORDER BY ItemID");
    lines.exec();
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.text("Unit"), "Kg");
    EXPECT_EQ(lines.decimal("Qty"), Decimal(4));
    EXPECT_EQ(lines.decimal("Rate"), Decimal(25));
    EXPECT_EQ(lines.decimal("TaxAmt"), Decimal(15));
    EXPECT_EQ(lines.decimal("TotAmount"), Decimal(105));
    ASSERT_TRUE(lines.next());
    // -20 / -1 = 20: the rate is positive and the sign stays in the amount.
    EXPECT_EQ(lines.decimal("Rate"), Decimal(20));
    EXPECT_EQ(lines.decimal("Amount"), Decimal(-20));
    EXPECT_FALSE(lines.next());

    // The same zip again: the day counts as imported, whether the window
    // asked first or not, and nothing of it is staged or written twice.
    EXPECT_TRUE(shell::transfer::chooseBranchZip(connection(), zip_, work_).alreadyImported);
    try {
        importZip();
        ADD_FAILURE() << "the day was imported twice";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "Data already imported.");
    }
    // Still the three lines of the first import. The two headers are document 7 and the imported
    // 8.
    EXPECT_EQ(count("MSale"), 3);
    EXPECT_EQ(count("PSSALEH"), 2);
    EXPECT_EQ(value("SELECT SUM(Qty) FROM PSSALED").toDouble(), 3);
}

TEST_P(BranchSalesTest, TwoImportsOfOneDayOnTwoConnectionsWriteOneDocument)
{
    makeZip({{"fbMSale.txt", kSalesHeader + "B1,12,05/03/2024,01-001,Kg,2,50,0,0\r\n"}});
    // The second workstation's import waits for the first one's lock
    // when it starts while the first runs, and then finds the day imported.
    constexpr int kStations = 2;
    // Holds each thread until both have opened their connection, so that the two imports start as
    // close together as possible.
    std::latch start(kStations);
    // Each thread writes only its own element, and the list is read after both are joined, so no
    // lock is needed.
    std::vector<QString> outcomes(kStations);
    std::vector<std::thread> stations;
    // The station number is captured by value because the loop goes on changing it; the rest is
    // captured by reference, which holds because the threads are joined before the test ends.
    for (int station = 0; station < kStations; ++station)
        stations.emplace_back([&, station] {
            try {
                db::Connection own(connectionString());
                own.open();
                // Each station unpacks into a folder of its own; only the zip and the database are
                // shared.
                const QString work = QDir(folder_.path()).filePath(QString("Station%1").arg(station));
                start.arrive_and_wait();
                shell::transfer::importBranchZip(own, zip_, work);
                outcomes[station] = "saved";
            } catch (const core::Error& error) {
                outcomes[station] = error.description();
            }
        });
    for (auto& station : stations)
        station.join();
    // Either station may win, so the outcomes are sorted before comparing; the capital D sorts
    // before the small s.
    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ(outcomes, (std::vector<QString>{"Data already imported.", "saved"}));
    EXPECT_EQ(count("PSSALEH"), 1);
    // The sum is 2 and not 4: the refused import added no quantity to the document either.
    EXPECT_EQ(value("SELECT SUM(Qty) FROM PSSALED").toDouble(), 2);
}

TEST_P(BranchSalesTest, ASetOrADayThatIsNotOneBranchDayIsRefusedWithNothingWritten)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QByteArray>> files;
        const char* expected;
    };
    const QByteArray line = "B1,12,05/03/2024,01-001,Kg,2,50,0,0\r\n";
    // The first case needs a file system that tells upper from lower case, since makeZip writes
    // both files into one folder. In the last, the rate is 200000000000 / 1, which its column
    // cannot hold.
    const std::vector<Case> cases = {
        {"the sales file twice in another case",
         {{"fbMSale.txt", kSalesHeader + line}, {"FBMSALE.TXT", kSalesHeader + line}},
         "holds fbMSale.txt and FBMSALE.TXT: names that differ only by case are one file."},
        {"a line of another day inside",
         {{"fbMSale.txt", kSalesHeader + line + "B2,12,06/03/2024,01-001,Kg,5,125,0,0\r\n" + line}},
         "The file fbMSale.txt, line 3: the sale date \"06/03/2024\" is not the file's day 05/03/2024."},
        {"a line of another branch inside",
         {{"fbMSale.txt", kSalesHeader + line + "B2,13,05/03/2024,01-001,Kg,5,125,0,0\r\n" + line}},
         "The file fbMSale.txt, line 3: the location \"13\" is not the file's location 12."},
        {"a location head office does not have",
         {{"fbMSale.txt", kSalesHeader + "B1,77,05/03/2024,01-001,Kg,2,50,0,0\r\n"}}, "Location 77 not found."},
        {"an item head office does not have",
         {{"fbMSale.txt", kSalesHeader + line + "B2,12,05/03/2024,ZZ-ZZ-ZZ-ZZZZ,Kg,1,10,0,0\r\n"}},
         "Item ZZ-ZZ-ZZ-ZZZZ not found."},
        {"a figure beyond the columns",
         {{"fbMSale.txt", kSalesHeader + "B1,12,05/03/2024,01-001,Kg,1,200000000000,0,0\r\n"}},
         "Rate is out of range."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeZip(c.files);
        try {
            importZip();
            ADD_FAILURE() << "the zip was taken";
        } catch (const core::Error& error) {
            // Only a part is compared, as the message may name more around it.
            EXPECT_TRUE(error.description().contains(c.expected)) << error.description().toStdString();
        }
        EXPECT_EQ(count("PSSALEH"), 0);
        EXPECT_EQ(count("PSSALED"), 0);
    }
    // Choosing the zip must refuse the doubled file as well, before any import is tried.
    makeZip({{"fbMSale.txt", kSalesHeader + line}, {"FBMSALE.TXT", kSalesHeader + line}});
    EXPECT_THROW(shell::transfer::chooseBranchZip(connection(), zip_, work_), core::Error);
}

TEST_P(BranchSalesTest, ColumnsPastTheFiftyFirstAreIgnoredAndAnEmptyNameEndsTheColumns)
{
    QStringList columns;
    QStringList names;
    QStringList values;
    for (int i = 1; i <= 60; ++i) {
        // The table gets 51 columns while the file names 60. A name without a column is refused
        // elsewhere, so this import passes only if the last nine are dropped.
        if (i <= 51)
            columns << QString("c%1 TEXT").arg(i);
        names << QString("c%1").arg(i);
        values << QString::number(i);
    }
    run(QString("CREATE TABLE Wide (%1)").arg(columns.join(", ")));
    // Wide has to be listed to be staged at all.
    setStagingTables("MSale,Wide");
    const QByteArray sales = kSalesHeader + "B1,12,05/03/2024,01-001,Kg,1,10,0,0\r\n";
    makeZip({{"fbMSale.txt", sales},
             {"fbWide.txt", (names.join(',') + "\r\n" + values.join(',') + "\r\n").toLatin1()}});
    importZip();
    EXPECT_EQ(value("SELECT c51 FROM Wide").toString(), "51");

    // The second zip holds the same day, which would be refused while its document stands.
    deleteImportedSales();
    // The empty third name ends the columns, so c4 stays null although the table has such a column
    // and the line a value for it.
    makeZip({{"fbMSale.txt", sales}, {"fbWide.txt", "c1,c2,,c4\r\na,b,c,d\r\n"}});
    importZip();
    EXPECT_EQ(value("SELECT COUNT(*) FROM Wide WHERE c2 = 'b' AND c4 IS NULL").toInt(), 1);
}

TEST_P(BranchSalesTest, TwoDatesAreStagedButWriteNoDocument)
{
    // The first and last lines differ in date, so the file has no single day. This is refused only
    // after staging, and the two rows stay in MSale; a stray date between lines of one day is
    // reported by its line instead.
    makeZip({{"fbMSale.txt", kSalesHeader + "B1,12,05/03/2024,01-001,Kg,1,25,0,0\r\nB2,12,06/03/2024,01-001,Kg,1,25,0,0\r\n"}});
    try {
        importZip();
        ADD_FAILURE() << "a document was written";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "Only single date data import is allowed.");
    }
    EXPECT_EQ(count("MSale"), 2);
    EXPECT_EQ(count("PSSALEH"), 0);
}

TEST_P(BranchSalesTest, OnlyListedTablesAreStaged)
{
    run("CREATE TABLE Slips (billno TEXT, note TEXT)");
    const std::vector<std::pair<QString, QByteArray>> files = {
        {"fbMSale.txt", kSalesHeader + "B1,12,05/03/2024,01-001,Kg,1,25,0,0\r\n"},
        {"fbSlips.txt", "billno,note\r\nB1,paid\r\n"}};
    makeZip(files);
    importZip();
    // The file of a table not listed is passed over without an error.
    EXPECT_EQ(count("Slips"), 0);
    setStagingTables("MSale,Slips");
    // Clears the way for the same zip to be imported again, now with Slips in the list.
    deleteImportedSales();
    importZip();
    EXPECT_EQ(count("Slips"), 1);
}

TEST_P(BranchSalesTest, ABrokenBranchZipIsRefusedNamingFileAndPlaceAndStagesNothing)
{
    struct Broken {
        const char* name;
        // Called in the loop, not while the list is built: each case overwrites the one zip, so it
        // must be made just before its import.
        std::function<void()> make;
        const char* expected;
    };
    // Stands before the bad line in several cases, so that the empty MSale afterwards shows that
    // an accepted line does not stay either.
    const QByteArray good = "B1,12,05/03/2024,01-001,Kg,1,25,0,0\r\n";
    const std::vector<Broken> cases = {
        {"an entry outside its folder",
         [&] {
             int error = 0;
             // Built with libzip directly, because makeZip can only pack files under their bare
             // names.
             zip_t* archive = zip_open(QFile::encodeName(zip_).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
             // libzip does not copy the buffer and reads it in zip_close, so the data must live
             // until then; the last argument 0 leaves freeing it to the caller.
             static const char data[] = "x";
             zip_file_add(archive, "../x.txt", zip_source_buffer(archive, data, 1, 0), 0);
             zip_close(archive);
         },
         "the entry \"../x.txt\" is not a bare file name"},
        {"a broken zip", [&] {
             QFile file(zip_);
             file.open(QIODevice::WriteOnly | QIODevice::Truncate);
             file.write("PK\x03\x04 broken");
         }, "cannot be read"},
        {"an empty file", [&] { makeZip({{"fbMSale.txt", ""}}); }, "No data found for import"},
        {"a header alone", [&] { makeZip({{"fbMSale.txt", kSalesHeader}}); }, "No data found for import"},
        {"a bad sale date", [&] { makeZip({{"fbMSale.txt", kSalesHeader + good + "B2,12,2024-03-05,01-001,Kg,1,25,0,0\r\n"}}); },
         "The file fbMSale.txt, line 3: the sale date \"2024-03-05\" is no date"},
        {"a bad date inside",
         [&] {
             // The bad date lies between two good lines, so the file's first and last dates are in
             // order and only reading the lines finds it.
             makeZip({{"fbMSale.txt", kSalesHeader + good + "B2,12,31/02/2024,01-001,Kg,1,25,0,0\r\n" + good}});
         },
         "The file fbMSale.txt, line 3: \"31/02/2024\" is no date"},
        {"a bad number", [&] { makeZip({{"fbMSale.txt", kSalesHeader + good + "B2,12,05/03/2024,01-001,Kg,1,2x5,0,0\r\n"}}); },
         "The file fbMSale.txt, line 3: \"2x5\" is no number"},
        {"an unknown column", [&] { makeZip({{"fbMSale.txt", "billno,branchid,docdate,colour\r\n" + good}}); },
         "The file fbMSale.txt, line 1: \"colour\" is not a column of MSale."},
        {"a refused row", [&] { makeZip({{"fbMSale.txt", kSalesHeader + good + "B2,12,05/03/2024,,Kg,1,25,0,0\r\n"}}); },
         "The file fbMSale.txt, line 3:"},
        {"a location that is no number", [&] { makeZip({{"fbMSale.txt", kSalesHeader + "B1,twelve,05/03/2024,01-001,Kg,1,25,0,0\r\n"}}); },
         "the location \"twelve\" is no number"},
    };
    for (const Broken& broken : cases) {
        SCOPED_TRACE(broken.name);
        broken.make();
        try {
            importZip();
            ADD_FAILURE() << "the zip was taken";
        } catch (const core::Error& error) {
            EXPECT_TRUE(error.description().contains(broken.expected)) << error.description().toStdString();
        }
        // Checked after each case, so a row left by one would show before the next begins.
        EXPECT_EQ(count("MSale"), 0);
        EXPECT_EQ(count("PSSALEH"), 0);
    }
}

TEST_P(BranchSalesTest, AnUnreadableDateIsAnErrorNotAnImportedDay)
{
    // 31 February has the form of a date but is no day. Choosing must throw, not answer that the
    // day was or was not imported.
    makeZip({{"fbMSale.txt", kSalesHeader + "B1,12,31/02/2024,01-001,Kg,1,25,0,0\r\n"}});
    EXPECT_THROW(shell::transfer::chooseBranchZip(connection(), zip_, work_), core::Error);
}

// Damaged till zips (support/fuzz_cases.h), the archive's bytes or the
// sales file's: each is imported or refused with a message, and a refused
// one adds no sale.
TEST_P(BranchSalesTest, ADamagedZipIsImportedOrRefusedWritingNoSale)
{
    // Runs 1000 cases unless the environment says otherwise; `last` is not included in the range.
    const testsupport::FuzzRun run = testsupport::FuzzRun::fromEnvironment(1000);
    const QByteArray sales = kSalesHeader + "B1,12,05/03/2024,01-001,Kg,1,25,2.5,15\r\n"
                                            "B2,12,05/03/2024,01-001,Kg,3,75,7.5,15\r\n"
                                            "B2,12,05/03/2024,01-002,Pc,-1,-20,,0\r\n";
    makeZip({{"fbMSale.txt", sales}});
    QFile zip(zip_);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    // The undamaged bytes are kept, so each case damages the original and not the result of the
    // case before.
    const QByteArray archive = zip.readAll();
    zip.close();
    for (int number = run.first; number < run.last; ++number) {
        // The seed and the case number are what mutatedBytes works from, so a failure can be
        // repeated with them.
        SCOPED_TRACE(testing::Message() << "seed " << run.seed << " case " << number);
        // Even cases damage the archive itself; odd ones put damaged sales text into a well-formed
        // zip, which gets past the unpacking and tries the reading of lines.
        if (number % 2 == 0) {
            // Truncated, so that a shorter result leaves no end of the previous zip behind.
            ASSERT_TRUE(zip.open(QIODevice::WriteOnly | QIODevice::Truncate));
            zip.write(testsupport::mutatedBytes(archive, run.seed, number));
            zip.close();
        } else {
            makeZip({{"fbMSale.txt", testsupport::mutatedBytes(sales, run.seed, number)}});
        }
        // Counted anew for each case, because an earlier one may have been imported and its
        // document stays.
        const int before = count("PSSALEH") + count("PSSALED");
        try {
            importZip();
        } catch (const core::Error& error) {
            EXPECT_FALSE(error.description().isEmpty());
            EXPECT_EQ(count("PSSALEH") + count("PSSALED"), before) << error.description().toStdString();
        }
    }
}

// TEST_P bodies run only for the parameters their suite is instantiated with, which this line
// provides; the plain TEST cases above do not depend on it.
KESTRIX_BOTH_BACKENDS(BranchSalesTest);

}  // namespace

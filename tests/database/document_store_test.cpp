/*
 * Checks how header-and-lines documents are saved, edited and deleted, against a real database on
 * both back ends. The fixture builds one header table and one lines table, and the tests act
 * through saveDocument and deleteDocument, then read the tables back with plain SQL. A key with
 * number zero asks for a new document, while any other number edits the one that has it. The
 * failure tests compare the tables with their earlier state, and the last test has two connections
 * save the same document at once.
 */
#include "support/backend_fixture.h"
#include "support/builders/company_options.h"

#include "core/date_formats.h"
#include "database/document_store.h"
#include "database/schema_runner.h"
#include "platform/db/query.h"

#include <QDate>

#include <gtest/gtest.h>

#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using database::DocumentContent;
using database::DocumentKey;
using database::DocumentTables;

// A document pair shaped as every document is, in a company database (for
// GLSetup's database id and the voucher tables).
class DocumentStoreTest : public testsupport::CompanyDatabaseTest {
protected:
    // The base SetUp may skip or fail fatally, and either one returns only from that function.
    // Without the check below, the schema would be run on a database that may not be ready.
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Two constraints matter to the tests: the unique index refuses a second header with the
        // same number at one location, and NOT NULL on DocD.ItemID is what makes a save fail on
        // purpose. DetID grows with each insert, so it records the order of the lines.
        database::runSchemaText(connection(),
                                "CREATE TABLE DocH (LocID INTEGER NOT NULL, DocNo INTEGER NOT NULL, Narration @TEXT@,"
                                " AuditUser @TEXT@, AuditTime TIMESTAMP, Posted INTEGER NOT NULL DEFAULT 0,"
                                " SysDate @TEXT@(8), DbID INTEGER, LinkDetID INTEGER);\n"
                                "CREATE UNIQUE INDEX DocHNumber ON DocH (LocID, DocNo);\n"
                                "CREATE TABLE DocD (DetID @IDENTITY@, LocID INTEGER NOT NULL, DocNo INTEGER NOT NULL,"
                                " ItemID @TEXT@ NOT NULL, Qty NUMERIC(19,4));\n",
                                "docs.sql");
        // The stamp tests expect this 7 in the DbID column of each header they read.
        testsupport::CompanyOptions::blank().dbId(7).insert(connection());
    }

    // The key builder below leaves the number at zero unless told otherwise, so at(1) means a new
    // document at location 1 and at(1, 5) means the existing number 5 there.
    static DocumentTables tables() { return {"DocH", "DocD"}; }
    static DocumentKey at(int locId, std::int64_t number = 0) { return {{{"LocID", locId}}, number}; }

    // The lines come from a callback that is handed the document number and ignores it here. It
    // captures the items by copy because it runs after this function has returned.
    static DocumentContent content(const QString& narration, std::vector<QString> items, const QString& user = "ALI")
    {
        return {{{"Narration", narration}},
                [items](std::int64_t) {
                    std::vector<db::Fields> lines;
                    for (const QString& item : items)
                        lines.push_back({{"ItemID", item}, {"Qty", 1}});
                    return lines;
                },
                user};
    }

    // Unwraps the result, so it suits only saves that must succeed. An edit that finds no document
    // gives an empty result and would throw here, which is why that test calls saveDocument
    // itself.
    std::int64_t save(db::Connection& on, const DocumentKey& key, const DocumentContent& what)
    {
        return database::saveDocument(on, tables(), key, what).value();
    }

    // Ordering by DetID returns the lines as they were inserted, so comparing with a list checks
    // their order as well as their content.
    QStringList items(int locId, std::int64_t number)
    {
        db::Query query(connection(), "SELECT ItemID FROM DocD WHERE LocID = ? AND DocNo = ? ORDER BY DetID");
        query.exec({locId, static_cast<long long>(number)});
        QStringList found;
        while (query.next())
            found << query.text("ItemID");
        return found;
    }

    // Adds a posted voucher whose two lines, 5 and -5, balance to zero. DetailID is taken as the
    // highest so far plus one, with COALESCE covering an empty table: there the first voucher gets
    // 1 and 2, the next 3 and 4.
    void addVoucher(int detId)
    {
        run("INSERT INTO GLTRH (DetID, BookID, DocNo, DocMonth, DocDate, Posted) VALUES (?, 'RC', ?, 1, ?, 1)",
            {detId, detId, QDate(2026, 1, 5)});
        run("INSERT INTO GLTRD (DetailID, DetID, AccountID, Amount)"
            " VALUES ((SELECT COALESCE(MAX(DetailID), 0) + 1 FROM GLTRD), ?, '01-001-0001', 5)",
            {detId});
        run("INSERT INTO GLTRD (DetailID, DetID, AccountID, Amount)"
            " VALUES ((SELECT COALESCE(MAX(DetailID), 0) + 1 FROM GLTRD), ?, '02-001-0001', -5)",
            {detId});
    }
};

TEST_P(DocumentStoreTest, NewDocumentsAreNumberedPerScopeAndStamped)
{
    // The save at location 2 sits between those of location 1 to show that the counts are
    // separate: it starts at 1, and location 1 then goes on to 3 as if nothing had come between.
    const struct {
        int locId;
        std::int64_t number;
    } saves[] = {{1, 1}, {1, 2}, {2, 1}, {1, 3}};
    for (const auto& s : saves)
        EXPECT_EQ(save(connection(), at(s.locId), content("n", {"A"})), s.number);

    db::Query header(connection(), "SELECT * FROM DocH WHERE LocID = 1 AND DocNo = 3");
    header.exec();
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.text("AuditUser"), "ALI");
    EXPECT_EQ(header.text("SysDate"), core::sysDate(QDate::currentDate()));
    EXPECT_EQ(header.integer("DbID"), 7);
    EXPECT_TRUE(header.dateTime("AuditTime").isValid());
    EXPECT_FALSE(header.flag("Posted"));
    // No voucher has been made for a new document, so its link must be NULL and not zero.
    EXPECT_TRUE(header.isNull("LinkDetID"));
    EXPECT_EQ(items(1, 3), QStringList{"A"});
}

TEST_P(DocumentStoreTest, AnEditedSaveReplacesTheLinesResetsPostedAndKeepsTheVoucher)
{
    const std::int64_t number = save(connection(), at(4), content("first", {"A", "B", "C"}));
    // Plain SQL puts the header in the state of a posted document. DocH has no foreign key, so 90
    // needs no voucher row behind it.
    run("UPDATE DocH SET Posted = 1, LinkDetID = 90 WHERE LocID = 4");

    EXPECT_EQ(save(connection(), at(4, number), content("second", {"D", "E"}, "SARA")), number);

    // Three lines became two, so a save that only overwrote lines by position would leave "C"
    // behind.
    EXPECT_EQ(items(4, number), (QStringList{"D", "E"}));
    db::Query header(connection(), "SELECT * FROM DocH WHERE LocID = 4");
    header.exec();
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.text("Narration"), "second");
    EXPECT_EQ(header.text("AuditUser"), "SARA");
    EXPECT_FALSE(header.flag("Posted"));
    EXPECT_EQ(header.integer("LinkDetID"), 90);
    // A second row here would mean that the edit had added a header instead of updating the one it
    // was given.
    EXPECT_FALSE(header.next());
}

TEST_P(DocumentStoreTest, DocumentsNeverPostedAreStoredPosted)
{
    // With posted set in the content, the header holds 1 after the first save and still after the
    // edit, where an ordinary edit would have put it back to 0.
    DocumentContent opening = content("opening", {"A"});
    opening.posted = true;
    const std::int64_t number = save(connection(), at(1), opening);
    EXPECT_EQ(value("SELECT Posted FROM DocH WHERE DocNo = ?", {static_cast<long long>(number)}).toInt(), 1);
    save(connection(), at(1, number), opening);
    EXPECT_EQ(value("SELECT Posted FROM DocH WHERE DocNo = ?", {static_cast<long long>(number)}).toInt(), 1);
}

TEST_P(DocumentStoreTest, HeadersNeverPostedKeepTheDayAndDatabaseStamps)
{
    // OrdH has neither Posted nor LinkDetID, so a save that named either column would fail on it.
    // OrdD has no identity column either.
    database::runSchemaText(connection(),
                            "CREATE TABLE OrdH (LocID INTEGER NOT NULL, DocNo INTEGER NOT NULL, Narration @TEXT@,"
                            " AuditUser @TEXT@, AuditTime TIMESTAMP, SysDate @TEXT@(8), DbID INTEGER);\n"
                            "CREATE UNIQUE INDEX OrdHNumber ON OrdH (LocID, DocNo);\n"
                            "CREATE TABLE OrdD (LocID INTEGER NOT NULL, DocNo INTEGER NOT NULL, ItemID @TEXT@ NOT NULL,"
                            " Qty NUMERIC(19,4));\n",
                            "orders.sql");
    // Spelled out in full because the defaults used by tables() go with a header that has a Posted
    // column.
    const DocumentTables orders{"OrdH", "OrdD", "DocNo", {}, false, true};
    const std::int64_t number = database::saveDocument(connection(), orders, at(2), content("n", {"A"})).value();
    EXPECT_EQ(database::saveDocument(connection(), orders, at(2, number), content("again", {"B"}, "SARA")), number);
    db::Query header(connection(), "SELECT * FROM OrdH WHERE LocID = 2");
    header.exec();
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.text("Narration"), "again");
    EXPECT_EQ(header.text("AuditUser"), "SARA");
    EXPECT_EQ(header.text("SysDate"), core::sysDate(QDate::currentDate()));
    EXPECT_EQ(header.integer("DbID"), 7);
    EXPECT_TRUE(header.dateTime("AuditTime").isValid());
}

TEST_P(DocumentStoreTest, EditingADocumentDeletedMeanwhileWritesNothing)
{
    // The tables are empty, so number 5 belongs to nothing. The save must report this with an
    // empty result, not create document 5, and leave no lines without a header.
    EXPECT_FALSE(database::saveDocument(connection(), tables(), at(1, 5), content("gone", {"A"})));
    EXPECT_EQ(value("SELECT COUNT(*) FROM DocH").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM DocD").toInt(), 0);
}

TEST_P(DocumentStoreTest, AFailingSaveLeavesEverythingAsItWas)
{
    const std::int64_t number = save(connection(), at(1), content("kept", {"A", "B", "C"}));
    DocumentContent failing = content("lost", {});
    // The first line is valid and the second has a NULL ItemID, which the column refuses, so the
    // failure comes while lines are being stored.
    failing.lines = [](std::int64_t) -> std::vector<db::Fields> { return {{{"ItemID", "X"}}, {{"ItemID", db::Value()}}}; };

    // Fails once as an edit and once as a new document. The edit must give back lines A, B and C
    // and the old narration; the new one must leave no header, hence the count of 1 below.
    EXPECT_ANY_THROW(database::saveDocument(connection(), tables(), at(1, number), failing));
    EXPECT_ANY_THROW(database::saveDocument(connection(), tables(), at(1), failing));

    EXPECT_EQ(items(1, number), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(value("SELECT Narration FROM DocH").toString(), "kept");
    EXPECT_EQ(value("SELECT COUNT(*) FROM DocH").toInt(), 1);
}

TEST_P(DocumentStoreTest, DeletingADocumentDeletesItsVoucherWithIt)
{
    const std::int64_t posted = save(connection(), at(1), content("posted", {"A", "B"}));
    const std::int64_t other = save(connection(), at(1), content("other", {"C"}));
    addVoucher(31);
    addVoucher(32);
    // Only voucher 31 is tied to a document. Voucher 32 is there to show that the delete takes
    // nothing beyond the linked one.
    run("UPDATE DocH SET LinkDetID = 31, Posted = 1 WHERE DocNo = ?", {static_cast<long long>(posted)});

    EXPECT_TRUE(database::deleteDocument(connection(), tables(), at(1, posted)));
    // Number 99 was never saved, and deleting it reports false without throwing.
    EXPECT_FALSE(database::deleteDocument(connection(), tables(), at(1, 99)));

    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH WHERE DetID = 31").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD WHERE DetID = 31").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD WHERE DetID = 32").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM DocH").toInt(), 1);
    EXPECT_EQ(items(1, posted), QStringList{});
    EXPECT_EQ(items(1, other), QStringList{"C"});
}

TEST_P(DocumentStoreTest, AFailingDeleteLeavesTheVoucherAndTheDocument)
{
    const std::int64_t number = save(connection(), at(1), content("posted", {"A"}));
    addVoucher(31);
    run("UPDATE DocH SET LinkDetID = 31 WHERE DocNo = ?", {static_cast<long long>(number)});

    // The header table and the voucher are real but the lines table does not exist, so the delete
    // fails partway. Whatever it had removed by then must be back afterwards: both voucher lines,
    // the voucher header and the document's line.
    EXPECT_ANY_THROW(database::deleteDocument(connection(), {"DocH", "NoSuchLines"}, at(1, number)));

    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD WHERE DetID = 31").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH WHERE DetID = 31").toInt(), 1);
    EXPECT_EQ(items(1, number), QStringList{"A"});
}

// Two stations saving one document over and over: each save replaces the
// lines whole, so one station's set of lines is left, never a mixture.
TEST_P(DocumentStoreTest, TwoStationsEditingOneDocumentLeaveOneSetOfLines)
{
    // Saved before the threads start, so both stations edit an existing number and neither is
    // given a new one.
    const std::int64_t number = save(connection(), at(1), content("start", {"S"}));
    constexpr int kStations = 2;
    constexpr int kSaves = 25;
    // Holds each station until both have opened their connections, so that the saves overlap and
    // one station cannot finish while the other is still connecting.
    std::latch start(kStations);
    // Sized up front with one slot per thread, so the threads need no lock. The slots are read
    // only after the joins.
    std::vector<std::string> failures(kStations);
    std::vector<std::thread> stations;
    for (int station = 0; station < kStations; ++station)
        stations.emplace_back([&, station] {
            // An exception that left the thread function would end the whole test program, so its
            // text is kept and checked on the main thread.
            try {
                db::Connection own(connectionString());
                own.open();
                start.arrive_and_wait();
                const QString tag = QString::number(station);
                for (int i = 0; i < kSaves; ++i)
                    save(own, at(1, number), content(tag, {tag + "a", tag + "b", tag + "c"}));
            } catch (const std::exception& error) {
                failures[station] = error.what();
            }
        });
    for (auto& station : stations)
        station.join();
    for (const auto& failure : failures)
        EXPECT_EQ(failure, "");

    // Either station may have saved last, so the narration tells which lines to expect: if it is
    // "1", they must be 1a, 1b and 1c.
    const QString last = value("SELECT Narration FROM DocH").toString();
    EXPECT_EQ(items(1, number), (QStringList{last + "a", last + "b", last + "c"}));
}

KESTRIX_BOTH_BACKENDS(DocumentStoreTest);

}  // namespace

/*
 * Checks how new vouchers get their numbers and ids, on a company database and on one upgraded
 * from an earlier schema. Numbers run per book, configuration, month and year; ids come from
 * counters for headers and lines, each inside a band set by the DbID. A save opens a transaction,
 * takes an id, then a number, and stores the header before it commits. Two threads save at once to
 * prove that neither numbers nor ids are given twice.
 */
#include "support/backend_fixture.h"
#include "support/builders/company_options.h"
#include "support/company_template.h"

#include "core/error.h"
#include "database/gl_new_doc_no.h"
#include "database/schema_runner.h"
#include "database/schema_upgrade.h"
#include "database/voucher_ids.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using database::VoucherId;
using database::VoucherPeriod;

class VoucherNumberingTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setDbId(7);
    }

    // The options row is replaced, not added to, so a test can change the band halfway through and
    // the setup still holds a single row.
    void setDbId(int dbId)
    {
        run("DELETE FROM GLSetup");
        testsupport::CompanyOptions::blank("TEST").dbId(dbId).insert(connection());
    }

    // A header as another writer (an import) stores it: ids and number given.
    void insertHeader(long long detId, const QString& book, int config, int docNo, const QDate& date, int dbId)
    {
        run("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, DbID) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {detId, book, config, docNo, date.month(), date, dbId});
    }

    // One save of a new voucher: a transaction, an id, a number, a header.
    static std::int64_t saveVoucher(db::Connection& connection, const VoucherPeriod& period)
    {
        // The transaction must come first, because takeVoucherIds throws outside one.
        db::Transaction transaction(connection);
        const long long detId = database::takeVoucherIds(connection, VoucherId::Header);
        // The callback stores the header under whatever number it is handed. The id is taken
        // outside it, so it does not depend on how the number is found.
        const std::int64_t number = database::insertVoucherWithNextNumber(connection, period, [&](std::int64_t n) {
            db::execute(connection,
                        "INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, DbID)"
                        " VALUES (?, ?, ?, ?, ?, ?, 7)",
                        {detId, period.bookId, period.configId, static_cast<long long>(n), period.month,
                         QDate(period.year, period.month, 1)});
        });
        transaction.commit();
        return number;
    }

    // Returns the first of count consecutive ids; the commit makes the counter keep them as used.
    std::int64_t takeIds(VoucherId which, int count = 1)
    {
        db::Transaction transaction(connection());
        const std::int64_t first = database::takeVoucherIds(connection(), which, count);
        transaction.commit();
        return first;
    }
};

TEST_P(VoucherNumberingTest, CountsPerBookConfigurationMonthAndYear)
{
    insertHeader(1, "JV", 0, 4, QDate(2026, 3, 2), 7);
    insertHeader(2, "JV", 0, 9, QDate(2025, 3, 2), 7);  // another year
    insertHeader(3, "JV", 2, 12, QDate(2026, 3, 2), 7); // another configuration
    insertHeader(4, "CP", 0, 20, QDate(2026, 3, 2), 7); // another book
    insertHeader(5, "JV", 0, 30, QDate(2026, 4, 2), 7); // another month
    insertHeader(6, "JV", 0, 6, QDate(2026, 3, 9), 3);  // transferred: counts too
    // For JV, configuration 0, March 2026 the headers 4 and 6 count, so the highest is 6 and the
    // next 7. A lower-case "cp" finds the vouchers of CP. A period without vouchers has no highest
    // number at all, which is distinct from 0, and starts at 1.
    const struct {
        VoucherPeriod period;
        std::optional<std::int64_t> highest;
        std::int64_t next;
    } cases[] = {
        {{"JV", 0, 3, 2026}, 6, 7},          {{"JV", 0, 3, 2025}, 9, 10}, {{"JV", 2, 3, 2026}, 12, 13},
        {{"cp", 0, 3, 2026}, 20, 21},        {{"JV", 0, 4, 2026}, 30, 31}, {{"JV", 0, 5, 2026}, std::nullopt, 1},
        {{"JV", 1, 3, 2026}, std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.period.bookId.toStdString() << " " << c.period.configId << " "
                                        << c.period.month << "/" << c.period.year);
        EXPECT_EQ(database::sp_GLNewDocNo(connection(), c.period.bookId, c.period.configId, c.period.month,
                                          c.period.year),
                  c.highest);
        EXPECT_EQ(database::nextVoucherNo(connection(), c.period), c.next);
    }
}

TEST_P(VoucherNumberingTest, AFailedReadThrowsInsteadOfNumberingFromZero)
{
    // Renaming the table makes the read fail. Were that taken for an empty period, numbering would
    // start again at 1 and collide with stored vouchers.
    run("ALTER TABLE GLTRH RENAME TO GLTRHGone");
    EXPECT_THROW(database::nextVoucherNo(connection(), {"JV", 0, 3, 2026}), db::DatabaseError);
}

TEST_P(VoucherNumberingTest, TheSameNumberOfAnotherDatabaseBlocksNothing)
{
    insertHeader(1, "JV", 0, 1, QDate(2026, 3, 2), 3);
    EXPECT_NO_THROW(insertHeader(2, "JV", 0, 1, QDate(2026, 3, 2), 7));
    // The DetID is new and the day differs, so what collides is the number within the same book,
    // configuration, month and DbID.
    EXPECT_THROW(insertHeader(3, "JV", 0, 1, QDate(2026, 3, 20), 7), db::DatabaseError);
    // Number 1 exists under both DbIDs and still counts once toward the highest, so the next is 2.
    EXPECT_EQ(saveVoucher(connection(), {"JV", 0, 3, 2026}), 2);
}

TEST_P(VoucherNumberingTest, TwoWorkstationsGetDistinctNumbersAndIds)
{
    constexpr int kStations = 2;
    constexpr int kVouchers = 200;
    // Holds each thread until both have an open connection, so that the saves really overlap
    // instead of running one after the other.
    std::latch start(kStations);
    std::vector<std::string> failures(kStations);
    std::vector<std::thread> stations;
    for (int station = 0; station < kStations; ++station)
        stations.emplace_back([&, station] {
            try {
                db::Connection connection(connectionString());
                connection.open();
                start.arrive_and_wait();
                for (int i = 0; i < kVouchers; ++i)
                    saveVoucher(connection, {"JV", 0, 3, 2026});
            } catch (const std::exception& error) {
                // An exception leaving a thread would end the whole program, so its text is kept
                // for the main thread. Each thread writes only its own element, which needs no
                // lock.
                failures[station] = error.what();
            }
        });
    // Both threads must have ended before their results are read and before the locals they hold
    // by reference go away.
    for (auto& station : stations)
        station.join();
    for (const auto& failure : failures)
        EXPECT_EQ(failure, "");

    db::Query query(connection(), "SELECT DocNo, DetID FROM GLTRH ORDER BY DocNo");
    query.exec();
    std::set<std::int64_t> numbers;
    std::set<std::int64_t> ids;
    while (query.next()) {
        numbers.insert(query.integer("DocNo"));
        ids.insert(query.integer("DetID"));
    }
    ASSERT_EQ(numbers.size(), std::size_t(kStations * kVouchers));
    // 400 distinct numbers with 400 as the highest leave no gap when counting starts at 1.
    EXPECT_EQ(*numbers.rbegin(), kStations * kVouchers);
    EXPECT_EQ(ids.size(), std::size_t(kStations * kVouchers));
    EXPECT_EQ(*ids.begin(), 7 * database::kVoucherIdBand + 1);
}

TEST_P(VoucherNumberingTest, IdsLieInTheBandOfTheDatabaseAndAreNeverReused)
{
    // A band begins at the DbID times kVoucherIdBand, and its first id is one above that. Headers
    // and lines count separately, so both start at band + 1; taking three lines uses up + 1 to +
    // 3, and the next line gets + 4.
    const std::int64_t band = 7 * database::kVoucherIdBand;
    EXPECT_EQ(takeIds(VoucherId::Header), band + 1);
    EXPECT_EQ(takeIds(VoucherId::Line, 3), band + 1);
    EXPECT_EQ(takeIds(VoucherId::Line), band + 4);
    insertHeader(band + 2, "JV", 0, 1, QDate(2026, 3, 2), 7);
    run("DELETE FROM GLTRH");
    EXPECT_EQ(takeIds(VoucherId::Header), band + 2);  // the counter, not the table, decides

    setDbId(8);
    EXPECT_EQ(takeIds(VoucherId::Header), 8 * database::kVoucherIdBand + 1);
}

TEST_P(VoucherNumberingTest, AnIdReadOnceForTheSaveNamesTheBand)
{
    db::Transaction transaction(connection());
    // The last argument names the band directly and overrides the DbID of 7 in the setup. Two ids
    // are taken from band 8, then one from band 7 by way of the setup, and band 8 goes on at + 3,
    // untouched by the call between.
    EXPECT_EQ(database::takeVoucherIds(connection(), VoucherId::Header, 2, 8), 8 * database::kVoucherIdBand + 1);
    EXPECT_EQ(database::takeVoucherIds(connection(), VoucherId::Header), 7 * database::kVoucherIdBand + 1);
    EXPECT_EQ(database::takeVoucherIds(connection(), VoucherId::Header, 1, 8), 8 * database::kVoucherIdBand + 3);
    transaction.commit();
}

TEST_P(VoucherNumberingTest, ABandUsedFirstStartsAboveTheIdsItHolds)
{
    // DbID 0 gives the band that starts at 0, where ids made without bands lie. Its counter has
    // not been used, so it starts above the highest id stored in that band, 41, and ignores the
    // far higher one in band 9.
    setDbId(0);
    insertHeader(41, "JV", 0, 1, QDate(2026, 3, 2), 0);  // an upgraded database's voucher
    insertHeader(9 * database::kVoucherIdBand + 5, "JV", 0, 2, QDate(2026, 3, 2), 9);  // another band
    EXPECT_EQ(takeIds(VoucherId::Header), 42);
}

TEST_P(VoucherNumberingTest, NewIdsTakeThePeriodsNumberingLockAlongOnAServer)
{
    const VoucherPeriod period{"JV", 0, 3, 2026};
    const std::int64_t key = database::voucherNumberLockKey(connection(), period);
    const bool server = connection().backend() == db::Backend::PostgreSQL;
    // The first pass meets no counter rows, the second finds those the first has committed. Each
    // pass takes one header and three lines, so the second starts at header + 2 and line + 4.
    for (const bool rowsThere : {false, true}) {
        db::Transaction transaction(connection());
        const database::NewVoucherIds ids = database::takeNewVoucherIds(connection(), 3, key);
        // The counter rows are made by the first save; only then is the lock
        // taken with the ids, and the number must then not take it again.
        EXPECT_EQ(ids.locked, server && rowsThere);
        EXPECT_EQ(ids.header, 7 * database::kVoucherIdBand + (rowsThere ? 2 : 1));
        EXPECT_EQ(ids.firstLine, 7 * database::kVoucherIdBand + (rowsThere ? 4 : 1));
        if (ids.locked) {
            // A second connection is needed, since PostgreSQL grants an advisory lock again to the
            // session that already holds it. The try variant answers false at once instead of
            // waiting.
            db::Connection other(connectionString());
            EXPECT_FALSE(db::scalar(other, "SELECT pg_try_advisory_xact_lock(?)", {static_cast<long long>(key)}).toBool());
        }
        // Committing keeps the counter rows for the next pass and releases the transaction's lock.
        transaction.commit();
    }
}

TEST_P(VoucherNumberingTest, IdsAreTakenOnlyInsideATransaction)
{
    EXPECT_THROW(database::takeVoucherIds(connection(), VoucherId::Header), core::Error);
}

KESTRIX_BOTH_BACKENDS(VoucherNumberingTest);

// Vouchers of a database made before voucher ids had bands.
class VoucherUpgradeTest : public testsupport::BackendTest {};

TEST_P(VoucherUpgradeTest, EarlierVouchersKeepTheirIdsAndNewOnesStartAboveThem)
{
    // The old schema is laid out by the test itself, and the inserts give neither DetID nor
    // DetailID, so the database assigns them and they are read back afterwards.
    database::runSchemaScript(connection(), testsupport::earlierSchemaScript("sql_db", 1));
    run("INSERT INTO GLSetup (CompanyID, DbID) VALUES ('C1', NULL)");
    run("INSERT INTO GLTRH (BookID, ConfigID, DocNo, DocMonth, DocDate, DbID) VALUES ('JV', 0, 1, 3, ?, NULL)",
        {QDate(2026, 3, 4)});
    const long long detId = value("SELECT MAX(DetID) FROM GLTRH").toLongLong();
    run("INSERT INTO GLTRD (DetID, AccountID, Narration, Amount) VALUES (?, '01-001-0001', 'n', 10.125)", {detId});
    run("INSERT INTO GLTRD (DetID, AccountID, Narration, Amount) VALUES (?, '02-001-0001', 'n', -10.125)", {detId});
    const long long lastLine = value("SELECT MAX(DetailID) FROM GLTRD").toLongLong();

    database::upgradeDatabase(connection(), testsupport::companySchemaScript(), "company database");

    // A missing DbID becomes 0, which places the old ids in band 0; the next ids therefore follow
    // directly on the highest existing ones.
    EXPECT_EQ(value("SELECT DbID FROM GLTRH WHERE DetID = ?", {detId}).toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRV WHERE DetID = ?", {detId}).toInt(), 2);
    // The upgrade brings amounts to two decimals with halves rounded away from zero: 10.125
    // becomes 10.13, where rounding halves to even would give 10.12.
    EXPECT_EQ(value("SELECT MAX(Amount) FROM GLTRD").toString().toDouble(), 10.13);
    db::Transaction transaction(connection());
    EXPECT_EQ(database::takeVoucherIds(connection(), VoucherId::Header), detId + 1);
    EXPECT_EQ(database::takeVoucherIds(connection(), VoucherId::Line), lastLine + 1);
}

KESTRIX_BOTH_BACKENDS(VoucherUpgradeTest);

}  // namespace

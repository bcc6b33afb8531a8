/*
 * Prepares a company database for posting tests and drives posting runs against it. Tests write
 * options, items, accounts and documents with the insert helpers, run rules through post() or
 * postAll(), then read the result back from the document tables with linkOf() and from GLTRD with
 * voucherLines(). The options are loaded on the first call of options() and kept, so the setup
 * rows have to be in place before a rule is built on them. StockPostingTest adds the rows that
 * stock documents need.
 */
#pragma once

#include "common/inventory.h"
#include "core/decimal.h"
#include "gl/accountposting/posting_rules.h"
#include "gl/accountposting/posting_run.h"
#include "support/builders/company_options.h"
#include "support/builders/inventory_options.h"
#include "support/builders/item.h"
#include "platform/db/query.h"
#include "support/settings_database_test.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <ostream>
#include <vector>

// One GLTRD row as a test expects it.
struct PostedLine {
    QString account;
    int subAccId = 0;
    QString narration;
    core::Decimal amount;

    // Compares the four fields, narration included, so a test that lists expected lines also fixes
    // their wording.
    bool operator==(const PostedLine&) const = default;
    // googletest finds this overload by argument lookup and uses it in failure messages. Amounts
    // are shown to two places, while the comparison above works on the Decimal itself.
    friend void PrintTo(const PostedLine& line, std::ostream* out)
    {
        *out << line.account.toStdString() << " / " << line.subAccId << " / \"" << line.narration.toStdString()
             << "\" / " << line.amount.toString(2).toStdString();
    }
};

// A company database with the options, items and accounts posting reads;
// narration dates in the British short form.
class PostingDatabaseTest : public testsupport::SettingsDatabaseTest {
protected:
    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        // The return leaves just this SetUp, so a derived fixture has to repeat the check before
        // it inserts rows.
        if (IsSkipped() || HasFatalFailure())
            return;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void TearDown() override
    {
        // The default locale is shared by the whole process, so it is put back for the tests that
        // follow. googletest calls TearDown after a skipped SetUp as well.
        QLocale::setDefault(QLocale::c());
        EXPECT_EQ(prompts().unexpected(), QStringList());
        SettingsDatabaseTest::TearDown();
    }

    static QDate day() { return QDate(2026, 12, 17); }

    // Every book set, the accounts linked on the first segment.
    void insertOptions(const QString& transferBook = "TR")
    {
        testsupport::CompanyOptions::blank().companyName("Kestrel").dbId(1).insert(connection());
        testsupport::InventoryOptions()
            .optionalNames("", "")
            .costingMethod(2)
            .linkOnSegment(0)
            .book(testsupport::InventoryOptions::Book::Transfer, transferBook)
            .currentLocId(3)
            .negativeStock(false)
            .withholdingAccount("02-001-0009")
            .insert(connection());
    }
    common::Inventory& options()
    {
        // Loads once for a test. A change to ICSETUP made after the first call is not read again.
        if (!options_.hasOptions()) {
            options_.setConnection(&connection());
            options_.storeOptions();
        }
        return options_;
    }

    void insertItem(const QString& itemId, const QString& seg1, const QString& seg2 = {},
                    const QString& seg3 = {})
    {
        testsupport::Item(itemId).description("Item").seg1Id(seg1).seg2Id(seg2).seg3Id(seg3).insert(connection());
    }
    // Two items in segments 01 and 02, stock accounts at locations 3 and 4.
    void insertItemsAndAccounts()
    {
        insertItem("01-01-01-0001", "01", "01-01", "01-01-01");
        insertItem("02-01-01-0002", "02", "02-01", "02-01-01");
        insertSegmentAccounts(3, "01", "01-001-0001", "01-001-0101", "05-001-0001");
        insertSegmentAccounts(3, "02", "01-001-0002", "01-001-0102", "05-001-0002");
        // Location 4 gets its AccRec alone; the return and cost accounts stay at their empty
        // defaults.
        insertSegmentAccounts(4, "01", "01-004-0001");
        insertSegmentAccounts(4, "02", "01-004-0002");
    }
    void insertSegmentAccounts(int locId, const QString& segId, const QString& accRec,
                               const QString& accRet = {}, const QString& accCost = {})
    {
        run("INSERT INTO ICACCS (LocID, SegID, AccRec, AccRet, AccCost) VALUES (?, ?, ?, ?, ?)",
            {locId, segId, accRec, accRet, accCost});
    }

    // Writes an unposted header dated day() at location 3 and a detail row of quantity 1 for each
    // pair. LinkDetID is not given, so the document starts without a voucher of its own.
    void insertConsumption(int docNo, const QString& costCentre, const std::vector<std::pair<QString, const char*>>& lines)
    {
        run("INSERT INTO ICCNSH (DocNo, DocDate, CCID, LocID, AuditUser, Posted) VALUES (?, ?, ?, 3, 'STORE', 0)",
            {docNo, day(), costCentre});
        for (const auto& [item, amount] : lines)
            run("INSERT INTO ICCNSD (DocNo, ItemID, Qty, Amount) VALUES (?, ?, 1, ?)", {docNo, item, dec(amount)});
    }
    // The int of each tuple goes into TransType. The run tests show the signs: a lone type 9 line
    // of 50 leaves a difference of -50.00, while type 9 and type 7 lines of 30 balance.
    void insertAssembly(int docNo, const std::vector<std::tuple<QString, int, const char*>>& lines)
    {
        run("INSERT INTO ICASMH (LocID, DocNo, DocDate, AuditUser, Posted) VALUES (3, ?, ?, 'MAKER', 0)", {docNo, day()});
        for (const auto& [item, type, amount] : lines)
            run("INSERT INTO ICASMD (DocNo, LocID, ItemID, TransType, Qty, Amount) VALUES (?, 3, ?, ?, 1, ?)",
                {docNo, item, type, dec(amount)});
    }

    // Runs the rules of every kind built here; returns the messages shown.
    QStringList postAll()
    {
        // Owns the rules. The list below holds bare pointers to them, so this has to live until
        // post() returns.
        auto rules = gl::accountposting::allPostingRules(options());
        std::vector<gl::accountposting::PostingRule*> order;
        for (auto& rule : rules)
            order.push_back(rule.get());
        return post(order);
    }
    // Runs the rules in the order given and returns the messages as they came. An empty list means
    // that nothing was reported, not that a document was posted.
    QStringList post(const std::vector<gl::accountposting::PostingRule*>& rules)
    {
        QStringList messages;
        // This local hides the fixture's run() helper for the rest of the method.
        gl::accountposting::PostingRun run(connection(), options());
        gl::accountposting::PostingRunEvents events;
        events.message = [&](const QString& text) { messages << text; };
        run.run(rules, events);
        return messages;
    }

    // Table and condition are joined into the SQL as text; the values fill the question marks.
    // Tests read a result of 0 as "no voucher linked".
    std::int64_t linkOf(const QString& table, const QString& condition, const std::vector<db::Value>& values)
    {
        return value("SELECT LinkDetID FROM " + table + " WHERE " + condition, values).toLongLong();
    }
    std::vector<PostedLine> voucherLines(std::int64_t detId)
    {
        // Sorted by DetailID so that tests can compare lines by position.
        db::Query query(connection(),
                        "SELECT AccountID, SubAccID, Narration, Amount FROM GLTRD WHERE DetID = ? ORDER BY DetailID");
        query.exec({static_cast<long long>(detId)});
        std::vector<PostedLine> lines;
        while (query.next())
            lines.push_back({query.text("AccountID"), static_cast<int>(query.integer("SubAccID")),
                             query.text("Narration"), query.decimal("Amount")});
        return lines;
    }

    // Needs text that parses as a decimal, because the result is dereferenced at once.
    static core::Decimal dec(const char* text) { return *core::Decimal::parse(text); }

private:
    common::Inventory options_;
};

// The options, the two items with their stock accounts, and cost centre
// CC1, in place before each test.
class StockPostingTest : public PostingDatabaseTest {
protected:
    void SetUp() override
    {
        PostingDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertOptions();
        insertItemsAndAccounts();
        run("INSERT INTO ICCCNT (CCID, CCName, AccountID, SubAccID) VALUES ('CC1', 'Works', '06-001-0001', 0)");
    }
};

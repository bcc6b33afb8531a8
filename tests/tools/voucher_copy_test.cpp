/*
 * Tests the copying of vouchers from a source company with DbID 17 to a destination with DbID 42,
 * the renumbering of vouchers, and the check on who may copy. readSourceLines() fetches the lines
 * of a date range and copyVouchers() writes them under new numbers and IDs, as a whole or not at
 * all. The destination starts with one voucher of two lines, 42000000001; the queries here either
 * leave it out or expect just it to remain.
 */
#include "duplex_companies.h"

#include "core/error.h"
#include "database/gl_renum.h"
#include "database/voucher_ids.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/settings/registry_value.h"
#include "support/configuration_value.h"
#include "support/temporary_settings.h"
#include "tools/duplex/permitted_users.h"
#include "tools/duplex/voucher_copy.h"

#include <QTemporaryDir>

namespace {

using duplex_test::addVoucher;

class VoucherCopyTest : public duplex_test::DuplexCompaniesTest {
protected:
    // Reads the source anew at each call, so vouchers that a test adds or changes beforehand are
    // included.
    std::vector<duplex::VoucherLine> marchLines()
    {
        return duplex::readSourceLines(source(), QDate(2010, 3, 1), QDate(2010, 3, 31));
    }
};

TEST_P(VoucherCopyTest, NumbersFollowTheDestinationsHighestWithItsDbIdAndIds)
{
    const auto lines = marchLines();
    ASSERT_EQ(lines.size(), 5u);
    int progressed = 0;
    // The result counts vouchers and the callback counts lines: five lines make two vouchers, of
    // three and two lines.
    EXPECT_EQ(duplex::copyVouchers(connection(), lines, [&](int done, int) { progressed = done; }), 2);
    EXPECT_EQ(progressed, 5);
    db::Query headers(connection(), "SELECT DetID, DocNo, DbID, Posted FROM GLTRH WHERE DetID <> 42000000001 ORDER BY DocNo");
    headers.exec();
    std::vector<std::int64_t> numbers;
    while (headers.next()) {
        numbers.push_back(headers.integer("DocNo"));
        EXPECT_EQ(headers.integer("DbID"), 42);
        EXPECT_EQ(headers.integer("Posted"), 1);
        // The IDs of a company lie between its DbID times the band and the next DbID times the
        // band. A copy that kept its source ID, starting with 17, would fall below this range.
        EXPECT_GT(headers.integer("DetID"), 42 * database::kVoucherIdBand);
        EXPECT_LT(headers.integer("DetID"), 43 * database::kVoucherIdBand);
    }
    EXPECT_EQ(numbers, (std::vector<std::int64_t>{6, 7}));
    db::Query narrations(connection(), "SELECT d.Narration FROM GLTRD d JOIN GLTRH h ON h.DetID = d.DetID"
                                       " WHERE h.DocNo = 6 ORDER BY d.DetailID");
    narrations.exec();
    QStringList order;
    while (narrations.next())
        order << narrations.text("Narration");
    // Sorting by DetailID shows that the lines were written in the order of the source.
    EXPECT_EQ(order, (QStringList{"line 1 of 17000000001", "line 2 of 17000000001", "line 3 of 17000000001"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD WHERE ChequeNo IS NULL AND DetID <> 42000000001").toInt(), 5);
}

TEST_P(VoucherCopyTest, EachPeriodCountsOnInSourceOrder)
{
    // Two more March vouchers with later IDs than the April one: the first on a new book, the
    // second with number 4 in the source.
    addVoucher(source(), {17'000'000'004, "CP", 1, QDate(2010, 3, 3), 17, 2});
    addVoucher(source(), {17'000'000'005, "JV", 4, QDate(2010, 3, 9), 17, 2});
    const auto lines = duplex::readSourceLines(source(), QDate(2010, 3, 1), QDate(2010, 4, 30));
    EXPECT_EQ(duplex::copyVouchers(connection(), lines), 5);
    db::Query copied(connection(), "SELECT h.BookID, h.DocMonth, h.DocNo, d.Narration FROM GLTRH h"
                                   " JOIN GLTRD d ON d.DetID = h.DetID WHERE h.DbID = 42 AND h.DetID <> 42000000001"
                                   " AND d.Narration LIKE 'line 1 of %' ORDER BY h.DetID");
    copied.exec();
    QStringList vouchers;
    while (copied.next())
        vouchers << QStringLiteral("%1 %2/%3 from %4")
                        .arg(copied.text("BookID"))
                        .arg(copied.integer("DocMonth"))
                        .arg(copied.integer("DocNo"))
                        .arg(copied.text("Narration").mid(10));
    // Every book and month counts for itself: JV in March goes on with 6, 7 and later 8, while JV
    // in April and CP in March start at 1. The source's own number 4 is not kept.
    EXPECT_EQ(vouchers, (QStringList{"JV 3/6 from 17000000001", "JV 3/7 from 17000000002", "JV 4/1 from 17000000003",
                                     "CP 3/1 from 17000000004", "JV 3/8 from 17000000005"}));
}

TEST_P(VoucherCopyTest, AnErrorMidCopyLeavesNothing)
{
    EXPECT_THROW(duplex::copyVouchers(connection(), marchLines(),
                                      [](int done, int) {
                                          if (done == 4)
                                              throw core::Error("stopped");
                                      }),
                 core::Error);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD").toInt(), 2);
    try {
        duplex::copyVouchers(connection(), {});
        ADD_FAILURE() << "an empty copy went through";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Nothing to Save."));
    }
}

// Lines on a book or account the destination lacks are refused, naming
// it, with nothing written.
TEST_P(VoucherCopyTest, WhatTheDestinationLacksIsRefusedNamingIt)
{
    // Returns the refusal's text, or "copied" if there was none, after checking that the
    // destination still has its one voucher.
    const auto refusal = [&] {
        try {
            duplex::copyVouchers(connection(), marchLines());
        } catch (const core::Error& error) {
            EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 1);
            EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD").toInt(), 2);
            return error.description();
        }
        return QStringLiteral("copied");
    };
    addVoucher(source(), {17'000'000'004, "BP", 1, QDate(2010, 3, 3), 17, 2});
    EXPECT_EQ(refusal(), "Book BP not found.");
    // Moving the voucher to a known book clears the first fault, so that the next refusal can come
    // from the account.
    db::execute(source(), "UPDATE GLTRH SET BookID = 'CP' WHERE DetID = 17000000004");
    db::execute(source(), "UPDATE GLTRD SET AccountID = '11-009-0009' WHERE DetID = 17000000002");
    EXPECT_EQ(refusal(), "Account 11-009-0009 not found.");
}

TEST_P(VoucherCopyTest, RenumbersWholeGroupsByDateThenId)
{
    addVoucher(connection(), {42'000'000'002, "JV", 9, QDate(2010, 3, 1), 42, 2});
    addVoucher(connection(), {42'000'000'003, "JV", 3, QDate(2010, 3, 20), 42, 2});
    addVoucher(connection(), {42'000'000'004, "JV", 8, QDate(2010, 3, 25), 17, 2});
    addVoucher(connection(), {42'000'000'005, "JV", 4, QDate(2010, 4, 2), 42, 2});
    // The range holds one voucher of DbID 42 and one of 17, both on JV in March, and each brings
    // in its whole group. In that of 42 the voucher of 1 March is renumbered too, from 9 to 2,
    // although it lies before the range. The result counts 4 vouchers: three of 42 and one of 17.
    EXPECT_EQ(database::sp_gl_renum(connection(), QDate(2010, 3, 20), QDate(2010, 3, 31)), 4);
    const auto numberOf = [&](std::int64_t detId) {
        return value("SELECT DocNo FROM GLTRH WHERE DetID = ?", {detId}).toInt();
    };
    EXPECT_EQ(numberOf(42'000'000'001), 1);
    EXPECT_EQ(numberOf(42'000'000'002), 2);
    EXPECT_EQ(numberOf(42'000'000'003), 3);
    EXPECT_EQ(numberOf(42'000'000'004), 1) << "a group of its own DbID";
    EXPECT_EQ(numberOf(42'000'000'005), 4) << "April is outside the range";
}

KESTRIX_BOTH_BACKENDS(VoucherCopyTest);

// Needs no company, just the settings, so it is a plain TEST.
TEST(VoucherCopyLogin, OnlyTheBuiltInAccountsAndTheMachinesListMayCopy)
{
    QTemporaryDir folder;
    testsupport::TemporarySettings settings(folder.path());
    struct Case {
        const char* user;
        const char* machineList;
        bool allowed;
    };
    // Names match without regard to letter case, the list is split at commas and the blank after a
    // comma is ignored. "CLERK2" shows that a whole name must match and not its beginning; the
    // last case shows that an empty user does not match an empty list.
    for (const Case& c : {Case{"ADMIN", "", true}, Case{"kestrix", "", true}, Case{"CLERK", "", false},
                          Case{"clerk", "Clerk, audit", true}, Case{"AUDIT", "Clerk, audit", true},
                          Case{"CLERK2", "Clerk, audit", false}, Case{"", "", false}}) {
        testsupport::setConfigurationValue(platform::RegistryValue::LocalMachine, QStringLiteral("DuplexUsers"),
                                           QLatin1String(c.machineList));
        EXPECT_EQ(duplex::mayCopyVouchers(QLatin1String(c.user)), c.allowed) << c.user << " / " << c.machineList;
    }
}

}  // namespace

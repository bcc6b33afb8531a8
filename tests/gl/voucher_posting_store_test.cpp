/*
 * Exercises the posting store against three seeded unposted vouchers, and the print request that
 * is built from a single voucher. Each store test starts from the same seed: a balanced JV voucher
 * on 1 May, a CP voucher that is out by 1 on 31 May, and a ZZ voucher without lines on 1 June. The
 * tests read dates, books, users and listings, then post what was listed and read the tables back.
 * The print tests use no fixture and no database.
 */
#include "gl/posting/voucher_posting_store.h"
#include "gl/posting/voucher_print.h"
#include "gl_database_test.h"

namespace {

class VoucherPostingStoreTest : public GlDatabaseTest {
protected:
    void SetUp() override
    {
        GlDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so the
        // inserts below must be held back here.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertBook("CP", "Cash Payment");
        balanced_ = insertVoucher("JV", 1, QDate(2026, 5, 1), "ayesha",
                                  {{"10-100-0001", 0, amount(10)}, {"20-100-0001", 0, amount(-10)}});
        unbalanced_ = insertVoucher("CP", 1, QDate(2026, 5, 31), "bilal",
                                    {{"10-100-0001", 0, amount(10)}, {"20-100-0001", 0, amount(-9)}});
        // No book row is inserted for ZZ, and the date lies one day past `to`; several
        // expectations depend on both.
        unknownBook_ = insertVoucher("ZZ", 1, QDate(2026, 6, 1), "ayesha", {});
    }
    const QDate from{2026, 5, 1};
    const QDate to{2026, 5, 31};
    std::int64_t balanced_ = 0;
    std::int64_t unbalanced_ = 0;
    std::int64_t unknownBook_ = 0;
};

TEST_P(VoucherPostingStoreTest, DatesBooksAndUsersOfTheUnpostedVouchers)
{
    gl::VoucherPostingStore store(connection());
    const auto dates = store.unpostedDates();
    ASSERT_TRUE(dates);
    EXPECT_EQ(dates->first, QDate(2026, 5, 1));
    EXPECT_EQ(dates->second, QDate(2026, 6, 1));

    const auto books = store.books(from, QDate(2026, 6, 1));
    ASSERT_EQ(books.size(), 3u);
    EXPECT_EQ(books[0].text, "Cash Payment");
    EXPECT_EQ(books[1].text, "Journal Vouchers");
    EXPECT_EQ(books[2].text, "Unknown Book ID");
    EXPECT_EQ(store.users(from, to), (QStringList{"ayesha", "bilal"}));
}

TEST_P(VoucherPostingStoreTest, TheListingKeepsToTheRangeBooksAndUsers)
{
    gl::VoucherPostingStore store(connection());
    // ZZ is asked for, but its voucher is dated after `to`, so two rows remain. They lie exactly
    // on 1 May and 31 May, so both ends of the range are inclusive.
    const auto all = store.vouchers(from, to, {"JV", "CP", "ZZ"}, {"ayesha", "bilal"});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].bookName, "Journal Voucher");
    EXPECT_EQ(all[1].bookName, "Cash Payment");
    EXPECT_EQ(all[1].docDate, QDate(2026, 5, 31));
    // Book and user must both match: the only voucher of bilal is in CP.
    EXPECT_TRUE(store.vouchers(from, to, {"JV"}, {"bilal"}).empty());
    const auto unknown = store.vouchers(from, QDate(2026, 6, 1), {"ZZ"}, {"ayesha"});
    ASSERT_EQ(unknown.size(), 1u);
    // The listing leaves an unknown book's name empty, unlike books(), which gives it a text.
    EXPECT_EQ(unknown[0].bookName, "");
}

TEST_P(VoucherPostingStoreTest, BalancedVouchersArePostedAndTheOthersListed)
{
    gl::VoucherPostingStore store(connection());
    const auto listed = store.vouchers(from, to, {"JV", "CP"}, {"ayesha", "bilal"});
    // The JV lines sum to 10 - 10 = 0 and are posted; the CP lines sum to 10 - 9 = 1, so that
    // voucher is handed back in outOfBalance and stays unposted.
    const gl::PostingResult result = store.post(listed);

    EXPECT_EQ(result.posted, 1);
    ASSERT_EQ(result.outOfBalance.size(), 1u);
    EXPECT_EQ(result.outOfBalance[0].detId, unbalanced_);
    EXPECT_EQ(value("SELECT Posted FROM GLTRH WHERE DetID = ?", {static_cast<long long>(balanced_)}).toInt(), 1);
    EXPECT_EQ(value("SELECT Posted FROM GLTRH WHERE DetID = ?", {static_cast<long long>(unbalanced_)}).toInt(), 0);
    // Posting neither adds a correcting line nor changes amounts: 10 - 10 + 10 - 9 is still 1.
    EXPECT_EQ(value("SELECT SUM(Amount) FROM GLTRD").toString().toDouble(), 1.0);
    // The only voucher of ayesha inside the range is now posted, so her name drops out.
    EXPECT_EQ(store.users(from, to), QStringList{"bilal"});
}

TEST_P(VoucherPostingStoreTest, NothingToPost)
{
    run("UPDATE GLTRH SET Posted = 1");
    gl::VoucherPostingStore store(connection());
    EXPECT_FALSE(store.unpostedDates());
    EXPECT_TRUE(store.books(from, to).empty());
    EXPECT_EQ(store.post({}).posted, 0);
}

KESTRIX_BOTH_BACKENDS(VoucherPostingStoreTest);

}  // namespace

namespace {

TEST(VoucherPrint, NamesTheVoucherByItsNumberingKey)
{
    gl::UnpostedVoucher voucher;
    voucher.bookId = "CP";
    voucher.configId = 2;
    voucher.docNo = 41;
    voucher.docDate = QDate(2026, 5, 31);
    const auto request = gl::voucherPrintRequest(voucher, "Kestrel", {"A", "B", "C", "D", "E", "F"});
    EXPECT_EQ(request.source, "GLVCH.rpt");
    EXPECT_EQ(request.title, "Voucher Printing");
    const std::vector<std::pair<QString, QVariant>> expected{
        {"BOOKID", "CP"}, {"CONFIGID", 2}, {"FROMDOC", 41}, {"TODOC", 41}, {"CMP", "Kestrel"}, {"MONTH", 5},
        {"YEARNO", 2026}, {"SIGN1", "A"}, {"SIGN2", "B"}, {"SIGN3", "C"}, {"SIGN4", "D"}, {"SIGN5", "E"},
        {"SIGN6", "F"}};
    ASSERT_EQ(request.parameters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(request.parameters[i].first, expected[i].first);
        // Comparing as text keeps the check independent of the integer type held in the QVariant.
        EXPECT_EQ(request.parameters[i].second.toString(), expected[i].second.toString()) << i;
    }
}

TEST(VoucherPrint, AVoucherNeverChosenPrintsAsOfTheZeroDate)
{
    const auto request = gl::voucherPrintRequest({}, "", {});
    // Positions 0, 5 and 6 are BOOKID, MONTH and YEARNO. An unset voucher date gives December 1899
    // instead of the 0 that a null QDate returns for month and year.
    EXPECT_EQ(request.parameters[0].second.toString(), "");
    EXPECT_EQ(request.parameters[5].second.toInt(), 12);
    EXPECT_EQ(request.parameters[6].second.toInt(), 1899);
}

}  // namespace

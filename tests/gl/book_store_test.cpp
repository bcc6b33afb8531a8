/*
 * Covers two stores for account books: BookStore for the books themselves and BookConfigStore for
 * the accounts and parties configured under them. Both save by key, adding a row the first time
 * and changing it after that, and both refuse to remove what is still referred to. Refusals are
 * thrown as core::Error, and the tests then count rows to see that nothing was written or lost.
 */
#include "gl/books/book_config_store.h"
#include "gl/books/book_store.h"
#include "gl_database_test.h"
#include "support/builders/inventory_options.h"

#include "core/error.h"

namespace {

class BookStoreTest : public GlDatabaseTest {};

TEST_P(BookStoreTest, BooksAreAddedChangedAndStamped)
{
    insertSetup(2);
    gl::BookStore store(connection());
    store.save({"CP", "Cash Payment", 1});
    // The same ID again, so this changes the row just added. The queries below read GLBOOKS
    // without a condition and rely on that single row.
    store.save({"CP", "Cash Payments", 0});
    const auto book = store.load("CP");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->name, "Cash Payments");
    EXPECT_EQ(book->normalEntry, 0);
    EXPECT_EQ(value("SELECT dbid FROM GLBOOKS").toInt(), 2);
    EXPECT_EQ(value("SELECT Integrated FROM GLBOOKS").toInt(), 0);
}

TEST_P(BookStoreTest, JournalIdAndShortIdsAreRefused)
{
    gl::BookStore store(connection());
    EXPECT_EQ(gl::BookStore::idMessage("JV"), "JV is reserved for Journal Voucher.");
    EXPECT_EQ(gl::BookStore::idMessage("CP"), "");
    EXPECT_THROW(store.save({"JV", "Journal", 2}), core::Error);
    // An ID of one character is refused as well as the reserved one, and the count below shows
    // neither reached the table.
    EXPECT_THROW(store.save({"C", "Cash", 2}), core::Error);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLBOOKS").toInt(), 0);
}

TEST_P(BookStoreTest, ABookInUseIsNotDeleted)
{
    insertBook("CP", "Cash Payment");
    insertBook("CR", "Cash Receipt");
    insertBook("BP", "Bank Payment");
    insertBook("SL", "Sales");
    // A voucher without lines is enough to hold its book.
    insertVoucher("CP", 1, QDate(2026, 5, 1), "u", {});
    insertAccount("10-100-0001");
    run("INSERT INTO GLCONFIG (BookID, ConfigID, AccountID) VALUES ('CR', 1, '10-100-0001')");
    testsupport::InventoryOptions::blank().book(testsupport::InventoryOptions::Book::Sale, "SL").insert(connection());
    gl::BookStore store(connection());
    // Each of these is held by a different table: CP by a voucher, CR by a configuration and SL by
    // the inventory options. BP has no reference and can go, leaving 3 of the 4 books.
    for (const char* used : {"CP", "CR", "SL"})
        EXPECT_THROW(store.remove(used), core::Error) << used;
    store.remove("BP");
    EXPECT_FALSE(store.load("BP"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLBOOKS").toInt(), 3);
}

class BookConfigStoreTest : public GlDatabaseTest {
protected:
    void SetUp() override
    {
        GlDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertBook("CP", "Cash Payment");
        insertBook("BP", "Bank Payment");
        // The last argument marks the book as integrated, which keeps SL out of the list the
        // configuration store offers.
        insertBook("SL", "Sales", true);
        insertAccount("10-100-0001", false, false, "Cash");
        insertAccount("10-200-0001", true, false, "Banks");
        insertParty("10-200-0001", 1, "City Bank");
    }
};

TEST_P(BookConfigStoreTest, OnlyBooksThatAreNotIntegratedByName)
{
    gl::BookConfigStore store(connection());
    const auto books = store.books();
    ASSERT_EQ(books.size(), 2u);
    // BP comes first although it was inserted second, so the order doesn't follow insertion.
    EXPECT_EQ(books[0].first, "BP");
    EXPECT_EQ(books[1].first, "CP");
}

TEST_P(BookConfigStoreTest, ConfigurationsSaveAndLoadThroughTheView)
{
    insertSetup(8);
    gl::BookConfigStore store(connection());
    store.save({"BP", 1, "10-200-0001", 1, 1});
    // The cash account has no sub-ledger, so the 5 given as its party is dropped and loads back as
    // 0 with an empty name.
    store.save({"CP", 1, "10-100-0001", 5, 0});
    // Set behind the store's back so that the next save can be seen to change PostingOn from 1 to
    // 0 while leaving LastUsed alone.
    run("UPDATE GLCONFIG SET LastUsed = 1 WHERE BookID = 'BP'");
    store.save({"BP", 1, "10-200-0001", 1, 0});

    const auto bank = store.load("BP", 1);
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->accountName, "Banks");
    EXPECT_EQ(bank->subAccName, "City Bank");
    const auto cash = store.load("CP", 1);
    ASSERT_TRUE(cash);
    EXPECT_EQ(cash->subAccId, 0);
    EXPECT_EQ(cash->subAccName, "");
    EXPECT_FALSE(store.load("CP", 2));
    EXPECT_EQ(value("SELECT dbid FROM GLCONFIG WHERE BookID = 'BP'").toInt(), 8);
    EXPECT_EQ(value("SELECT LastUsed FROM GLCONFIG WHERE BookID = 'BP'").toInt(), 1);
    EXPECT_EQ(value("SELECT PostingOn FROM GLCONFIG WHERE BookID = 'BP'").toInt(), 0);
}

TEST_P(BookConfigStoreTest, AccountsAndPartiesMustExist)
{
    gl::BookConfigStore store(connection());
    // The bank account needs a party and has just party 1, so 0 for none and 2 for an unknown one
    // are both refused with the same message.
    const struct {
        gl::BookConfig config;
        const char* message;
    } cases[] = {
        {{"CP", 1, "99-999-9999", 0, 0}, "Account Code not found in chart of account."},
        {{"BP", 1, "10-200-0001", 0, 0}, "Sub Ledger Code Code not found."},
        {{"BP", 1, "10-200-0001", 2, 0}, "Sub Ledger Code Code not found."},
    };
    for (const auto& c : cases) {
        try {
            store.save(c.config);
            // ADD_FAILURE records the wrong save and lets the remaining cases run, where FAIL
            // would leave the test.
            ADD_FAILURE() << "saved " << c.message;
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), c.message);
        }
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLCONFIG").toInt(), 0);
}

TEST_P(BookConfigStoreTest, AConfigurationVouchersUseIsNotDeleted)
{
    gl::BookConfigStore store(connection());
    store.save({"CP", 1, "10-100-0001", 0, 0});
    store.save({"CP", 2, "10-100-0001", 0, 0});
    // The closing 1 ties the voucher to configuration 1, so configuration 2 of the same book stays
    // free to be removed.
    insertVoucher("CP", 1, QDate(2026, 5, 1), "u", {}, 1);
    EXPECT_THROW(store.remove("CP", 1), core::Error);
    store.remove("CP", 2);
    EXPECT_TRUE(store.load("CP", 1));
    EXPECT_FALSE(store.load("CP", 2));
}

KESTRIX_BOTH_BACKENDS(BookStoreTest);
KESTRIX_BOTH_BACKENDS(BookConfigStoreTest);

}  // namespace

/*
 * Checks the list of posting rules that salePostingRules() returns: which kinds it holds, in what
 * order, and the name, status text, book and failure form of each. The test stores inventory
 * options in the database, reads them back through common::Inventory and hands them to each rule
 * for its book.
 */
#include "accountposting/posting_database_test.h"

#include "common/inventory.h"
#include "gl/accountposting/rules/sale_posting_rules.h"

namespace sale_rules_test {

class SalePostingRulesTest : public PostingDatabaseTest {};

// The run's order, and each kind's book as the inventory options name it.
TEST_P(SalePostingRulesTest, KindsInTheRunsOrderWithTheirBooks)
{
    using Book = testsupport::InventoryOptions::Book;
    // Receipt and PaymentReceipts get different books, so a payment rule that took the wrong one
    // would answer "RC" instead of "PR".
    testsupport::InventoryOptions()
        .companyId("01")
        .segmentNames("G", "K", "S")
        .optionalNames("", "")
        .linkOnSegment(0)
        .book(Book::Receipt, "RC")
        .book(Book::PaymentReceipts, "PR")
        .allowLocId(0)
        .negativeStock(false)
        .insert(connection());
    common::Inventory options;
    options.setConnection(&connection());
    // The options are read here from the row inserted above, so the insert and the connection both
    // have to come first.
    options.storeOptions();

    struct Kind {
        const char* name;
        const char* status;
        const char* book;
        gl::accountposting::FailureForm form;
    };
    const Kind kinds[] = {
        {"Sales", "Posting Sales...", "SL", gl::accountposting::FailureForm::Long},
        {"Payment Receipts", "Posting Payment Receipts...", "PR", gl::accountposting::FailureForm::Short},
        {"POS Adjustments", "Posting POS Adjustments...", "AD", gl::accountposting::FailureForm::Short},
    };
    const auto rules = gl::accountposting::salePostingRules();
    // The loop below reads kinds[i] for every rule, so a longer list has to stop the test here
    // before it runs past the array.
    ASSERT_EQ(rules.size(), std::size(kinds));
    for (std::size_t i = 0; i < rules.size(); ++i) {
        SCOPED_TRACE(kinds[i].name);
        EXPECT_EQ(rules[i]->kindName().toStdString(), kinds[i].name);
        EXPECT_EQ(rules[i]->statusText().toStdString(), kinds[i].status);
        EXPECT_EQ(rules[i]->bookId(options).toStdString(), kinds[i].book);
        EXPECT_EQ(rules[i]->failureForm(), kinds[i].form);
    }
}

KESTRIX_BOTH_BACKENDS(SalePostingRulesTest);

}  // namespace sale_rules_test

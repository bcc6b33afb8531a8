#include "demo/demo_books.h"

#include "demo/demo_accounts.h"
#include "gl/books/book_config_store.h"
#include "gl/books/book_store.h"

namespace demo {

namespace {

// NormalEntry of a book: the side its lines take.
enum BookSide { Debit = 0, Credit = 1 };

struct DemoBook {
    const char* id;
    const char* name;
    BookSide side;
    const char* account;  // the configured cash or bank account; none for a posting book
};

}  // namespace

void addBooksDemo(db::Connection& company)
{
    const DemoBook books[] = {
        {"CP", "Cash Payments", Debit, cashAccount},
        {"CR", "Cash Receipts", Credit, cashAccount},
        {"BP", "Bank Payments", Debit, bankAccount},
        {"BR", "Bank Receipts", Credit, bankAccount},
        // The books the posting run writes, one per document kind; they
        // take no configuration.
        {purchasesBook, "Purchases", Debit, nullptr},
        {productionsBook, "Productions", Debit, nullptr},
        {purchaseReturnsBook, "Purchase Returns", Credit, nullptr},
        {consumptionsBook, "Consumptions", Debit, nullptr},
        {transfersBook, "Stock Transfers", Debit, nullptr},
        {salesBook, "Sales", Credit, nullptr},
        {paymentReceiptsBook, "Payment Receipts", Debit, nullptr},
        {adjustmentsBook, "POS Adjustments", Debit, nullptr},
        {assembliesBook, "Assemblies", Debit, nullptr},
    };
    gl::BookStore bookStore(company);
    gl::BookConfigStore configStore(company);
    for (const DemoBook& demo : books) {
        const QString id = QLatin1String(demo.id);
        if (!bookStore.load(id))
            bookStore.save(gl::Book{id, QLatin1String(demo.name), demo.side});
        if (demo.account && !configStore.load(id, 1))
            configStore.save(gl::BookConfig{id, 1, QLatin1String(demo.account), 0, 0});
    }
}

}  // namespace demo

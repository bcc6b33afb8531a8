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
    const char* account;  // the configured cash or bank account
};

}  // namespace

void addBooksDemo(db::Connection& company)
{
    const DemoBook books[] = {
        {"CP", "Cash Payments", Debit, cashAccount},
        {"CR", "Cash Receipts", Credit, cashAccount},
        {"BP", "Bank Payments", Debit, bankAccount},
        {"BR", "Bank Receipts", Credit, bankAccount},
    };
    gl::BookStore bookStore(company);
    gl::BookConfigStore configStore(company);
    for (const DemoBook& demo : books) {
        const QString id = QLatin1String(demo.id);
        if (!bookStore.load(id))
            bookStore.save(gl::Book{id, QLatin1String(demo.name), demo.side});
        if (!configStore.load(id, 1))
            configStore.save(gl::BookConfig{id, 1, QLatin1String(demo.account), 0, 0});
    }
}

}  // namespace demo
